#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ruckus {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr float kFrame = 1.0f / 60.0f;

/// Where the characters stand, in front of the camera at the south of the arena.
constexpr std::array<Vector3, 4> kFeet{
    {{-4.5f, 0.1f, -14.0f}, {-1.5f, 0.1f, -11.0f}, {1.5f, 0.1f, -13.0f}, {4.5f, 0.1f, -10.0f}}};

/// Each shipped map drawn through a camera at its south end looking across it at four
/// characters, with everything the map has but its HUD, on whatever GL the machine has.
/// What is checked is what tells a dressed map from grey boxes: colours of many kinds, edges
/// (outlines, textures, props), and the characters showing where they stand.
class MapLooksTest : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa keeps allocations of its own for the life of the process.
        __lsan_disable();
#endif
        Log::SetPrintLevel(LogType::Error);
        window = Window::Open({.title = "map looks", .width = kWidth, .height = kHeight, .hidden = true});
    }
    static void TearDownTestSuite() {
        window.reset();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }

    void SetUp() override {
        if (!window) {
            GTEST_SKIP() << "no OpenGL ES 3 context here (no display and no offscreen EGL driver)";
        }
        renderer = std::make_unique<RenderSystem>(*window);
        SceneLoader::Install(engine);
        engine.LoadScene(GetParam());
        engine.Step(kFrame);
        // The match's screens (waiting for players, the wave label) would veil the map.
        for (const char* screen : {"GameHUD", "WaveCanvas"}) {
            if (GameObject* canvas = GameObject::Find(screen)) {
                canvas->SetActive(false);
            }
        }
        const GameObject* rooster = Resources::Load("Rooster");
        ASSERT_NE(rooster, nullptr);
        for (const Vector3 feet : kFeet) {
            characters.push_back(&Object::Instantiate(*rooster, feet, Quaternion::Euler(0.0f, 180.0f, 0.0f)));
        }
        for (int frame = 0; frame < 20; ++frame) {
            engine.Step(kFrame);
        }
    }

    /// The frame as the camera sees it, with the characters shown or hidden.
    PixelBuffer Draw(bool withCharacters) {
        for (GameObject* character : characters) {
            character->SetActive(withCharacters);
        }
        engine.Step(kFrame);
        Camera* camera = Camera::Main();
        EXPECT_NE(camera, nullptr);
        if (camera != nullptr) {
            camera->GetTransform().SetPosition({0.0f, 2.0f, -22.0f});
            camera->GetTransform().SetRotation(Quaternion::Euler(4.0f, 0.0f, 0.0f));
        }
        renderer->Render();
        return renderer->ReadPixels();
    }

    static inline std::unique_ptr<Window> window;
    Engine engine{{.name = "map looks", .contentDir = RUCKUS_SOURCE_DIR "/content"}};
    std::unique_ptr<RenderSystem> renderer;
    std::vector<GameObject*> characters;
};

/// 0..1 round the colour wheel from red.
float Hue(Pixel p) {
    const float r = p.r;
    const float g = p.g;
    const float b = p.b;
    const float high = std::max({r, g, b});
    const float span = high - std::min({r, g, b});
    if (span <= 0.0f) {
        return 0.0f;
    }
    float sixths = high == r ? (g - b) / span : (high == g ? 2.0f + (b - r) / span : 4.0f + (r - g) / span);
    if (sixths < 0.0f) {
        sixths += 6.0f;
    }
    return sixths / 6.0f;
}

/// The kinds of colour that cover at least a thousandth of the frame each: 12 hues by 2
/// saturations by 3 brightnesses, and the greys by 3 brightnesses.
int ColourKinds(const PixelBuffer& frame) {
    std::array<int, 12 * 2 * 3 + 3> counts{};
    for (const Pixel p : frame.pixels) {
        const int high = std::max({p.r, p.g, p.b});
        const int low = std::min({p.r, p.g, p.b});
        const float v = static_cast<float>(high) / 255.0f;
        const float s = high == 0 ? 0.0f : static_cast<float>(high - low) / static_cast<float>(high);
        const int value = std::min(2, static_cast<int>(v * 3.0f));
        if (s < 0.15f) {
            ++counts[72 + value];
        } else {
            const int hue = std::min(11, static_cast<int>(Hue(p) * 12.0f));
            ++counts[(hue * 2 + (s < 0.5f ? 0 : 1)) * 3 + value];
        }
    }
    const auto enough = static_cast<int>(frame.pixels.size() / 1000);
    return static_cast<int>(std::ranges::count_if(counts, [enough](int n) { return n >= enough; }));
}

int Luma(Pixel p) {
    return (p.r * 3 + p.g * 6 + p.b) / 10;
}

/// The share of pixels that differ in brightness from their right or upper neighbour by more
/// than a toon band's step would inside one flat face.
float EdgeShare(const PixelBuffer& frame) {
    int edges = 0;
    for (int y = 0; y + 1 < frame.height; ++y) {
        for (int x = 0; x + 1 < frame.width; ++x) {
            const int here = Luma(frame.At(x, y));
            edges += std::abs(here - Luma(frame.At(x + 1, y))) > 20 ||
                     std::abs(here - Luma(frame.At(x, y + 1))) > 20;
        }
    }
    return static_cast<float>(edges) / static_cast<float>(frame.width * frame.height);
}

/// The share of the pixels round a screen point that differ between two frames.
float ChangedShareAround(const PixelBuffer& a, const PixelBuffer& b, Vector3 screen, int halfWidth,
                         int halfHeight) {
    int changed = 0;
    int total = 0;
    for (int y = static_cast<int>(screen.y) - halfHeight; y <= static_cast<int>(screen.y) + halfHeight; ++y) {
        for (int x = static_cast<int>(screen.x) - halfWidth; x <= static_cast<int>(screen.x) + halfWidth;
             ++x) {
            if (x < 0 || y < 0 || x >= a.width || y >= a.height) {
                continue;
            }
            ++total;
            const Pixel p = a.At(x, y);
            const Pixel q = b.At(x, y);
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
        }
    }
    return total == 0 ? 0.0f : static_cast<float>(changed) / static_cast<float>(total);
}

TEST_P(MapLooksTest, IsColourfulEdgedAndShowsTheCharactersWhereTheyStand) {
    const PixelBuffer shown = Draw(true);
    const PixelBuffer hidden = Draw(false);
    const std::filesystem::path folder = std::filesystem::path(RUCKUS_BINARY_DIR) / "looks";
    std::filesystem::create_directories(folder);
    shown.SavePng(folder / (std::string(GetParam()) + ".png"));

    // The undressed arena of one colour per surface, drawn the same way, has 9 kinds and 0.023.
    EXPECT_GE(ColourKinds(hidden), 12) << "the map alone has few kinds of colour";
    EXPECT_GT(EdgeShare(hidden), 0.032f) << "the map alone is flat, without outlines, textures or props";
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    for (const Vector3 feet : kFeet) {
        const Vector3 body = camera->WorldToScreenPoint(feet + Vector3{0.0f, 0.8f, 0.0f});
        ASSERT_GT(body.z, 0.0f);
        EXPECT_GT(ChangedShareAround(shown, hidden, body, 6, 10), 0.3f)
            << "no character drawn at (" << body.x << ", " << body.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, MapLooksTest,
                         ::testing::Values("Dust", "City", "TovelHouse", "Polygon", "Battle", "BattleGrenade",
                                           "Bhop", "BattleHouseZombie", "Survival"));

} // namespace
} // namespace ruckus
