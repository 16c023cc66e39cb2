#include "platform/render/RenderScale.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

/// A scale that is lowered at this rate keeps some room above the target, and one raised only
/// when the next step up would still leave this much: between the two the scale stays put.
constexpr float kLowerBelowFps = RenderScale::kTargetFps * 1.1f;
constexpr float kRaiseAboveFps = RenderScale::kTargetFps * 1.2f;
/// Frames a change pays for (new buffers, the driver's caches) before they are measured.
constexpr float kSettleSeconds = 0.5f;

float Rounded(float scale) {
    return std::round(scale * 100.0f) / 100.0f;
}

} // namespace

RenderScale RenderScale::Fixed(float scale) {
    RenderScale fixed;
    fixed.value = Rounded(std::clamp(scale, kSmallest, kLargest));
    fixed.reason = "asked for";
    return fixed;
}

RenderScale RenderScale::Automatic(const std::string& why) {
    RenderScale adaptive;
    adaptive.value = kAutomaticStart;
    adaptive.automatic = true;
    adaptive.reason = "automatic: " + why;
    return adaptive;
}

void RenderScale::LogChoice() const {
    Log::Info("render", "the scene is drawn at {:.2f} of the window's size ({})", value, reason);
}

int RenderScale::Scaled(int windowPixels) const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(windowPixels) * value)));
}

bool RenderScale::FrameDrawn(float busySeconds) {
    if (!automatic || !(busySeconds > 0.0f)) {
        return false;
    }
    sinceChange += busySeconds;
    if (sinceChange > kSettleSeconds) {
        frameTimes.push_back(busySeconds);
    }
    if (sinceChange < kSecondsBetweenChanges || frameTimes.empty()) {
        return false;
    }
    const float fps = 1.0f / Median();
    // The scene's share of a frame grows with its pixels, the rest does not: the guess of the
    // rate one step up is on the safe side.
    const float up = std::min(kLargest, Rounded(value + kStep));
    const float fpsUp = fps * (value * value) / (up * up);
    if (fps < kLowerBelowFps && value > kSmallest) {
        Change(std::max(kSmallest, Rounded(value - kStep)), fps);
        return true;
    }
    if (fpsUp > kRaiseAboveFps && value < kLargest) {
        Change(up, fps);
        return true;
    }
    // Steady: the next look is over the frames from now on, so a slow spell still shows.
    frameTimes.clear();
    sinceChange = kSettleSeconds;
    return false;
}

float RenderScale::Median() const {
    std::vector<float> sorted = frameTimes;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
}

void RenderScale::Change(float to, float fps) {
    Log::Info("render", "the scene's scale goes from {:.2f} to {:.2f} at {:.0f} frames a second", value, to,
              fps);
    value = to;
    frameTimes.clear();
    sinceChange = 0.0f;
}

} // namespace ruckus
