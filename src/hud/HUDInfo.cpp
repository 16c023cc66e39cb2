/*
 * Keeps the car health bar in step through two subscriptions: a seat change picks the car to
 * follow, and that car's hit point changes then refresh the bar. At most one car is followed, as
 * the old hpChanged is dropped before another is taken.
 */
#include "hud/HUDInfo.h"

#include "character/CharacterMotor.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vehicles/CarController.h"

#include <algorithm>

namespace ruckus {

namespace {

const ComponentType<HUDInfo> type{
    "HUDInfo",
    {Field("item_name", &HUDInfo::item_name), Field("armorCountImage", &HUDInfo::armorCountImage)}};

const Color kLow{0.9f, 0.0f, 0.0f, 1.0f};
const Color kHalf{0.9f, 0.6f, 0.0f, 1.0f};
const Color kHigh{0.1f, 0.9f, 0.0f, 1.0f};

} // namespace

void HUDInfo::Start() {
    seatChanged = CharacterMotor::LocalSeatChanged().Add(
        [this](Vehicle& vehicle, bool seated) { Follow(vehicle, seated); });
    // Hiding deactivates this component's own object, so it is the seat event, subscribed just
    // before, that brings the bar back.
    Show(false);
}

void HUDInfo::OnDestroy() {
    seatChanged = {};
    hpChanged = {};
}

void HUDInfo::Follow(Vehicle& vehicle, bool seated) {
    hpChanged = {};
    auto* car = dynamic_cast<CarController*>(&vehicle);
    if (!seated || car == nullptr) {
        Show(false);
        return;
    }
    hpChanged = car->HpChanged.Add([this](CarController& changed) { Refresh(changed); });
    SetName(car->carInfo.name.empty() ? car->Name() : car->carInfo.name);
    // The first refresh is made by hand, so the bar is right before the car's hit points next
    // change.
    Refresh(*car);
}

void HUDInfo::Refresh(const CarController& car) {
    Show(!car.crashed);
    UpdateView(car.hp(), car.maxHP);
}

void HUDInfo::UpdateView(float curHP, float maxHP) {
    Image* bar = armorCountImage.Get();
    if (bar == nullptr || !(maxHP > 0.0f)) {
        return;
    }
    // A filled bar shrinks from the right; it needs no mask to stay inside its frame, as a bar
    // slid out to the left would.
    const float k = std::clamp(curHP / maxHP, 0.0f, 1.0f);
    bar->SetFillAmount(k);
    // The limits belong to the higher colour: 25 of 100 is orange, 50 of 100 is green.
    bar->color = k < 0.25f ? kLow : (k < 0.5f ? kHalf : kHigh);
}

void HUDInfo::SetName(const std::string& str) {
    if (Text* title = item_name.Get()) {
        title->text = str;
    }
}

void HUDInfo::Show(bool show) {
    GetGameObject().SetActive(show);
}

} // namespace ruckus
