/*
 * Turns HUD buttons, drags and desktop keys into calls on the PlayerInventaryManager. Clicks are
 * passed on at once, while Update handles what lasts over frames: the distance sign set by the
 * plus and minus buttons, the rotation drag and the keys. A drag lives in fingerId and
 * previousPosition, which RotationAreaDown sets and RotationAreaUp ends. While inventoryManager is
 * empty, Update and the click methods do nothing; the Show methods only switch HUD objects and do
 * not need it.
 */
#include "sandbox/InventoryInputController.h"

#include "controls/LongTapButton.h"
#include "match/MultiplayerController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"
#include "sandbox/PlayerInventaryManager.h"

namespace ruckus {

namespace {

/// The finger id the mouse plays at a desktop.
constexpr int kMouseFingerId = 1;
constexpr int kLeftButton = 0;
/// The wheel's axis per notch, and how far one notch moves the held object.
constexpr float kWheelNotch = 0.1f;
constexpr float kMetresPerNotch = 0.5f;

struct ControllerStatics {
    Ref<InventoryInputController> instance;
};

const ComponentType<InventoryInputController> type{
    "InventoryInputController",
    {Field("selectItemBtn", &InventoryInputController::selectItemBtn),
     Field("deselectItemBtn", &InventoryInputController::deselectItemBtn),
     Field("removeItemBtn", &InventoryInputController::removeItemBtn),
     Field("throwBtn", &InventoryInputController::throwBtn),
     Field("rotationPanel", &InventoryInputController::rotationPanel),
     Field("plusMinusButtonsPanel", &InventoryInputController::plusMinusButtonsPanel),
     Field("crosshair", &InventoryInputController::crosshair)},
    {Method("SelectBtnClick", &InventoryInputController::SelectBtnClick),
     Method("DeselectBtnClick", &InventoryInputController::DeselectBtnClick),
     Method("PlusBtnDown", &InventoryInputController::PlusBtnDown),
     Method("PlusBtnUp", &InventoryInputController::PlusBtnUp),
     Method("MinusBtnDown", &InventoryInputController::MinusBtnDown),
     Method("MinusBtnUp", &InventoryInputController::MinusBtnUp),
     Method("RemoveSelectedItemBtnClick", &InventoryInputController::RemoveSelectedItemBtnClick),
     Method("RotationAreaDown", &InventoryInputController::RotationAreaDown),
     Method("RotationAreaUp", &InventoryInputController::RotationAreaUp),
     Method("OnThrowBtn", &InventoryInputController::OnThrowBtn)}};

void SetShown(const Ref<GameObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

} // namespace

InventoryInputController* InventoryInputController::instance() {
    return EngineLocal<ControllerStatics>().instance.Get();
}

Vector2 InventoryInputController::ScreenCenter() {
    return {static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f};
}

Vector2 InventoryInputController::CrosshairScreenPoint() const {
    return crosshair ? RectUtil::ScreenPosition(*crosshair) : ScreenCenter();
}

void InventoryInputController::Awake() {
    EngineLocal<ControllerStatics>().instance = Ref<InventoryInputController>(this);
}

void InventoryInputController::OnDestroy() {
    // A controller that woke later has already taken the entry, so only the one still registered
    // clears it.
    if (instance() == this) {
        EngineLocal<ControllerStatics>().instance = {};
    }
}

PlayerInventaryManager* InventoryInputController::Manager() const {
    return inventoryManager.Get();
}

void InventoryInputController::Update() {
    PlayerInventaryManager* manager = Manager();
    if (manager == nullptr) {
        return;
    }
    // The sign stays set from button down to button up, so the distance is updated in each frame
    // of the hold.
    if (distanceSign != 0.0f) {
        manager->UpdateDistance(distanceSign);
    }
    if (rotationPanel && rotationPanel->ActiveSelf()) {
        FollowDrag();
    }
    // With the cursor free the keys are ignored, so a left click on the HUD is not also taken as a
    // throw.
    if (!Input::IsMobile() && Cursor::Locked()) {
        DesktopKeys();
    }
}

// Passes on only the movement since the last position and then moves that position along;
// otherwise the whole drag would count again each frame. A drag over x = 100, 110, 115 gives 10,
// then 5. Manager is used unchecked because Update has already tested it.
void InventoryInputController::FollowDrag() {
    const std::optional<Vector2> position = DragPosition();
    if (!position) {
        return;
    }
    Manager()->SetRotationDelta(*position - previousPosition);
    previousPosition = *position;
}

// A fingerId of -1 means no drag. At a desktop the id only tells that a drag is on, and the
// position comes from the mouse. On mobile a finger that is no longer among the touches gives
// none, so that frame does not rotate.
std::optional<Vector2> InventoryInputController::DragPosition() const {
    if (fingerId == -1) {
        return std::nullopt;
    }
    if (!Input::IsMobile()) {
        return Input::MousePosition();
    }
    for (const Touch& touch : Input::Touches()) {
        if (touch.fingerId == fingerId) {
            return touch.position;
        }
    }
    return std::nullopt;
}

void InventoryInputController::RotationAreaDown() {
    if (!Input::IsMobile()) {
        fingerId = kMouseFingerId;
        previousPosition = Input::MousePosition();
        return;
    }
    const auto& routed = EventSystem::Current().RoutedPointer();
    for (const Touch& touch : Input::Touches()) {
        // With a routed pointer the drag takes the finger with that id, otherwise one whose touch
        // began in this frame; if several began, the last in the list wins. Starting
        // previousPosition at the touch keeps the first delta from jumping from where an earlier
        // drag ended. If no touch matches, both fields stay as they were.
        if (routed ? touch.fingerId == routed->pointerId : touch.phase == TouchPhase::Began) {
            fingerId = touch.fingerId;
            previousPosition = touch.position;
        }
    }
}

void InventoryInputController::RotationAreaUp() {
    fingerId = -1;
}

// Runs only from Update, after its check of the manager. Q is handled first and ends the frame's
// keys, so an object just picked up is not removed, spun or thrown in the same frame; the other
// keys need a held object.
void InventoryInputController::DesktopKeys() {
    PlayerInventaryManager& manager = *Manager();
    if (Input::GetKeyDown(KeyCode::Q)) {
        manager.IsHolding() ? DeselectBtnClick() : SelectBtnClick();
        return;
    }
    if (!manager.IsHolding()) {
        return;
    }
    if (Input::GetKeyDown(KeyCode::X) || Input::GetKeyDown(KeyCode::Delete)) {
        RemoveSelectedItemBtnClick();
        // The steps below work on the held object, so they are left out in the frame of its
        // removal.
        return;
    }
    // Z and C held together cancel out to 0.
    const float spin = (Input::GetKey(KeyCode::Z) ? -1.0f : 0.0f) + (Input::GetKey(KeyCode::C) ? 1.0f : 0.0f);
    if (spin != 0.0f) {
        // SetRotationDelta takes a drag in pixels, so the angle is divided by the degrees per
        // pixel. A frame of 0.02 s asks for 120 * 0.02 = 2.4 degrees, and scaling by the frame
        // time keeps the speed the same at any frame rate.
        manager.SetRotationDelta(
            {spin * SpinKeyDegreesPerSecond * Time::DeltaTime() / PlayerInventaryManager::SpinDegreesPerPixel,
             0.0f});
    }
    // An axis value of 0.2 is two notches and moves the object 1 metre farther. The distance never
    // goes below 1: from 1.2, one notch back would give 0.7 and is held at 1.
    if (const float wheel = Input::GetAxis("Mouse ScrollWheel"); wheel != 0.0f) {
        manager.distanceToSelectedItem =
            std::max(1.0f, manager.distanceToSelectedItem + wheel / kWheelNotch * kMetresPerNotch);
    }
    // The left button works the HUD's own throw button, so a mouse throw is charged by the same
    // LongTapButton as a touch. Press and release are passed on separately, since the hold between
    // them sets the strength.
    if (throwBtn && Input::GetMouseButtonDown(kLeftButton)) {
        throwBtn->OnTouchDown();
    } else if (throwBtn && Input::GetMouseButtonUp(kLeftButton)) {
        throwBtn->OnTouchUp();
    }
}

void InventoryInputController::SelectBtnClick() {
    if (PlayerInventaryManager* manager = Manager()) {
        manager->SelectItemInFront();
    }
}

void InventoryInputController::DeselectBtnClick() {
    if (PlayerInventaryManager* manager = Manager()) {
        manager->DeselectCurrentItem();
    }
}

void InventoryInputController::RemoveSelectedItemBtnClick() {
    if (PlayerInventaryManager* manager = Manager()) {
        manager->RemoveSelectedItem();
    }
}

void InventoryInputController::OnThrowBtn(float strengthK) {
    if (PlayerInventaryManager* manager = Manager()) {
        manager->ThrowItem(strengthK);
    }
}

void InventoryInputController::ShowSelectBtn(bool show) const {
    // A team fight has no building, so nothing to pick up either.
    SetShown(selectItemBtn, show && MultiplayerController::gameType() != GameMode::TeamFight);
}

void InventoryInputController::ShowDeselectBtn(bool show) const {
    SetShown(deselectItemBtn, show);
}

void InventoryInputController::ShowRemoveItemButton(bool show) const {
    SetShown(removeItemBtn, show);
    if (throwBtn) {
        throwBtn->GetGameObject().SetActive(show);
    }
}

// Hiding the panel also stops rotation by drag, because Update follows the drag only while the
// panel is active; the Z and C keys do not depend on it.
void InventoryInputController::ShowRotationPanel(bool show) const {
    SetShown(rotationPanel, show);
}

} // namespace ruckus
