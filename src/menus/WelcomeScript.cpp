/*
 * Shows the welcome panel at start while the stored first-launch setting is 1, and closes it for
 * good once OK is pressed with some text in the input.
 */
#include "menus/WelcomeScript.h"

#include "menus/ShowPanel.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Settings.h"
#include "platform/ui/InputField.h"

namespace ruckus {

namespace {

const ComponentType<WelcomeScript> type{"WelcomeScript",
                                        {Field("welcomePanel", &WelcomeScript::welcomePanel),
                                         Field("myInput", &WelcomeScript::myInput),
                                         Field("warningText", &WelcomeScript::warningText)},
                                        {Method("OnOkClick", &WelcomeScript::OnOkClick)}};

} // namespace

void WelcomeScript::Start() {
    ShowPanel(warningText, false);
    // The default of 1 makes a missing setting count as a first launch.
    ShowPanel(welcomePanel, Settings::GetInt(kFirstLaunchKey, 1) == 1);
}

void WelcomeScript::OnOkClick() {
    // A missing input field is treated like an empty one, so the panel stays open.
    if (!myInput || myInput->GetText().empty()) {
        ShowPanel(warningText, true);
        return;
    }
    Settings::SetInt(kFirstLaunchKey, 0);
    if (!Settings::Flush()) {
        Log::Warning("menus", "the welcome was not saved; it shows again at the next start");
    }
    ShowPanel(welcomePanel, false);
}

} // namespace ruckus
