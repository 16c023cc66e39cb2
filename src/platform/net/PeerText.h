#pragma once

#include <string>

namespace ruckus {

/// Removes the control characters from text that came from a peer: the C0 controls (newlines
/// and tabs too), DEL, and the C1 controls in their UTF-8 form. A name or any other text of a
/// peer then cannot write false lines into a log or move a terminal's cursor.
void RemoveControlCharacters(std::string& text);

} // namespace ruckus
