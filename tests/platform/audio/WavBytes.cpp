/*
 * Builds a WAV file in memory: the header fields first, then a 440 Hz sine as 16-bit samples.
 */
#include "platform/audio/WavBytes.h"

#include <cmath>
#include <cstdint>

namespace ruckus::test {

namespace {

constexpr uint32_t kRate = 22050;

// Appends the lowest byte first, as WAV expects: 22050 in 4 bytes becomes 22 56 00 00 in hex.
void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

} // namespace

std::string WavBytes(double seconds) {
    const auto frames = static_cast<uint32_t>(std::lround(seconds * kRate));
    const uint32_t dataBytes = frames * 2;
    std::string out = "RIFF";
    // The size leaves out the 8 bytes up to its own end: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 1, 2); // mono
    Put(out, kRate, 4);
    Put(out, kRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double sample = 2000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / kRate);
        Put(out, static_cast<uint32_t>(static_cast<int16_t>(std::lround(sample))) & 0xFFFF, 2);
    }
    return out;
}

} // namespace ruckus::test
