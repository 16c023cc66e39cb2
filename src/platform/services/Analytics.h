#pragma once

#include "platform/services/AnalyticsProvider.h"

#include <memory>
#include <string_view>

namespace ruckus {

/// Analytics events of the current engine, for game code. Without a real analytics service the
/// events are written to the log.
class Analytics {
public:
    /// Records the event `name` with `fields`, e.g. CustomEvent("BuyGood", {{"goodId", id}}).
    static void CustomEvent(std::string_view name, const nlohmann::json& fields);
    /// Replaces the current engine's analytics service.
    static void SetProvider(std::unique_ptr<AnalyticsProvider> provider);
};

} // namespace ruckus
