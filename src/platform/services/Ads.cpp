/*
 * Forwards advert calls to the provider held in the current engine's slot, so a provider set in
 * one engine doesn't serve another.
 */
#include "platform/services/Ads.h"

#include "platform/core/EngineLocal.h"
#include "platform/services/LocalAdsProvider.h"
#include "platform/services/ServiceSlot.h"

#include <cassert>

namespace ruckus {

namespace {

using AdsSlot = ServiceSlot<AdsProvider, LocalAdsProvider>;

} // namespace

// Looked up afresh for each call, because SetProvider can put another object in the slot.
AdsProvider& Ads::Provider() {
    return *EngineLocal<AdsSlot>().provider;
}

bool Ads::IsReady(std::string_view placement) {
    return Provider().IsReady(placement);
}

void Ads::Show(std::string_view placement) {
    // The null becomes an empty function, so a provider must test `done` before calling it.
    Provider().Show(placement, nullptr);
}

void Ads::Show(std::string_view placement, std::function<void(AdResult)> done) {
    Provider().Show(placement, std::move(done));
}

void Ads::SetProvider(std::unique_ptr<AdsProvider> provider) {
    assert(provider);
    EngineLocal<AdsSlot>().provider = std::move(provider);
}

} // namespace ruckus
