#include "platform/services/LocalAdsProvider.h"

#include "platform/core/Log.h"

namespace ruckus {

namespace {

std::string_view NameOf(std::string_view placement) {
    return placement.empty() ? "default" : placement;
}

} // namespace

bool LocalAdsProvider::IsReady(std::string_view placement) {
    Log::Info("ads", "placement {} is not ready: no advert service in this build", NameOf(placement));
    return false;
}

void LocalAdsProvider::Show(std::string_view placement, std::function<void(AdResult)> done) {
    Log::Info("ads", "asked to show placement {}: no advert service in this build", NameOf(placement));
    if (done) {
        done(AdResult::Failed);
    }
}

} // namespace ruckus
