#pragma once

#include <string>

namespace ruckus {

/// One problem found while loading a content file: the file, the JSON pointer of the offending
/// value inside it ("/children/2/components/0/SpeedValue", empty for the whole file) and what is
/// wrong with it.
struct ContentError {
    std::string file;
    std::string path;
    std::string message;

    /// "content/templates/Rooster.json: /children/2: expected a number".
    std::string ToString() const;
};

} // namespace ruckus
