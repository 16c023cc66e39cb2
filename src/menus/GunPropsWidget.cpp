/*
 * Fills the shop panel with one gun's numbers and switches on the preview model that goes with it.
 * Awake gathers the models once, Start greys the upgrade button, and SetGun then shows the panel
 * and rewrites the labels for the gun it is given. The models are matched from the list Awake
 * built, so one put in the container later is not considered. An unset label, button or container
 * is skipped.
 */
#include "menus/GunPropsWidget.h"

#include "economy/StorageController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/GunInfo.h"

#include <cmath>

#include <fmt/format.h>

namespace ruckus {

namespace {

const ComponentType<GunPropsWidget> type{
    "GunPropsWidget",
    {Field("gunTitle", &GunPropsWidget::gunTitle), Field("currentLevel", &GunPropsWidget::currentLevel),
     Field("damage", &GunPropsWidget::damage), Field("firerate", &GunPropsWidget::firerate),
     Field("accurancy", &GunPropsWidget::accurancy), Field("recoil", &GunPropsWidget::recoil),
     Field("upgPrice", &GunPropsWidget::upgPrice), Field("buttonText", &GunPropsWidget::buttonText),
     Field("upgButton", &GunPropsWidget::upgButton),
     Field("PreviewGunsContainer", &GunPropsWidget::PreviewGunsContainer)}};

void Write(const Ref<Text>& label, const std::string& value) {
    if (label) {
        label->text = value;
    }
}

/// The general number format: no trailing zeros.
std::string Number(float value) {
    // 12.50 gives "12.5" and 100.0 gives "100"; six significant digits are kept.
    return fmt::format("{:g}", value);
}

} // namespace

// Clearing first keeps a second run from listing a model twice. Without a container the list stays
// empty and SetGun switches no model.
void GunPropsWidget::Awake() {
    previewGuns.clear();
    if (!PreviewGunsContainer) {
        return;
    }
    for (int i = 0; i < PreviewGunsContainer->ChildCount(); ++i) {
        previewGuns.emplace_back(PreviewGunsContainer->GetChild(i)->GetGameObject());
    }
}

void GunPropsWidget::Start() {
    // Guns have no upgrades yet. The panel itself comes hidden in the content: hiding it here
    // would hide the gun it is first opened with.
    if (upgButton) {
        upgButton->interactable = false;
    }
}

void GunPropsWidget::SetGun(BaseWeaponScript& gun) {
    Show(true);
    const std::string id = gun.gunId();
    const GunInfo* info = gun.gunInfo();
    // A gun without info, or with no entry in gunParams, falls back on a default GunParams, so
    // front() is never called on an empty list.
    const GunParams params =
        info != nullptr && !info->gunParams.empty() ? info->gunParams.front() : GunParams{};
    const size_t maxLevel = info != nullptr ? std::max<size_t>(info->gunParams.size(), 1) : 1;
    Write(gunTitle, info != nullptr && !info->gunTitle.empty() ? info->gunTitle : id);
    // The stored level counts from zero and the label from one: level 0 of a gun with three
    // entries reads "1/3".
    Write(currentLevel, fmt::format("{0}/{1}", StorageController::GetGunUpgradeLevel(id) + 1, maxLevel));
    Write(damage, Number(params.damagePerSecond));
    Write(firerate, Number(params.firerate));
    Write(accurancy, Number(params.accurancy));
    Write(recoil,
          info != nullptr && info->useRecoil ? fmt::format("{}", std::lround(info->recoilStrength)) : "0");
    Write(upgPrice, fmt::format("{}", params.upgradePrice));
    for (const Ref<GameObject>& preview : previewGuns) {
        // Setting the state on each model also hides the one shown for the previous gun.
        if (preview) {
            preview->SetActive(preview->Name() == id);
        }
    }
}

// The container is switched along with the panel, so the models go with it even when they are not
// its children.
void GunPropsWidget::Show(bool show) {
    GetGameObject().SetActive(show);
    if (PreviewGunsContainer) {
        PreviewGunsContainer->GetGameObject().SetActive(show);
    }
}

} // namespace ruckus
