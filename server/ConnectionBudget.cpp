/*
 * Meters one connection with three token buckets and turns drops into strikes. A refused packet or
 * frame goes through NoteDrop, which marks the current one-second window. CloseWindows settles the
 * ended windows before a drop is noted or KeepsExceeding answers, so no timer is needed.
 */
#include "ConnectionBudget.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {
constexpr double WindowSeconds = 1.0;
}

ConnectionBudget::ConnectionBudget(const ServerLimits& limits, double now)
    : frames(limits.frames, now), inbound(limits.inboundBytes, now), answers(limits.answerBytes, now),
      strikesToClose(limits.strikesToClose), windowStart(now) {}

bool ConnectionBudget::AdmitPacket(size_t bytes, double now) {
    if (inbound.Take(static_cast<double>(bytes), now)) {
        return true;
    }
    NoteDrop(now);
    return false;
}

ConnectionBudget::Admission ConnectionBudget::AdmitFrame(double cost, bool answered, double now) {
    if (!frames.Take(cost, now)) {
        NoteDrop(now);
        return Admission::BeyondFrames;
    }
    // The frame's cost is already taken here, so a request refused for debt still uses up frame
    // allowance.
    if (answered && answers.Level(now) < 0) {
        NoteDrop(now);
        return Admission::AnswersInDebt;
    }
    return Admission::Admitted;
}

void ConnectionBudget::ChargeAnswer(size_t bytes, double now) {
    if (bytes > 0) {
        answers.Charge(static_cast<double>(bytes), now);
    }
}

void ConnectionBudget::NoteDrop(double now) {
    CloseWindows(now);
    dropped += 1;
    droppedInWindow = true;
}

void ConnectionBudget::CloseWindows(double now) {
    const double ended = std::floor((now - windowStart) / WindowSeconds);
    if (ended < 1) {
        return;
    }
    // The window with drops is a strike; each quiet one after it takes one back.
    const int quiet = static_cast<int>(std::min(ended, 1000.0)) - (droppedInWindow ? 1 : 0);
    // With 2 strikes, a drop in the open window and 3 seconds ended, 2 were quiet: 2 + 1 - 2
    // leaves 1.
    strikes = std::max(0, strikes + (droppedInWindow ? 1 : 0) - quiet);
    droppedInWindow = false;
    // Moves by whole windows, so the part of a second already running still counts.
    windowStart += ended * WindowSeconds;
}

bool ConnectionBudget::KeepsExceeding(double now) {
    CloseWindows(now);
    return strikes + (droppedInWindow ? 1 : 0) >= strikesToClose;
}

} // namespace ruckus
