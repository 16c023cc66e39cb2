#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

/// The shop of the menu scene. For now it holds the character preview that stands on the
/// turntable of the menu scene, behind the main menu and later in the shop: the selected
/// character, dressed from the profile, holding the selected gun, standing still.
class ShopController : public ComponentBase<ShopController> {
public:
    /// The shop of the menu scene, or none.
    static ShopController* instance();

    /// Where the turntable character stands, and turns.
    Ref<Transform> menuPlayerPivot;
    /// The character on the turntable; none until CreateMenuPlayer.
    Ref<GameObject> playerShopPreview;

    void Awake() override;
    void OnDestroy() override;

    /// Puts the selected character on the turntable, once; a second call keeps the one there.
    void CreateMenuPlayer();

private:
    /// The selected character's template; the first character for an empty or unknown id.
    static GameObject* SelectedCharacterTemplate();
    /// Leaves the character a display: nothing of it moves, plays or listens to the controls.
    static void MakeStill(GameObject& character);
    /// Wears the stored hat, eyes, smile and shoes.
    static void ApplyLastBoughtParams(GameObject& character);
};

} // namespace ruckus
