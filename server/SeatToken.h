#pragma once

#include <string>

namespace ruckus {

/// A fresh seat token: 32 hex digits from the system's secure source. A token is all that admits
/// its holder to a seat, so it must not be guessable from the ones before it.
std::string NewSeatToken();

} // namespace ruckus
