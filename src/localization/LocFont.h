#pragma once

#include <string>

namespace ruckus {

/// One language's font, as a label's `font` names it (a font asset of the content).
struct LocFont {
    std::string font;
};

} // namespace ruckus
