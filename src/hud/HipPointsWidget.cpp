/*
 * Turns the local character's health and hunger into bar widths and rounded-up numbers. Awake
 * registers the widget as the current instance and subscribes to LocalHealthChanged, and from then
 * on each notification refreshes both bars. A routine begun in Start waits for the local player
 * and draws the health bar full. The infinite-food switch is pushed to CharacterMotor in Awake and
 * Start, and set back to true when the registered widget is destroyed.
 */
#include "hud/HipPointsWidget.h"

#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace ruckus {

namespace {

struct HipPointsWidgetStatics {
    Ref<HipPointsWidget> instance;
};

const ComponentType<HipPointsWidget> type{
    "HipPointsWidget",
    {Field("darkBack", &HipPointsWidget::darkBack), Field("line", &HipPointsWidget::line),
     Field("hungerDarkBack", &HipPointsWidget::hungerDarkBack),
     Field("hungerLine", &HipPointsWidget::hungerLine), Field("hpText", &HipPointsWidget::hpText),
     Field("hungerText", &HipPointsWidget::hungerText),
     Field("infiniteFood", &HipPointsWidget::infiniteFood)}};

} // namespace

HipPointsWidget* HipPointsWidget::instance() {
    return EngineLocal<HipPointsWidgetStatics>().instance.Get();
}

bool HipPointsWidget::IsInfiniteFoodEnabled() {
    const HipPointsWidget* widget = instance();
    return widget == nullptr || widget->infiniteFood;
}

void HipPointsWidget::Awake() {
    EngineLocal<HipPointsWidgetStatics>().instance = Ref<HipPointsWidget>(this);
    CharacterMotor::SetInfiniteFood(infiniteFood);
    healthChanged = CharacterMotor::LocalHealthChanged().Add([this](const CharacterMotor& player) {
        UpdateHP(player.HP());
        UpdateHunger(player.Hunger(), player.maxHunger);
    });
}

void HipPointsWidget::Start() {
    // The switch may have been set after the widget woke.
    CharacterMotor::SetInfiniteFood(infiniteFood);
    StartRoutine(ShowFullBarOnceThePlayerExists());
}

void HipPointsWidget::OnDestroy() {
    healthChanged.Reset();
    auto& statics = EngineLocal<HipPointsWidgetStatics>();
    // A newer widget may have registered itself before this one is destroyed. In that case its
    // registration and its food switch must survive, so only the registered widget clears them.
    // The true set here matches what IsInfiniteFoodEnabled answers when there is no widget.
    if (statics.instance.Get() == this) {
        statics.instance = {};
        CharacterMotor::SetInfiniteFood(true);
    }
}

Routine HipPointsWidget::ShowFullBarOnceThePlayerExists() {
    co_await WaitUntil{[] { return GameController::LocalPlayer() != nullptr; }};
    if (const CharacterMotor* player = GameController::LocalPlayer()) {
        // Passes the maximum rather than the current HP, which gives the full bar. It also lets
        // UpdateHP work out inversMaxHp if no earlier update has.
        UpdateHP(static_cast<float>(player->playerInfo.max_hp));
    }
}

void HipPointsWidget::UpdateHP(float value) {
    if (!darkBack || !line) {
        return;
    }
    // A negative value means not computed yet. Once set it is kept, so a later change of max_hp
    // does not alter the scale. Without a local player the update is dropped and the next call
    // tries again.
    if (inversMaxHp < 0.0f) {
        const CharacterMotor* player = GameController::LocalPlayer();
        if (player == nullptr) {
            return;
        }
        // The floor of 1 prevents a division by zero. With max_hp 200 the factor is 0.005, so 50
        // hit points fill a quarter of the bar.
        inversMaxHp = 1.0f / static_cast<float>(std::max(player->playerInfo.max_hp, 1));
    }
    SetFill(*darkBack, *line, value * inversMaxHp);
    SetNumber(hpText.Get(), value);
}

void HipPointsWidget::UpdateHunger(float hungerValue, float maxHunger) {
    // A maximum of zero or less leaves the bar as it was, since the division below needs a
    // positive one.
    if (!hungerDarkBack || !hungerLine || maxHunger <= 0.0f) {
        return;
    }
    SetFill(*hungerDarkBack, *hungerLine, std::clamp(hungerValue / maxHunger, 0.0f, 1.0f));
    SetNumber(hungerText.Get(), std::min(hungerValue, maxHunger));
}

void HipPointsWidget::SetNumber(Text* text, float value) {
    if (text != nullptr) {
        // A sliver of a point left still shows as 1, not as a dead 0.
        text->text = std::to_string(Mathf::CeilToInt(std::max(value, 0.0f)));
    }
}

void HipPointsWidget::SetFill(const RectTransform& back, RectTransform& fill, float fraction) {
    fill.sizeDelta.x = back.GetRect().width * fraction;
}

} // namespace ruckus
