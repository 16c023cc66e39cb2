#include "app/GameApp.h"
#include "platform/core/Log.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/Window.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>

namespace ruckus {
namespace {

/// The real game program drawing an offline team fight in Dust into a screenshot, on whatever
/// GL the machine has (Mesa's software renderer under SDL's offscreen driver without a display).
class MatchScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa keeps allocations of its own for the life of the process.
        __lsan_disable();
#endif
        Log::SetPrintLevel(LogType::Warning);
        test::TempDir data;
        setenv("RUCKUS_DATA_DIR", data.Path().c_str(), 1);
        setenv("RUCKUS_CONTENT_DIR", RUCKUS_SOURCE_DIR "/content", 1);
        if (!Window::Open({.hidden = true})) {
            return;
        }
        AppOptions options;
        options.map = "Dust";
        options.mode = "TeamFight";
        options.team = "A";
        options.frames = 90;
        options.screenshot = (data.Path() / "match.png").string();
        exitCode = GameApp(options).Run();
        shot = PixelBuffer::Load(options.screenshot);
        unsetenv("RUCKUS_DATA_DIR");
        unsetenv("RUCKUS_CONTENT_DIR");
    }
    static void TearDownTestSuite() {
        shot.reset();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }

    void SetUp() override {
        if (exitCode < 0) {
            GTEST_SKIP() << "no OpenGL ES 3 context here (no display and no offscreen EGL driver)";
        }
        ASSERT_EQ(exitCode, 0);
        ASSERT_TRUE(shot.has_value());
    }

    /// The share of the pixels in the rectangle (fractions of the picture from the bottom left)
    /// for which test holds.
    static float Share(float left, float bottom, float right, float top,
                       const std::function<bool(Pixel)>& test) {
        const int x0 = static_cast<int>(left * static_cast<float>(shot->width));
        const int x1 = static_cast<int>(right * static_cast<float>(shot->width));
        const int y0 = static_cast<int>(bottom * static_cast<float>(shot->height));
        const int y1 = static_cast<int>(top * static_cast<float>(shot->height));
        int hits = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                hits += test(shot->At(x, y)) ? 1 : 0;
            }
        }
        return static_cast<float>(hits) / static_cast<float>(std::max(1, (x1 - x0) * (y1 - y0)));
    }

    static inline int exitCode = -1;
    static inline std::optional<PixelBuffer> shot;
};

bool IsSand(Pixel p) {
    return p.r > 150 && p.r >= p.g && p.g > p.b + 30;
}

bool IsSky(Pixel p) {
    return p.b > 180 && p.b > p.r + 25;
}

/// The gun's metal and grip: dark, unlike anything of the sunny map.
bool IsGunDark(Pixel p) {
    return p.r < 110 && p.g < 110 && p.b < 120;
}

TEST_F(MatchScreenshotTest, ShowsAPictureNotABlankFrame) {
    std::set<uint32_t> colours;
    for (const Pixel p : shot->pixels) {
        colours.insert((static_cast<uint32_t>(p.r) << 16) | (static_cast<uint32_t>(p.g) << 8) | p.b);
    }
    EXPECT_GT(colours.size(), 50u);
}

TEST_F(MatchScreenshotTest, ShowsTheSandyGroundBelowAndTheSkyAbove) {
    EXPECT_GT(Share(0.0f, 0.0f, 1.0f, 0.3f, IsSand), 0.3f);
    EXPECT_GT(Share(0.0f, 0.85f, 1.0f, 1.0f, IsSky), 0.3f);
}

bool IsRed(Pixel p) {
    return p.r > 180 && p.g < 120 && p.b < 120;
}

/// The HUD's slate panels: darker than the sky, bluish grey.
bool IsSlate(Pixel p) {
    return p.r < 110 && p.b > p.r && p.b < 170;
}

/// The joystick's pale, see-through grey over the sand.
bool IsPaleGrey(Pixel p) {
    return p.r > 170 && std::abs(static_cast<int>(p.r) - static_cast<int>(p.b)) < 45;
}

TEST_F(MatchScreenshotTest, ShowsTheWeaponInFirstPersonBelowTheCrosshair) {
    EXPECT_GT(Share(0.45f, 0.0f, 0.6f, 0.35f, IsGunDark), 0.05f);
    EXPECT_LT(Share(0.0f, 0.0f, 0.08f, 0.4f, IsGunDark), 0.01f);
}

TEST_F(MatchScreenshotTest, ShowsTheHudOverTheMatch) {
    // Health bar top left, clock top centre, the round fire button bottom right (left of its
    // icon), joystick bottom left.
    EXPECT_GT(Share(0.03f, 0.92f, 0.25f, 0.95f, IsRed), 0.8f);
    EXPECT_GT(Share(0.44f, 0.9f, 0.56f, 0.96f, IsSlate), 0.5f);
    EXPECT_GT(Share(0.85f, 0.15f, 0.88f, 0.25f, IsRed), 0.7f);
    EXPECT_GT(Share(0.14f, 0.22f, 0.19f, 0.3f, IsPaleGrey), 0.7f);
}

} // namespace
} // namespace ruckus
