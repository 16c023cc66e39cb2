#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <string>

namespace ruckus {

class FPSCamera;

/// Shows the local character's current weapon in front of the first-person camera: the shapes
/// of the template "ViewModels/<gun id>View" as a child of this object, while the first-person
/// camera drives the view. A gun without such a template shows nothing.
class FPSWeaponView : public ComponentBase<FPSWeaponView> {
public:
    static constexpr const char* kFolder = "ViewModels/";
    /// Keeps the names apart from the weapons' own templates, which are found by gun id.
    static constexpr const char* kSuffix = "View";

    Ref<FPSCamera> fpsCam;
    /// Shown while the character's weapon is not known.
    std::string weaponId = "Pistol";

    void LateUpdate() override;

    /// The gun id shown now; empty when nothing is shown.
    const std::string& ShownWeaponId() const { return shownId; }

private:
    std::string WantedWeaponId() const;
    void Show(const std::string& gunId);

    Ref<GameObject> shown;
    std::string shownId;
};

} // namespace ruckus
