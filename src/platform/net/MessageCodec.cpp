/*
 * Turns the reason a frame was dropped into a phrase that fits inside a log sentence.
 */
#include "platform/net/MessageCodec.h"

#include <fmt/format.h>

namespace ruckus::wire {

std::string FrameProblem::Describe() const {
    switch (kind) {
    case Kind::Truncated:
        return "a truncated frame";
    case Kind::UnknownKind:
        return fmt::format("a message of unknown kind {}", rawKind);
    case Kind::BadFields:
        return fmt::format("a {} message with a malformed or oversized field '{}'", message,
                           field.empty() ? "?" : field);
    case Kind::TrailingBytes:
        return fmt::format("a {} message with bytes after its last field", message);
    }
    // Reached when the kind holds a value outside the enumerators; the switch has no default.
    return "a malformed frame";
}

} // namespace ruckus::wire
