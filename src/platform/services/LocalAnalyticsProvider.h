#pragma once

#include "platform/services/AnalyticsProvider.h"

namespace ruckus {

/// The analytics service of a build without one: writes each event to the log and sends nothing.
class LocalAnalyticsProvider : public AnalyticsProvider {
public:
    void CustomEvent(std::string_view name, const nlohmann::json& fields) override;
};

} // namespace ruckus
