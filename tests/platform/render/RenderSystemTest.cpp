#include "platform/render/RenderSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderLists.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace ruckus::test {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

bool IsRed(Pixel p) {
    return p.r > 120 && p.g < 60 && p.b < 60;
}

bool IsGreen(Pixel p) {
    return p.g > 120 && p.r < 60 && p.b < 60;
}

bool Near(Pixel p, Color c) {
    const auto close = [](uint8_t channel, float expected) {
        return std::abs(channel - expected * 255.0f) < 6.0f;
    };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

// Mesa's GL driver keeps allocations of its own for the life of the process and unloads the
// module that made them, so the leak checker would report them against us.
class IgnoreDriverAllocations {
public:
    IgnoreDriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~IgnoreDriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    IgnoreDriverAllocations(const IgnoreDriverAllocations&) = delete;
    IgnoreDriverAllocations& operator=(const IgnoreDriverAllocations&) = delete;
};

// A small hidden window (the offscreen driver where there is no display) and a camera at
// (0, 0, -5) looking along +Z at the origin, with fog off so colours are the shapes' own.
class RenderSystemTest : private IgnoreDriverAllocations, public testing::Test {
protected:
    void SetUp() override {
        Log::SetPrintLevel(LogType::Error);
        window = Window::Open({.title = "test", .width = kWidth, .height = kHeight, .hidden = true});
        if (!window) {
            GTEST_SKIP() << "no OpenGL ES 3 context here (no display and no offscreen EGL driver)";
        }
        renderer = std::make_unique<RenderSystem>(*window);
        ASSERT_TRUE(renderer->Valid());
        renderer->Install(engine);
        RenderSettings::Current().fog = false;
        camera.GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
        camera.backgroundColor = background;
    }

    PixelBuffer Frame() {
        renderer->CaptureNextFrame();
        engine.Step(1.0f / 60.0f);
        auto frame = renderer->TakeCapture();
        EXPECT_TRUE(frame.has_value());
        return frame.value_or(PixelBuffer{});
    }

    GameObject& UiObject(const std::string& name, GameObject& parent) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetParent(&parent.GetTransform());
        return object;
    }

    const Color background{0.2f, 0.4f, 0.6f, 1.0f};
    Engine engine;
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem> renderer;
    Camera& camera = GameObject::Create("Main Camera").AddComponent<Camera>();
};

TEST_F(RenderSystemTest, ARedBoxSitsInTheMiddleOnTheBackground) {
    GameObject& box = GameObject::Create("Box");
    box.AddComponent<MeshRenderer>().color = Color::Red;
    const PixelBuffer frame = Frame();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    EXPECT_TRUE(IsRed(frame.At(kWidth / 2, kHeight / 2)));
    for (const auto& [x, y] :
         {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}}) {
        EXPECT_TRUE(Near(frame.At(x, y), background)) << x << "," << y;
    }
}

TEST_F(RenderSystemTest, PlusXIsRightAndPlusYIsUpOnScreen) {
    GameObject& box = GameObject::Create("Box");
    box.AddComponent<MeshRenderer>().color = Color::Red;
    box.GetTransform().SetPosition({1.5f, 1.0f, 0.0f});
    const PixelBuffer frame = Frame();
    const Vector3 seen = camera.WorldToScreenPoint({1.5f, 1.0f, 0.0f});
    EXPECT_GT(seen.x, kWidth / 2.0f);
    EXPECT_GT(seen.y, kHeight / 2.0f);
    EXPECT_TRUE(IsRed(frame.At(static_cast<int>(seen.x), static_cast<int>(seen.y))));
    EXPECT_TRUE(Near(frame.At(kWidth - 1 - static_cast<int>(seen.x), static_cast<int>(seen.y)), background));
    EXPECT_TRUE(Near(frame.At(static_cast<int>(seen.x), kHeight - 1 - static_cast<int>(seen.y)), background));
}

TEST_F(RenderSystemTest, NearerShapesHideFartherOnes) {
    GameObject& far = GameObject::Create("Far");
    far.AddComponent<MeshRenderer>().color = Color::Red;
    far.GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
    GameObject& near = GameObject::Create("Near");
    near.AddComponent<MeshRenderer>().color = Color::Green;
    near.GetTransform().SetPosition({0.0f, 0.0f, -2.0f});
    near.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    const PixelBuffer frame = Frame();
    const Pixel centre = frame.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.g, 100);
    EXPECT_LT(centre.r, 60);
    EXPECT_TRUE(IsRed(frame.At(kWidth / 2 + 30, kHeight / 2)));
}

TEST_F(RenderSystemTest, UiImagesHangOnTheirAnchorsOverTheScene) {
    GameObject& box = GameObject::Create("Box");
    box.AddComponent<MeshRenderer>().color = Color::Red;
    box.GetTransform().SetLocalScale({10.0f, 10.0f, 1.0f});
    GameObject& root = GameObject::Create("Canvas");
    // Laid out for twice the window: every unit is half a pixel.
    root.AddComponent<Canvas>().referenceResolution = {kWidth * 2.0f, kHeight * 2.0f};
    root.AddComponent<RectTransform>();
    auto& corner = UiObject("Corner", root).AddComponent<RectTransform>();
    corner.anchorMin = corner.anchorMax = corner.pivot = {1.0f, 0.0f};
    corner.sizeDelta = {40.0f, 40.0f};
    corner.GetGameObject().AddComponent<Image>().color = Color::Blue;
    auto& bar = UiObject("Bar", root).AddComponent<RectTransform>();
    bar.anchorMin = bar.anchorMax = bar.pivot = {0.0f, 1.0f};
    bar.anchoredPosition = {20.0f, -20.0f};
    bar.sizeDelta = {100.0f, 20.0f};
    auto& fill = bar.GetGameObject().AddComponent<Image>();
    fill.color = Color::Green;
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.SetFillAmount(0.5f);

    const PixelBuffer frame = Frame();
    // The square spans the last 20 pixels both ways; the skin rounds its corners.
    EXPECT_TRUE(Near(frame.At(kWidth - 10, 1), Color::Blue));
    EXPECT_TRUE(Near(frame.At(kWidth - 19, 10), Color::Blue));
    EXPECT_TRUE(Near(frame.At(kWidth - 10, 18), Color::Blue));
    EXPECT_TRUE(IsRed(frame.At(kWidth - 22, 22)));
    // The bar spans x 10..60 and y 100..110; half of it is filled.
    EXPECT_TRUE(Near(frame.At(12, 105), Color::Green));
    EXPECT_TRUE(Near(frame.At(33, 105), Color::Green));
    EXPECT_TRUE(IsRed(frame.At(45, 105)));
    EXPECT_TRUE(IsRed(frame.At(12, 112)));
}

// A gauge filled round from twelve o'clock: a quarter shows the top-right quarter only.
TEST_F(RenderSystemTest, RadiallyFilledImagesShowOnlyTheSweptPart) {
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>().referenceResolution = {kWidth, kHeight};
    root.AddComponent<RectTransform>();
    auto& rect = UiObject("Gauge", root).AddComponent<RectTransform>();
    rect.sizeDelta = {80.0f, 80.0f};
    auto& gauge = rect.GetGameObject().AddComponent<Image>();
    gauge.color = Color::Green;
    gauge.type = ImageType::Filled;
    gauge.fillMethod = FillMethod::Radial360;
    gauge.SetFillAmount(0.25f);

    // The gauge spans x 40..120 and y 20..100 around (80, 60).
    const PixelBuffer frame = Frame();
    EXPECT_TRUE(Near(frame.At(100, 80), Color::Green));
    EXPECT_TRUE(Near(frame.At(100, 40), background));
    EXPECT_TRUE(Near(frame.At(60, 40), background));
    EXPECT_TRUE(Near(frame.At(60, 80), background));
}

// Plain shapes on one parent are drawn as one merged mesh: it must follow the parent and
// every change to its shapes.
class MergedPartsTest : public RenderSystemTest {
protected:
    MeshRenderer& Part(GameObject& parent, float x, Color color) {
        GameObject& part = GameObject::Create("Part");
        part.GetTransform().SetParent(&parent.GetTransform(), false);
        part.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        auto& mesh = part.AddComponent<MeshRenderer>();
        mesh.color = color;
        return mesh;
    }

    Pixel At(const PixelBuffer& frame, Vector3 world) const {
        const Vector3 seen = camera.WorldToScreenPoint(world);
        return frame.At(static_cast<int>(seen.x), static_cast<int>(seen.y));
    }

    GameObject& body = GameObject::Create("Body");
    MeshRenderer& left = Part(body, -1.0f, Color::Red);
    MeshRenderer& right = Part(body, 1.0f, Color::Red);
};

TEST_F(MergedPartsTest, FollowTheirParentAndShowEveryChangeToTheirShapes) {
    EXPECT_TRUE(IsRed(At(Frame(), {-1.0f, 0.0f, 0.0f})));

    right.color = Color::Green;
    const PixelBuffer recoloured = Frame();
    EXPECT_TRUE(IsGreen(At(recoloured, {1.0f, 0.0f, -0.5f})));
    EXPECT_TRUE(IsRed(At(recoloured, {-1.0f, 0.0f, -0.5f})));

    left.SetEnabled(false);
    EXPECT_TRUE(Near(At(Frame(), {-1.0f, 0.0f, -0.5f}), background));

    body.GetTransform().SetPosition({0.0f, 1.5f, 0.0f});
    const PixelBuffer moved = Frame();
    EXPECT_TRUE(IsGreen(At(moved, {1.0f, 1.5f, -0.5f})));
    EXPECT_TRUE(Near(At(moved, {1.0f, 0.0f, -0.5f}), background));
}

TEST_F(MergedPartsTest, APartMovingEveryFrameIsDrawnWhereItIsAndAfterItStops) {
    for (int frame = 0; frame <= 6; ++frame) {
        right.GetTransform().SetLocalPosition({1.0f, 0.25f * static_cast<float>(frame), 0.0f});
        const PixelBuffer seen = Frame();
        EXPECT_TRUE(IsRed(At(seen, {1.0f, 0.25f * static_cast<float>(frame), -0.5f}))) << "frame " << frame;
    }
    for (int still = 0; still < 2; ++still) {
        const PixelBuffer seen = Frame();
        EXPECT_TRUE(IsRed(At(seen, {1.0f, 1.5f, -0.5f})));
        EXPECT_TRUE(IsRed(At(seen, {-1.0f, 0.0f, -0.5f})));
        EXPECT_TRUE(Near(At(seen, {1.0f, 0.0f, -0.5f}), background));
    }
}

struct FacingCase {
    PrimitiveType shape;
    Vector3 scale;
    Vector3 eye;
    /// A point inside the shape.
    Vector3 inside{};
};

class RenderFacingTest : public RenderSystemTest, public testing::WithParamInterface<FacingCase> {};

// Faces turned away from the camera are skipped: a shape must still show its near side from
// any direction, turned inside out by a mirroring scale or not, and hide a blue box inside it
// (with its near faces skipped instead, the box would show through).
TEST_P(RenderFacingTest, ShapesShowTheirNearSideFromEverySideMirroredOrNot) {
    const FacingCase& c = GetParam();
    GameObject& shape = GameObject::Create("Shape");
    auto& mesh = shape.AddComponent<MeshRenderer>();
    mesh.shape = c.shape;
    mesh.color = Color::Red;
    shape.GetTransform().SetLocalScale(c.scale);
    GameObject& core = GameObject::Create("Core");
    core.AddComponent<MeshRenderer>().color = Color::Blue;
    core.GetTransform().SetPosition(c.inside);
    core.GetTransform().SetLocalScale(Vector3::One * 0.1f);
    camera.GetTransform().SetPosition(c.inside + c.eye);
    camera.GetTransform().SetRotation(Quaternion::LookRotation(-c.eye, Vector3::Up));
    const PixelBuffer frame = Frame();
    EXPECT_TRUE(IsRed(frame.At(kWidth / 2, kHeight / 2)));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RenderFacingTest,
    testing::Values(FacingCase{PrimitiveType::Box, {1, 1, 1}, {0, 0, -5}},
                    FacingCase{PrimitiveType::Box, {-1, 1, 1}, {0, 0, -5}},
                    FacingCase{PrimitiveType::Box, {1, 1, 1}, {0, 5, 0.1f}},
                    FacingCase{PrimitiveType::Sphere, {1, 1, 1}, {5, 0, 0}},
                    FacingCase{PrimitiveType::Cylinder, {1, 1, 1}, {0, -5, 0.1f}},
                    FacingCase{PrimitiveType::Cylinder, {1, -1, 1}, {0, 5, 0.1f}},
                    FacingCase{PrimitiveType::Cone, {1, -1, 1}, {0, 5, 0.1f}, {0, 0.25f, 0}},
                    FacingCase{PrimitiveType::Cone, {1, 1, 1}, {0, -5, 0.1f}, {0, -0.25f, 0}},
                    FacingCase{PrimitiveType::Capsule, {1, 1, 1}, {-5, 0, 0}},
                    FacingCase{PrimitiveType::Wedge, {1, 1, -1}, {0, 0, -5}, {0, -0.25f, -0.25f}},
                    FacingCase{PrimitiveType::Prism, {1, 1, 1}, {0, 0, 5}, {0, -0.25f, 0}}));

// A button face without a sprite: the corners let the scene through, the edge is the outline's
// colour and the middle the image's own.
TEST_F(RenderSystemTest, RoundedImagesLeaveTheirCornersOutAndDrawTheirOutline) {
    GameObject& root = GameObject::Create("Canvas");
    // Laid out for twice the window: every unit is half a pixel.
    root.AddComponent<Canvas>().referenceResolution = {kWidth * 2.0f, kHeight * 2.0f};
    root.AddComponent<RectTransform>();
    auto& rect = UiObject("Button", root).AddComponent<RectTransform>();
    rect.sizeDelta = {200.0f, 120.0f};
    auto& face = rect.GetGameObject().AddComponent<Image>();
    face.color = Color::Green;
    face.cornerRadius = 40.0f;
    face.outlineWidth = 8.0f;
    face.outlineColor = Color::Blue;

    // The face spans x 30..130 and y 30..90 with corners of 20 pixels and an outline of 4.
    const PixelBuffer frame = Frame();
    EXPECT_TRUE(Near(frame.At(80, 60), Color::Green));
    EXPECT_TRUE(Near(frame.At(31, 60), Color::Blue));
    EXPECT_TRUE(Near(frame.At(80, 88), Color::Blue));
    EXPECT_TRUE(Near(frame.At(36, 60), Color::Green));
    EXPECT_TRUE(Near(frame.At(31, 31), background)) << "the corner is cut off";
    EXPECT_TRUE(Near(frame.At(128, 88), background)) << "the corner is cut off";
}

TEST_F(RenderSystemTest, TextIsDrawnInItsRectInItsColours) {
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>().referenceResolution = {kWidth, kHeight};
    root.AddComponent<RectTransform>();
    auto& rect = UiObject("Label", root).AddComponent<RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.5f};
    rect.sizeDelta = {0.0f, 0.0f};
    auto& label = rect.GetGameObject().AddComponent<Text>();
    label.text = "<b>Жизнь</b> <color=#FFFF00>HP</color>";
    label.fontSize = 30;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = Color::White;
    const PixelBuffer frame = Frame();
    int white = 0;
    int yellow = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Pixel p = frame.At(x, y);
            const bool isWhite = p.r > 200 && p.g > 200 && p.b > 200;
            const bool isYellow = p.r > 200 && p.g > 200 && p.b < 60;
            EXPECT_FALSE((isWhite || isYellow) && y >= kHeight / 2) << x << "," << y;
            white += isWhite ? 1 : 0;
            yellow += isYellow ? 1 : 0;
        }
    }
    EXPECT_GT(white, 50);
    EXPECT_GT(yellow, 20);
}

TEST_F(RenderSystemTest, LinesAreDrawnInTheirColour) {
    auto& line = GameObject::Create("Line").AddComponent<LineRenderer>();
    line.color = Color::Yellow;
    line.SetPositionCount(2);
    line.SetPosition(0, {-10.0f, 0.0f, 0.0f});
    line.SetPosition(1, {10.0f, 0.0f, 0.0f});
    line.SetPosition(2, {0.0f, 0.0f, 0.0f});
    const PixelBuffer frame = Frame();
    int yellow = 0;
    for (int y = kHeight / 2 - 2; y <= kHeight / 2 + 2; ++y) {
        yellow += Near(frame.At(kWidth / 4, y), Color::Yellow) ? 1 : 0;
    }
    EXPECT_GE(yellow, 1);
}

int CountPixels(const PixelBuffer& frame, bool (*wanted)(Pixel)) {
    return static_cast<int>(std::ranges::count_if(frame.pixels, wanted));
}

// A drop flying at the camera (blood off a hit at arm's length) stays a small part of the view;
// a puff of smoke at the same place still fills it, as a player in a cloud is inside it.
TEST_F(RenderSystemTest, DropsNearTheCameraShrinkButPuffsDoNot) {
    struct Case {
        ParticleShape shape;
        int fewestRed;
        int mostRed;
    };
    constexpr int kAll = kWidth * kHeight;
    for (const Case& c :
         {Case{ParticleShape::Drop, 1, kAll / 50}, Case{ParticleShape::Puff, kAll / 2, kAll}}) {
        // Half a metre across, 0.4 m in front of the camera: unshrunk it covers the whole view.
        std::vector<ParticleSprite> sprites{
            {.position = {0.0f, 0.0f, -4.6f}, .size = 0.5f, .color = Color::Red, .shape = c.shape}};
        RenderLists::Current().particles.push_back(&sprites);
        const int red = CountPixels(Frame(), IsRed);
        std::erase(RenderLists::Current().particles, &sprites);
        EXPECT_GE(red, c.fewestRed) << static_cast<int>(c.shape);
        EXPECT_LE(red, c.mostRed) << static_cast<int>(c.shape);
    }
}

// A grey wall lit by the sun gains a warm pool where a point light is near it, and nothing where
// it is beyond its reach; a light switched off or waiting for its flash adds nothing.
TEST_F(RenderSystemTest, PointLightsWarmTheShapesWithinTheirReach) {
    GameObject& wall = GameObject::Create("Wall");
    wall.AddComponent<MeshRenderer>().color = Color{0.4f, 0.4f, 0.4f, 1.0f};
    wall.GetTransform().SetLocalScale({8.0f, 6.0f, 0.2f});
    const PixelBuffer unlit = Frame();
    const Pixel centre = unlit.At(kWidth / 2, kHeight / 2);
    const Pixel edge = unlit.At(4, kHeight / 2);

    GameObject& lamp = GameObject::Create("Lamp");
    lamp.GetTransform().SetPosition({0.0f, 0.0f, -1.0f});
    PointLight& light = lamp.AddComponent<PointLight>();
    light.color = Color{1.0f, 0.6f, 0.2f, 1.0f};
    light.intensity = 1.5f;
    light.range = 2.0f;
    const PixelBuffer lit = Frame();
    EXPECT_GT(lit.At(kWidth / 2, kHeight / 2).r, centre.r + 40);
    EXPECT_GT(lit.At(kWidth / 2, kHeight / 2).r, lit.At(kWidth / 2, kHeight / 2).b + 40);
    EXPECT_NEAR(lit.At(4, kHeight / 2).r, edge.r, 2);

    light.whileEffectPlays = true;
    EXPECT_NEAR(Frame().At(kWidth / 2, kHeight / 2).r, centre.r, 2) << "a flash with no effect playing";
    light.whileEffectPlays = false;
    light.intensity = 0.0f;
    EXPECT_NEAR(Frame().At(kWidth / 2, kHeight / 2).r, centre.r, 2);
}

// Only the few lights nearest the camera light a frame, however many the map has.
TEST_F(RenderSystemTest, OnlyTheNearestPointLightsShine) {
    GameObject& wall = GameObject::Create("Wall");
    wall.AddComponent<MeshRenderer>().color = Color{0.4f, 0.4f, 0.4f, 1.0f};
    wall.GetTransform().SetLocalScale({8.0f, 6.0f, 0.2f});
    const Pixel unlit = Frame().At(kWidth / 2, kHeight / 2);
    // The nearer lights hang above the camera's line of sight, out of reach of the wall; the
    // farther ones just in front of its middle, reaching it.
    for (size_t i = 0; i < SceneRenderer::kMostPointLights + 2; ++i) {
        GameObject& lamp = GameObject::Create("Lamp");
        const bool near = i < SceneRenderer::kMostPointLights;
        lamp.GetTransform().SetPosition(near ? Vector3{static_cast<float>(i) - 1.5f, 2.5f, -2.5f}
                                             : Vector3{0.0f, 0.0f, -1.0f});
        lamp.AddComponent<PointLight>().range = 1.5f;
    }
    EXPECT_NEAR(Frame().At(kWidth / 2, kHeight / 2).r, unlit.r, 2);
}

// Pixels of one row that are neither the background nor the box's red: the edges between them.
int EdgePixels(const PixelBuffer& frame, int y, Color background) {
    int edges = 0;
    for (int x = 0; x < frame.width; ++x) {
        const Pixel p = frame.At(x, y);
        edges += !IsRed(p) && !Near(p, background) ? 1 : 0;
    }
    return edges;
}

TEST_F(RenderSystemTest, AHalfScaleSceneIsStretchedUnderAFullSizeInterface) {
    GameObject& box = GameObject::Create("Box");
    box.AddComponent<MeshRenderer>().color = Color::Red;
    box.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>().referenceResolution = {static_cast<float>(kWidth),
                                                       static_cast<float>(kHeight)};
    root.AddComponent<RectTransform>();
    // A few pixels wide, a third of the way in: a half-size pass would smear its edges.
    auto& line = UiObject("Line", root).AddComponent<RectTransform>();
    line.anchorMin = line.anchorMax = line.pivot = {0.0f, 0.0f};
    line.anchoredPosition = {kWidth / 3.0f, 0.0f};
    line.sizeDelta = {4.0f, 10.0f};
    line.GetGameObject().AddComponent<Image>().color = Color::Blue;

    const PixelBuffer full = Frame();
    renderer->SetRenderScale(RenderScale::Fixed(0.5f));
    const PixelBuffer half = Frame();

    ASSERT_EQ(half.width, kWidth);
    ASSERT_EQ(half.height, kHeight);
    EXPECT_TRUE(IsRed(half.At(kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(Near(half.At(kWidth / 3 + 2, 5), Color::Blue));
    // The interface is drawn after the stretch, pixel for pixel as at full size.
    for (int y = 0; y < 12; ++y) {
        for (int x = kWidth / 3 - 2; x <= kWidth / 3 + 6; ++x) {
            const Pixel a = full.At(x, y);
            const Pixel b = half.At(x, y);
            EXPECT_LE(std::abs(a.b - b.b) + std::abs(a.r - b.r) + std::abs(a.g - b.g), 6) << x << "," << y;
        }
    }
    // The scene's edges come out softened from the smaller picture.
    EXPECT_GT(EdgePixels(half, kHeight / 2, background), EdgePixels(full, kHeight / 2, background));
}

TEST_F(RenderSystemTest, CapturesSaveAsPng) {
    const PixelBuffer frame = Frame();
    const auto file = std::filesystem::temp_directory_path() / "ruckus-render-test.png";
    EXPECT_TRUE(frame.SavePng(file));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);
    EXPECT_FALSE(frame.SavePng("/nonexistent-folder/shot.png"));
}

} // namespace
} // namespace ruckus::test
