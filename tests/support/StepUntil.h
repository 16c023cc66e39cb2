#pragma once
#include <functional>

namespace ruckus::test {

/// Runs step() until done() holds. Gives up only after maxSteps steps and, on top of that, a
/// stretch of wall-clock time: the network parts of a step wait on real time (acknowledgements,
/// the server's tick window), so on a machine starved by other work a count of steps alone can
/// run out before the messages arrive.
bool StepUntil(const std::function<bool()>& done, const std::function<void()>& step, int maxSteps);

} // namespace ruckus::test
