#include "platform/services/LocalAnalyticsProvider.h"

#include "platform/core/Log.h"

namespace ruckus {

void LocalAnalyticsProvider::CustomEvent(std::string_view name, const nlohmann::json& fields) {
    // Replacing invalid UTF-8 keeps a bad field value from throwing out of the dump.
    Log::Info("analytics", "event {} {}", name,
              fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace ruckus
