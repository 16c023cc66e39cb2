/*
 * Turns each ping answer into an offset between the server's clock and the local one, picks the
 * offset with the shortest trip in a ring of recent samples, and lets NetworkTime move the applied
 * offset towards it.
 */
#include "platform/net/ClockSync.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

void ClockSync::AddSample(double localSent, double serverTime, double localReceived) {
    const double trip = localReceived - localSent;
    if (!(trip >= 0) || !std::isfinite(serverTime)) {
        return;
    }
    // Takes the server's time as read midway: sent at 10, received at 10.2, server at 50.1 gives
    // 40.
    const double offset = serverTime - (localSent + localReceived) / 2;
    if (samples > 0 && std::abs(offset - targetOffset) > JumpThreshold) {
        // The server's clock has another zero now (a restart): the old answers mean nothing.
        samples = 0;
    }
    window[samples % Window] = Sample{trip, offset};
    samples += 1;
    roundTrip = samples == 1 ? trip : roundTrip * 0.8 + trip * 0.2;

    const size_t filled = std::min(samples, Window);
    const auto best =
        std::min_element(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(filled),
                         [](const Sample& a, const Sample& b) { return a.roundTrip < b.roundTrip; });
    targetOffset = best->offset;
    if (samples == 1) {
        appliedOffset = targetOffset;
        lastLocal = localReceived;
    }
}

double ClockSync::NetworkTime(double localNow) {
    if (samples == 0) {
        return 0;
    }
    const double elapsed = std::max(0.0, localNow - lastLocal);
    lastLocal = std::max(lastLocal, localNow);
    const double step = elapsed * SlewRate;
    // After 0.5 seconds the offset may move by 0.05 at most, so a correction of 0.2 takes 2
    // seconds.
    appliedOffset += std::clamp(targetOffset - appliedOffset, -step, step);
    lastReturned = std::max(lastReturned, localNow + appliedOffset);
    return lastReturned;
}

void ClockSync::Reset() {
    *this = ClockSync{};
}

} // namespace ruckus
