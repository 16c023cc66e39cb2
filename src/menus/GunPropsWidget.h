#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ruckus {

class BaseWeaponScript;
class Button;
class Text;

/// The shop's panel of a gun's properties: its name, level, damage, fire rate, accuracy and
/// recoil. Guns cannot be upgraded yet, so the upgrade button stays greyed. It comes hidden; a
/// gun set on it shows it.
class GunPropsWidget : public ComponentBase<GunPropsWidget> {
public:
    Ref<Text> gunTitle;
    Ref<Text> currentLevel;
    Ref<Text> damage;
    Ref<Text> firerate;
    Ref<Text> accurancy;
    Ref<Text> recoil;
    Ref<Text> upgPrice;
    Ref<Text> buttonText;
    Ref<Button> upgButton;
    /// Optional: its direct children are gun models named after the guns' shop ids.
    Ref<Transform> PreviewGunsContainer;
    std::vector<Ref<GameObject>> previewGuns;

    void Awake() override;
    void Start() override;

    /// Shows the panel with that gun's values.
    void SetGun(BaseWeaponScript& gun);
    void Show(bool show);
};

} // namespace ruckus
