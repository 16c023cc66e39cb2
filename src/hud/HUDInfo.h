#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>

namespace ruckus {

class CarController;
class Image;
class Text;
class Vehicle;

/// The health bar of the car the local player drives, with the car's name as its title: shown
/// while the player sits in a car, following the car's hit points (green, orange below a half,
/// red below a quarter), and gone when the player gets out or the car explodes.
class HUDInfo : public ComponentBase<HUDInfo> {
public:
    Ref<Text> item_name;
    /// The bar: a horizontally filled image, full at full hit points.
    Ref<Image> armorCountImage;

    void Start() override;
    void OnDestroy() override;

    void UpdateView(float curHP, float maxHP);
    void SetName(const std::string& str);
    void Show(bool show);

private:
    void Follow(Vehicle& vehicle, bool seated);
    void Refresh(const CarController& car);

    Subscription seatChanged;
    Subscription hpChanged;
};

} // namespace ruckus
