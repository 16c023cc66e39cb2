/*
 * Answers advert requests according to one behaviour fixed at construction. IsReady and Show read
 * it separately, and Show does not ask IsReady first. Parse turns a name into a behaviour for the
 * constructor.
 */
#include "platform/services/LocalAdsProvider.h"

#include "platform/core/Log.h"
#include "platform/services/LocalAdVideo.h"

namespace ruckus {

namespace {

std::string_view NameOf(std::string_view placement) {
    return placement.empty() ? "default" : placement;
}

} // namespace

// The match is exact and case-sensitive, so "Play" gives none.
std::optional<LocalAdsProvider::Behaviour> LocalAdsProvider::Parse(std::string_view name) {
    if (name == "never") {
        return Behaviour::NeverReady;
    }
    if (name == "fail") {
        return Behaviour::Fails;
    }
    if (name == "play") {
        return Behaviour::Plays;
    }
    return std::nullopt;
}

bool LocalAdsProvider::IsReady(std::string_view placement) {
    // A failing service still says it has a video: the failure comes when it is shown.
    const bool ready = behaviour != Behaviour::NeverReady;
    Log::Info("ads", "asked whether placement {} is ready: {}", NameOf(placement), ready ? "yes" : "no");
    return ready;
}

void LocalAdsProvider::Show(std::string_view placement, std::function<void(AdResult)> done) {
    Log::Info("ads", "asked to show placement {}", NameOf(placement));
    if (behaviour == Behaviour::Plays) {
        // Returns while the video is still running; the result comes later, from the video itself.
        LocalAdVideo::Play(placement, VideoSeconds, std::move(done));
        return;
    }
    // NeverReady ends up here too when a caller shows a video without asking first.
    Log::Info("ads", "placement {} fails to show", NameOf(placement));
    if (done) {
        done(AdResult::Failed);
    }
}

} // namespace ruckus
