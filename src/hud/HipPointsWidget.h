#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ruckus {

class RectTransform;
class Text;

/// The local player's health and hunger bars, following the local character's notifications.
/// Its infinite-food switch (on by default) stops hunger and keeps eaten food in place; the
/// widget hands it to the characters when it wakes and starts, and takes it back when it goes.
class HipPointsWidget : public ComponentBase<HipPointsWidget> {
public:
    /// The widget of the current scene, or none.
    static HipPointsWidget* instance();
    /// True when no widget exists or its switch is on.
    static bool IsInfiniteFoodEnabled();

    Ref<RectTransform> darkBack;
    Ref<RectTransform> line;
    Ref<RectTransform> hungerDarkBack;
    Ref<RectTransform> hungerLine;
    /// The numbers at the bars' ends: hit points and food left, whole (optional).
    Ref<Text> hpText;
    Ref<Text> hungerText;
    bool infiniteFood = true;
    /// 1 / the local character's max_hp, computed on the first health update.
    float inversMaxHp = -1.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Fills the health bar for value hit points of the local character's maximum.
    void UpdateHP(float value);
    void UpdateHunger(float hungerValue, float maxHunger);

private:
    Routine ShowFullBarOnceThePlayerExists();
    static void SetFill(const RectTransform& back, RectTransform& fill, float fraction);
    static void SetNumber(Text* text, float value);

    Subscription healthChanged;
};

} // namespace ruckus
