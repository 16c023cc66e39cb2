/*
 * Steps a test until its condition holds or its patience ends.
 */
#include "support/StepUntil.h"

#include <chrono>

namespace ruckus::test {

namespace {
constexpr std::chrono::seconds kPatience{20};
}

bool StepUntil(const std::function<bool()>& done, const std::function<void()>& step, int maxSteps) {
    const auto patientUntil = std::chrono::steady_clock::now() + kPatience;
    // Both limits must be spent: 100 steps finished in one second still go on until 20 seconds
    // have passed.
    for (int count = 0; count < maxSteps || std::chrono::steady_clock::now() < patientUntil; ++count) {
        if (done()) {
            return true;
        }
        step();
    }
    return done();
}

} // namespace ruckus::test
