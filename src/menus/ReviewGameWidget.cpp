/*
 * Counts starts of the main menu in the settings and, on every askingLauchPeriod-th one, opens a
 * window asking for a rating. Start decides whether to ask, and the three buttons each close the
 * window. Yes and Later store nothing, so the question returns after another period; Never sets a
 * flag that ends both asking and counting.
 */
#include "menus/ReviewGameWidget.h"

#include "match/DataModel.h"
#include "menus/ScreenManager.h"
#include "menus/ShowPanel.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/services/Application.h"
#include "platform/services/Settings.h"

namespace ruckus {

namespace {

constexpr std::string_view LaunchesKey = "MenuLaunchesCount";
constexpr std::string_view NeverKey = "NeverAskRate";

const ComponentType<ReviewGameWidget> type{"ReviewGameWidget",
                                           {Field("window", &ReviewGameWidget::window),
                                            Field("askingLauchPeriod", &ReviewGameWidget::askingLauchPeriod)},
                                           {Method("OnBtnYes", &ReviewGameWidget::OnBtnYes),
                                            Method("OnBtnLater", &ReviewGameWidget::OnBtnLater),
                                            Method("OnBtnNever", &ReviewGameWidget::OnBtnNever)}};

} // namespace

std::string ReviewGameWidget::StoreLink() {
    const DataModel* catalogue = DataModel::instance();
    if (catalogue == nullptr) {
        return {};
    }
    return Application::Platform() == RuntimePlatform::IPhone ? catalogue->gameUrlIOS
                                                              : catalogue->gameUrlAndroid;
}

void ReviewGameWidget::Start() {
    ShowWindow(false);
    if (!ScreenManager::IsInMenuScene() || Settings::GetInt(NeverKey) == 1) {
        return;
    }
    // A negative stored count is taken as 0, and the addition is done in double so that the
    // largest int stays where it is instead of overflowing.
    const int launches =
        Mathf::SaturateToInt(static_cast<double>(std::max(Settings::GetInt(LaunchesKey), 0)) + 1);
    Settings::SetInt(LaunchesKey, launches);
    // The period is tested first because a modulo by 0 is undefined. With a period of 5, starts 5
    // and 10 ask, while 6 gives 1 and returns.
    if (askingLauchPeriod <= 0 || launches % askingLauchPeriod != 0) {
        return;
    }
    if (StoreLink().empty()) {
        Log::Info("menus", "no store link to rate the game at");
        return;
    }
    ShowWindow(true);
}

void ReviewGameWidget::ShowWindow(bool show) const {
    ShowPanel(window, show);
}

void ReviewGameWidget::OnBtnYes() {
    ShowWindow(false);
    Application::OpenURL(StoreLink());
}

void ReviewGameWidget::OnBtnLater() {
    ShowWindow(false);
}

void ReviewGameWidget::OnBtnNever() {
    Settings::SetInt(NeverKey, 1);
    Settings::Flush();
    ShowWindow(false);
}

} // namespace ruckus
