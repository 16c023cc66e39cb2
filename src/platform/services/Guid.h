#pragma once

#include <string>

namespace ruckus {

/// Random identifiers.
class Guid {
public:
    /// A new random (version 4) 128-bit GUID as 32 lower-case hexadecimal digits, without hyphens
    /// or braces. The bits come from the operating system's random source.
    static std::string NewHex32();
};

} // namespace ruckus
