#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace ruckus {

class CharacterMotor;
class Image;
class RectTransform;

/// Where the local player's damage came from: a mark on a ring around the screen centre on the
/// side of the attacker, kept pointing at where he stood as the player turns and fading over
/// two seconds (at most five at once), or a full-screen flash for damage with no known source.
class DamageFXWidget : public ComponentBase<DamageFXWidget> {
public:
    static constexpr int MaxMarks = 5;
    /// Seconds a mark fades over.
    static constexpr float MarkSeconds = 2.0f;
    /// Seconds the flash takes to come up, and again to go.
    static constexpr float FlashSeconds = 0.3f;

    struct Mark {
        Ref<GameObject> object;
        /// Where the attacker stood when he hit.
        Vector3 from;
        float elapsed = 0.0f;
    };

    /// One direction mark template.
    Ref<GameObject> fxPrefab;
    /// The live marks, oldest first.
    std::vector<Mark> FXList;
    Ref<CharacterMotor> ourPlayer;
    /// The full-screen flash.
    Ref<Image> rangeDmgFXImg;
    /// Canvas units from the screen centre to the marks.
    float radius = 150.0f;
    /// The flash's strongest alpha.
    float flashAlpha = 1.0f;

    void Start() override;
    void LateUpdate() override;

    /// The local player took damage from the attacker with that view id.
    void OnDamaged(int fromWhom);

private:
    void Follow(CharacterMotor& player);
    void AddMark(Vector3 attacker);
    void PlaceMark(const Mark& mark) const;
    void Flash();
    void FadeMarks();

    Subscription ourPlayerCreated;
    Subscription damaged;
    float flashElapsed = -1.0f;
};

} // namespace ruckus
