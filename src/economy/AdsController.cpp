/*
 * Decides when the advert service is asked for a video. The pause, the time of the last advert and
 * the two relayed events sit in one shared state block, so the static accessors work even while no
 * controller is alive. Awake claims the instance, keeps its object across scene loads and
 * subscribes to the video adapter; the request methods first check that they run on that instance.
 * A plain video also has to wait out the pause, whereas a rewarded one takes only an optional
 * delay.
 */
#include "economy/AdsController.h"

#include "economy/VideoAdsController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineWaits.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

#include <nlohmann/json.hpp>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "ads";

struct AdsControllerStatics {
    Ref<AdsController> instance;
    float lastAdsShownTime = -1.0f;
    int _AdsPauseTime = AdsController::DefaultAdsPauseTime;
    Event<> RewardedVideoFinished;
    Event<> RewardedVideoFailed;
};

AdsControllerStatics& Statics() {
    return EngineLocal<AdsControllerStatics>();
}

const ComponentType<AdsController> type{
    "AdsController",
    {Field("isShowingAdsNow", &AdsController::isShowingAdsNow)},
    {Method("ShowAdsOnMenuBtnsClick", &AdsController::ShowAdsOnMenuBtnsClick)}};

bool ListsApp(const nlohmann::json& config, std::string_view appId) {
    const auto apps = config.find("Apps");
    if (apps == config.end() || !apps->is_array()) {
        return false;
    }
    for (const nlohmann::json& app : *apps) {
        // On a const object operator[] needs the key to exist, and get throws on a wrong type, so
        // contains and is_string must come first.
        if (app.is_object() && app.contains("Id") && app["Id"].is_string() &&
            app["Id"].get<std::string>() == appId) {
            return true;
        }
    }
    return false;
}

} // namespace

AdsController* AdsController::instance() {
    return Statics().instance.Get();
}

float AdsController::lastAdsShownTime() {
    return Statics().lastAdsShownTime;
}

void AdsController::SetLastAdsShownTime(float time) {
    Statics().lastAdsShownTime = time;
}

int AdsController::AdsPauseTime() {
    return Statics()._AdsPauseTime;
}

void AdsController::SetAdsPauseTime(int seconds) {
    Statics()._AdsPauseTime = std::max(seconds, 0);
}

std::optional<int> AdsController::AdsPauseFromConfig(std::string_view document, std::string_view appId) {
    // With exceptions off, text that does not parse yields a discarded value, which the object
    // test below turns away as well.
    const nlohmann::json config = nlohmann::json::parse(document, nullptr, false);
    if (!config.is_object()) {
        Log::Warning(Tag, "the remote configuration is no JSON object; the advert pause stays");
        return std::nullopt;
    }
    if (!ListsApp(config, appId) || !config.contains("AdsPeriod")) {
        return std::nullopt;
    }
    const auto pause = config.find("AdsPauseTime");
    if (pause == config.end() || !pause->is_number()) {
        return 0;
    }
    // A negative pause such as -5 becomes 0, which lets the next advert through at once.
    return std::max(Mathf::SaturateToInt(pause->get<double>()), 0);
}

Event<>& AdsController::RewardedVideoFinished() {
    return Statics().RewardedVideoFinished;
}

Event<>& AdsController::RewardedVideoFailed() {
    return Statics().RewardedVideoFailed;
}

void AdsController::Awake() {
    AdsControllerStatics& statics = Statics();
    // A later copy leaves before subscribing, so a finished video is relayed once and not once per
    // copy.
    if (statics.instance) {
        return;
    }
    statics.instance = Ref<AdsController>(this);
    DontDestroyOnLoad(GetGameObject());
    finished = VideoAdsController::RewardedVideoFinished().Add([] { RewardedVideoFinished().Raise(); });
    failed = VideoAdsController::RewardedVideoFailed().Add([] { RewardedVideoFailed().Raise(); });
}

void AdsController::OnDestroy() {
    // A passive copy going away must not clear the reference to the live controller.
    if (Statics().instance.Get() == this) {
        Statics().instance = {};
    }
}

bool AdsController::PauseHasPassed(float now) {
    // Before the first advert the run's start counts as the last one.
    const float last = std::max(lastAdsShownTime(), 0.0f);
    // With the default of 140 and no advert yet, 139 s gives false and 140 s gives true.
    return now - last >= static_cast<float>(AdsPauseTime());
}

void AdsController::ShowAdsOnGameFinished(float /*delay*/) {
    if (instance() != this || isShowingAdsNow) {
        return;
    }
    if (!PauseHasPassed(Time::GameTime())) {
        Log::Info(Tag, "no advert: {:.0f} s since the last one, the pause is {} s",
                  Time::GameTime() - std::max(lastAdsShownTime(), 0.0f), AdsPauseTime());
        return;
    }
    VideoAdsController::ShowAd();
}

void AdsController::ShowAdsOnMenuBtnsClick() {
    ShowAdsOnGameFinished(0.0f);
}

void AdsController::ShowRewardedVideo(float delay) {
    if (instance() != this) {
        return;
    }
    StartRoutine(RewardedAfter(delay));
}

Routine AdsController::RewardedAfter(float delay) {
    if (delay > 0.0f) {
        co_await WaitSeconds{delay};
    }
    VideoAdsController::ShowRewardedAd();
}

} // namespace ruckus
