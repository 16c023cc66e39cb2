/*
 * Measures the frame rate and shows it beside the network ping on a canvas it builds itself. Awake
 * registers the counter and makes the labels, Start decides whether it stays enabled, and each
 * Update adds a frame to the running interval and rewrites both texts. The labels live on a child
 * object, so OnEnable and OnDisable carry the component's state over to it.
 */
#include "localization/FPSLogger.h"

#include "economy/StorageController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Color.h"
#include "platform/net/Network.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace ruckus {

namespace {

struct FPSLoggerStatics {
    Ref<FPSLogger> instance;
};

const ComponentType<FPSLogger> type{"FPSLogger", {Field("FpsUpdateInterval", &FPSLogger::FpsUpdateInterval)}};

constexpr Vector2 kLabelSize{140.0f, 36.0f};
/// The two labels sit side by side at the bottom, left of the middle: clear of the health bars,
/// the joystick, the gun and the fire buttons.
constexpr float kFpsRight = -230.0f;
// Right edges, measured from the middle of the screen: the boxes span -370 to -230 and -220 to
// -80, which leaves 10 units between them.
constexpr float kPingRight = -80.0f;
constexpr float kBottom = 8.0f;
constexpr int kFontSize = 24;
/// Above the match HUD and the menus.
constexpr int kSortingOrder = 1000;

const Color kGood{0.2f, 0.9f, 0.2f};
const Color kFair{1.0f, 0.9f, 0.1f};
const Color kBad{1.0f, 0.2f, 0.2f};

Color FpsColor(int fps) {
    // The limits belong to the better colour: 60 is good, 59 and 30 are fair, 29 is bad.
    return fps >= 60 ? kGood : fps >= 30 ? kFair : kBad;
}

Color PingColor(int milliseconds) {
    // Lower is better here: 120 is good, 121 and 180 are fair, 181 is bad.
    return milliseconds <= 120 ? kGood : milliseconds <= 180 ? kFair : kBad;
}

} // namespace

FPSLogger& FPSLogger::Create(bool shown) {
    GameObject& object = GameObject::Create("FPSLogger");
    Object::DontDestroyOnLoad(object);
    FPSLogger& counter = object.AddComponent<FPSLogger>();
    // Set only after AddComponent has returned, so Start reads it and Awake must not rely on it.
    counter.shownFromStart = shown;
    return counter;
}

FPSLogger* FPSLogger::instance() {
    return EngineLocal<FPSLoggerStatics>().instance.Get();
}

void FPSLogger::OnDestroy() {
    auto& statics = EngineLocal<FPSLoggerStatics>();
    // Clears the registration only if it is still this counter's, so a later counter keeps its
    // own.
    if (statics.instance.Get() == this) {
        statics.instance = {};
    }
}

void FPSLogger::Awake() {
    EngineLocal<FPSLoggerStatics>().instance = Ref<FPSLogger>(this);
    GameObject& root = GameObject::Create("FPSLoggerCanvas");
    // As a child of the counter's object the canvas survives scene loads along with it.
    root.GetTransform().SetParent(&GetTransform());
    RectTransform& screen = root.AddComponent<RectTransform>();
    screen.anchorMin = {0.0f, 0.0f};
    screen.anchorMax = {1.0f, 1.0f};
    // With the anchors in opposite corners, a zero size difference makes the rectangle fill its
    // parent.
    screen.sizeDelta = {};
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    labels = Ref<GameObject>(root);
    fpsLabel = Ref<Text>(AddLabel("Fps", kFpsRight));
    pingLabel = Ref<Text>(AddLabel("Ping", kPingRight));
}

Text& FPSLogger::AddLabel(const char* name, float right) {
    GameObject& background = GameObject::Create(name);
    background.GetTransform().SetParent(&labels->GetTransform());
    RectTransform& box = background.AddComponent<RectTransform>();
    box.anchorMin = box.anchorMax = {0.5f, 0.0f};
    // The pivot is the bottom right corner, so the position given is the box's right edge and the
    // box extends left from it.
    box.pivot = {1.0f, 0.0f};
    box.anchoredPosition = {right, kBottom};
    box.sizeDelta = kLabelSize;
    background.AddComponent<Image>().color = Color(0.0f, 0.0f, 0.0f, 0.5f);
    GameObject& label = GameObject::Create("Label");
    label.GetTransform().SetParent(&background.GetTransform());
    RectTransform& inset = label.AddComponent<RectTransform>();
    inset.anchorMin = {0.0f, 0.0f};
    inset.anchorMax = {1.0f, 1.0f};
    // The text stands 15 pixels in from the left edge of its box.
    inset.anchoredPosition = {7.5f, 0.0f};
    // The text is 140 - 15 = 125 wide; moved 7.5 to the right, it ends flush with the box's right
    // edge.
    inset.sizeDelta = {-15.0f, 0.0f};
    Text& text = label.AddComponent<Text>();
    text.fontSize = kFontSize;
    text.alignment = TextAnchor::MiddleLeft;
    text.SetBold(true);
    return text;
}

void FPSLogger::Start() {
    const StorageController* storage = StorageController::instance();
    timeLeft = FpsUpdateInterval;
    SetEnabled(shownFromStart || (storage != nullptr && storage->isDevelopmentBuild));
}

void FPSLogger::OnEnable() {
    // The labels do not exist until Awake has made them.
    if (labels) {
        labels->SetActive(true);
    }
}

void FPSLogger::OnDisable() {
    if (labels) {
        labels->SetActive(false);
    }
}

void FPSLogger::Update() {
    Count();
    Show();
}

void FPSLogger::Count() {
    const float frameTime = Time::UnscaledDeltaTime();
    // A frame without measurable time would divide by zero below, so it is not counted.
    if (frameTime <= 0.0f) {
        return;
    }
    accum += Time::TimeScale() / frameTime;
    ++frames;
    timeLeft -= frameTime;
    if (timeLeft <= 0.0f) {
        // The mean of the per-frame rates, cut to a whole number: at time scale 1, frames of 0.01
        // s and 0.02 s add 100 and 50 and give 75.
        currentFPS = static_cast<int>(accum / static_cast<float>(frames));
        timeLeft = FpsUpdateInterval;
        accum = 0.0f;
        frames = 0;
    }
}

// The ping is read anew on each call, while the rate holds its value until an interval ends; it
// reads 0 during the first.
void FPSLogger::Show() const {
    if (fpsLabel) {
        fpsLabel->text = fmt::format("FPS: {}", currentFPS);
        fpsLabel->color = FpsColor(currentFPS);
    }
    if (pingLabel) {
        const int ping = Network::Ping();
        pingLabel->text = fmt::format("Ping: {}", ping);
        pingLabel->color = PingColor(ping);
    }
}

} // namespace ruckus
