#pragma once

#include <string>
#include <string_view>

namespace ruckus {

/// Text that a player typed (a name, a title), made safe to show in a label that reads markup:
/// control characters (line breaks included) are removed, and the angle brackets become the
/// look-alike quotation marks ‹ and ›, so a "<" typed by a player never opens a tag of ours.
class PlayerText {
public:
    static std::string Neutralise(std::string_view typed);
};

} // namespace ruckus
