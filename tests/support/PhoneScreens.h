#pragma once

#include "platform/math/Rect.h"

#include <gtest/gtest.h>

#include <string>

namespace ruckus::test {

/// A screen size in pixels.
struct ScreenSize {
    int width;
    int height;
};

/// The shapes of the phones the layouts must fit: 16:9 up to 19.5:9.
inline auto PhoneScreens() {
    return ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1920, 1080}, ScreenSize{2160, 1080},
                             ScreenSize{2340, 1080});
}

/// "1920x1080", the name of a parameterised case.
inline std::string ScreenName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

/// Whether two rectangles share any area (touching edges do not count).
inline bool Overlap(const Rect& a, const Rect& b) {
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

} // namespace ruckus::test
