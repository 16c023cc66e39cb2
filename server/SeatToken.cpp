/*
 * Prints 128 random bits as 32 lowercase hex digits, padded with zeros; if getrandom fails or
 * falls short, std::random_device supplies both words instead.
 */
#include "SeatToken.h"

#include <sys/random.h>

#include <cstdint>
#include <fmt/format.h>
#include <random>

namespace ruckus {

std::string NewSeatToken() {
    uint64_t words[2] = {};
    if (getrandom(words, sizeof words, 0) != static_cast<ssize_t>(sizeof words)) {
        std::random_device device;
        words[0] = (static_cast<uint64_t>(device()) << 32) ^ device();
        words[1] = (static_cast<uint64_t>(device()) << 32) ^ device();
    }
    return fmt::format("{:016x}{:016x}", words[0], words[1]);
}

} // namespace ruckus
