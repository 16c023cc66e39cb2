/*
 * Builds one button for each owned bodyguard at the start and switches between a call button, an
 * open list and the icon of a following bodyguard. A tap on a row runs CallBodyguard, which closes
 * the list, asks the local player's motor for the bodyguard and shows the icon if one came. The
 * motor holds the truth about who follows; the widget's own flag only records that the icon is up,
 * and Update compares the two to bring the call button back.
 */
#include "hud/BodyguardsWidget.h"

#include "character/CharacterMotor.h"
#include "economy/ShopItem.h"
#include "match/DataModel.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "hud";

const ComponentType<BodyguardsWidget> type{
    "BodyguardsWidget",
    {Field("callButton", &BodyguardsWidget::callButton), Field("scroll", &BodyguardsWidget::scroll),
     Field("scrollContent", &BodyguardsWidget::scrollContent),
     Field("bodyguardButtonPrefab", &BodyguardsWidget::bodyguardButtonPrefab),
     Field("currentBodyguardIcon", &BodyguardsWidget::currentBodyguardIcon)},
    {Method("OnClickMe", &BodyguardsWidget::OnClickMe), Method("CloseWidget", &BodyguardsWidget::CloseWidget),
     Method("DestroyCurrentBodyguard", &BodyguardsWidget::DestroyCurrentBodyguard)}};

// Looks the id up in the catalogue and reads the icon from the guard's ShopItem. A missing
// catalogue, guard or item gives an empty name instead of an error.
std::string IconOf(const std::string& guardId) {
    const DataModel* catalogue = DataModel::instance();
    const GameObject* guard = catalogue != nullptr ? catalogue->GetGuardByShopId(guardId) : nullptr;
    const ShopItem* item = guard != nullptr ? guard->GetComponent<ShopItem>() : nullptr;
    return item != nullptr ? item->icon : std::string();
}

// Gives null both when the path finds no child and when the child lacks the component, so a button
// template without a title or an icon still yields a working button.
template <class T>
T* ChildComponent(const GameObject& object, std::string_view path) {
    const Transform* child = object.GetTransform().Find(path);
    return child != nullptr ? child->GetGameObject().GetComponent<T>() : nullptr;
}

bool HasBodyguard(const CharacterMotor& player) {
    return player.MyBodyguard.Get() != nullptr;
}

} // namespace

std::vector<std::string> BodyguardsWidget::OwnedBodyguards() {
    std::vector<std::string> owned;
    if (const DataModel* catalogue = DataModel::instance()) {
        for (const TemplateRef& guard : catalogue->Bodyguards) {
            const ShopItem* item = guard.GetComponent<ShopItem>();
            if (item != nullptr && item->IsBought()) {
                owned.push_back(item->id);
            }
        }
    }
    return owned;
}

// The rows are made once, from what is owned at this moment. The list is sized after them because
// ResizeList measures the first button made.
void BodyguardsWidget::Start() {
    int row = 0;
    for (const std::string& guardId : OwnedBodyguards()) {
        MakeButton(guardId, row++);
    }
    ResizeList(row);
    ShowList(false);
    ShowFollowing(false);
}

void BodyguardsWidget::OnDestroy() {
    // The click listeners hold a raw pointer to this widget, so their subscriptions are let go
    // together with it.
    clicks.clear();
}

void BodyguardsWidget::Update() {
    // A bodyguard that died or went with its owner's character frees the call again.
    const CharacterMotor* player = GameController::LocalPlayer();
    if (following && (player == nullptr || !HasBodyguard(*player))) {
        ShowFollowing(false);
    }
}

void BodyguardsWidget::MakeButton(const std::string& guardId, int row) {
    const GameObject* prefab = bodyguardButtonPrefab.Get();
    if (prefab == nullptr || !scrollContent) {
        Log::Error(Tag, "'{}' has no bodyguard button template or no list to put the buttons in", Name());
        return;
    }
    GameObject& made = Object::Instantiate(*prefab, &scrollContent->GetTransform(), false);
    made.SetName(guardId);
    Button* button = made.GetComponent<Button>();
    auto* rect = made.GetComponent<RectTransform>();
    if (button == nullptr || rect == nullptr) {
        Log::Error(Tag, "the bodyguard button template '{}' has no button", bodyguardButtonPrefab.Name());
        Object::Destroy(made);
        return;
    }
    // Rows go downwards from the top: with buttons 40 high, row 0 sits at y = -8 and row 1 at -(8
    // + 48) = -56.
    rect->anchoredPosition = {-Gap, -(Gap + static_cast<float>(row) * (rect->sizeDelta.y + Gap))};
    if (Text* title = ChildComponent<Text>(made, "Title")) {
        title->text = guardId;
    }
    if (Image* icon = ChildComponent<Image>(made, "Icon")) {
        icon->sprite = IconOf(guardId);
    }
    // The listener keeps its own copy of the id, since the string passed in belongs to the loop in
    // Start.
    clicks.push_back(button->onClick.AddListener([this, guardId] { CallBodyguard(guardId); }));
    buttons.emplace_back(made);
}

void BodyguardsWidget::ResizeList(int rows) const {
    auto* list = scroll ? scroll->GetComponent<RectTransform>() : nullptr;
    const auto* first =
        !buttons.empty() && buttons.front() ? buttons.front()->GetComponent<RectTransform>() : nullptr;
    if (list == nullptr || first == nullptr) {
        return;
    }
    // Two rows of buttons 40 high give 52 + 2 * 48 + 8 = 156. The width only ever grows, to fit a
    // button with a gap on either side.
    list->sizeDelta = {std::max(list->sizeDelta.x, first->sizeDelta.x + 2 * Gap),
                       HeaderHeight + static_cast<float>(rows) * (first->sizeDelta.y + Gap) + Gap};
}

void BodyguardsWidget::OnClickMe() {
    if (IsListOpen()) {
        CloseWidget();
        return;
    }
    // The motor is asked, not the following flag, so a bodyguard that this widget did not call
    // also keeps the list shut.
    if (const CharacterMotor* player = GameController::LocalPlayer();
        player != nullptr && HasBodyguard(*player)) {
        Log::Info(Tag, "'{}' already has the bodyguard '{}'", player->Name(), player->MyBodyguard->Name());
        return;
    }
    ShowList(true);
}

void BodyguardsWidget::CallBodyguard(const std::string& guardId) {
    CharacterMotor* player = GameController::LocalPlayer();
    ShowList(false);
    if (player == nullptr) {
        return;
    }
    // Tested again because the check in OnClickMe was made when the list opened, and a bodyguard
    // may have come since.
    if (HasBodyguard(*player)) {
        Log::Info(Tag, "'{}' already has the bodyguard '{}'", player->Name(), player->MyBodyguard->Name());
        return;
    }
    player->CallBodyguard(guardId);
    // Whether the call worked is read from the motor. If no bodyguard came, the call button stays
    // as it was.
    if (HasBodyguard(*player)) {
        ShowFollowing(true, guardId);
    }
}

void BodyguardsWidget::CloseWidget() {
    ShowList(false);
    if (callButton) {
        callButton->SetActive(true);
    }
}

void BodyguardsWidget::DestroyCurrentBodyguard() {
    if (CharacterMotor* player = GameController::LocalPlayer()) {
        player->DestroyCurrentBodyguard();
    }
    // The widget returns to its idle state even without a local player to send the bodyguard away
    // from.
    ShowList(false);
    ShowFollowing(false);
}

bool BodyguardsWidget::IsListOpen() const {
    return scroll && scroll->ActiveSelf();
}

void BodyguardsWidget::ShowList(bool open) const {
    if (scroll) {
        scroll->SetActive(open);
    }
}

// Swaps the icon and the call button, so that one is hidden while the other shows. The flag is set
// before the references are tested, which keeps Update right when either object is absent. The id
// matters only when showing.
void BodyguardsWidget::ShowFollowing(bool shown, const std::string& guardId) {
    following = shown;
    if (currentBodyguardIcon) {
        currentBodyguardIcon->SetActive(shown);
        const Transform& icon = currentBodyguardIcon->GetTransform();
        const Transform* first = icon.ChildCount() > 0 ? icon.GetChild(0) : nullptr;
        if (Image* image = first != nullptr ? first->GetGameObject().GetComponent<Image>() : nullptr;
            shown && image != nullptr) {
            image->sprite = IconOf(guardId);
        }
    }
    if (callButton) {
        callButton->SetActive(!shown);
    }
}

} // namespace ruckus
