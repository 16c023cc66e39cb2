#pragma once

#include <string>

namespace ruckus::test {

/// The bytes of a WAV file holding a quiet tone: 16-bit mono at 22050 Hz, seconds long.
std::string WavBytes(double seconds);

} // namespace ruckus::test
