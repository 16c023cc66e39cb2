#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace ruckus {

class InputField;

/// The welcome panel of the first launch: it asks for the player's name and stays until OK is
/// pressed with a name typed. Which of the panel's fields feeds the profile name is the scene's
/// choice (the menu scene binds the field's edit to the main menu's name).
class WelcomeScript : public ComponentBase<WelcomeScript> {
public:
    /// The settings key that is 1 while the welcome panel is still to be shown.
    static constexpr std::string_view kFirstLaunchKey = "FirstLaunch";

    Ref<GameObject> welcomePanel;
    Ref<InputField> myInput;
    Ref<GameObject> warningText;

    void Start() override;
    void OnOkClick();
};

} // namespace ruckus
