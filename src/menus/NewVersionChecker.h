#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/services/Application.h"

#include <string>

namespace ruckus {

/// Offers the store page when the remote configuration names a newer version of this game for
/// the device's platform and the main menu is shown. Its first child is the update window.
class NewVersionChecker : public ComponentBase<NewVersionChecker> {
public:
    void Awake() override;

    void UpdateBtnClick();
    void NoThanksBtn();

    /// The version the configuration document names for this application on `platform`; −1 when
    /// it names none (or the document is no configuration).
    static int LatestVersion(const std::string& document, RuntimePlatform platform, const std::string& appId);

private:
    void OnConfigsLoaded(const std::string& document);
    void ShowWindow(bool show);

    Subscription configsLoaded;
};

} // namespace ruckus
