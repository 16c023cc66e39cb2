/*
 * Joins file, path and message with colons, dropping the path when it is empty.
 */
#include "platform/content/ContentError.h"

#include <fmt/format.h>

namespace ruckus {

std::string ContentError::ToString() const {
    if (path.empty()) {
        return fmt::format("{}: {}", file, message);
    }
    return fmt::format("{}: {}: {}", file, path, message);
}

} // namespace ruckus
