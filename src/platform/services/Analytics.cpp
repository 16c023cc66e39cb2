/*
 * Passes each event straight to the provider in the current engine's slot, which SetProvider can
 * replace between events.
 */
#include "platform/services/Analytics.h"

#include "platform/core/EngineLocal.h"
#include "platform/services/LocalAnalyticsProvider.h"
#include "platform/services/ServiceSlot.h"

#include <cassert>

namespace ruckus {

namespace {

using AnalyticsSlot = ServiceSlot<AnalyticsProvider, LocalAnalyticsProvider>;

} // namespace

void Analytics::CustomEvent(std::string_view name, const nlohmann::json& fields) {
    EngineLocal<AnalyticsSlot>().provider->CustomEvent(name, fields);
}

void Analytics::SetProvider(std::unique_ptr<AnalyticsProvider> provider) {
    // CustomEvent dereferences the slot's provider without a test, so null must not get in.
    assert(provider);
    EngineLocal<AnalyticsSlot>().provider = std::move(provider);
}

} // namespace ruckus
