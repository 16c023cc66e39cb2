/*
 * Converts the steady clock's reading to fractional seconds, unaffected by wall-clock changes.
 */
#include "platform/net/MonotonicClock.h"

#include <chrono>

namespace ruckus {

double MonotonicClock::Seconds() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

} // namespace ruckus
