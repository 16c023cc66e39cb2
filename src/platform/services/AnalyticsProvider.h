#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace ruckus {

/// What the game sends to an analytics service.
class AnalyticsProvider {
public:
    virtual ~AnalyticsProvider() = default;
    /// Records the event `name` with `fields` (a JSON object of names to values).
    virtual void CustomEvent(std::string_view name, const nlohmann::json& fields) = 0;
};

} // namespace ruckus
