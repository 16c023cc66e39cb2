/*
 * Draws 16 random bytes, sets the version and variant bits, and writes them as hexadecimal text.
 */
#include "platform/services/Guid.h"

#include <array>
#include <cstdint>
#include <random>
#include <sys/random.h>

namespace ruckus {

namespace {

std::array<uint8_t, 16> RandomBytes() {
    std::array<uint8_t, 16> bytes{};
    // A failed or short read refills all 16 bytes from the other source.
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        std::random_device device;
        for (uint8_t& byte : bytes) {
            byte = static_cast<uint8_t>(device());
        }
    }
    return bytes;
}

} // namespace

std::string Guid::NewHex32() {
    std::array<uint8_t, 16> bytes = RandomBytes();
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (const uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

} // namespace ruckus
