/*
 * Builds a full-screen panel that plays the part of an advert and reports how it ended. Play
 * creates the object, stores the length and callback, and has Build lay out the panel. Update then
 * advances the clock, bar and countdown until the time is up, while the button leads to Skip. Both
 * ways meet in End, which takes the callback out of `done` before it removes the panel and
 * reports.
 */
#include "platform/services/LocalAdVideo.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace ruckus {

namespace {

/// Above every canvas of the game.
constexpr int kSortingOrder = 30000;
constexpr float kBarWidth = 800.0f;

RectTransform& Box(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().SetParent(&parent.GetTransform());
    RectTransform& box = object.AddComponent<RectTransform>();
    // Both anchors share one point, so the box keeps the given size instead of stretching with its
    // parent.
    box.anchorMin = box.anchorMax = anchor;
    box.anchoredPosition = position;
    box.sizeDelta = size;
    return box;
}

Text& Label(GameObject& object, const std::string& value, int size) {
    Text& text = object.AddComponent<Text>();
    text.text = value;
    text.fontSize = size;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::White;
    text.SetBold(true);
    return text;
}

} // namespace

LocalAdVideo& LocalAdVideo::Play(std::string_view placement, float seconds,
                                 std::function<void(AdResult)> done) {
    GameObject& root = GameObject::Create("LocalAdVideo");
    Object::DontDestroyOnLoad(root);
    LocalAdVideo& video = root.AddComponent<LocalAdVideo>();
    // Update divides by `seconds`, so zero or negative lengths are raised to 0.1.
    video.seconds = std::max(seconds, 0.1f);
    video.done = std::move(done);
    video.Build(placement);
    Log::Info("ads", "playing a {:.0f} s video of placement {}", video.seconds,
              placement.empty() ? "default" : placement);
    return video;
}

void LocalAdVideo::Build(std::string_view placement) {
    GameObject& root = GetGameObject();
    RectTransform& screen = root.AddComponent<RectTransform>();
    // Anchors in opposite corners with no extra size make the panel cover the whole screen.
    screen.anchorMin = {0.0f, 0.0f};
    screen.anchorMax = {1.0f, 1.0f};
    screen.sizeDelta = {};
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    canvas.matchWidthOrHeight = 1.0f;
    // The backdrop takes every touch, so nothing of the game under it is pressed.
    Image& backdrop = root.AddComponent<Image>();
    backdrop.color = Color(0.08f, 0.07f, 0.16f, 0.97f);
    backdrop.raycastTarget = true;

    const Vector2 centre{0.5f, 0.5f};
    GameObject& title = Box(root, "Title", centre, {0.0f, 150.0f}, {1000.0f, 90.0f}).GetGameObject();
    Label(title, "Advert", 64);
    GameObject& name = Box(root, "Placement", centre, {0.0f, 70.0f}, {1000.0f, 50.0f}).GetGameObject();
    // Only this placement promises a reward; every other name, the empty one included, gets the
    // neutral line.
    Label(name, placement == "rewardedVideo" ? "Watch to the end for your reward" : "A short video", 30);
    GameObject& track = Box(root, "Track", centre, {0.0f, -20.0f}, {kBarWidth, 28.0f}).GetGameObject();
    Image& trackImage = track.AddComponent<Image>();
    trackImage.color = Color(1.0f, 1.0f, 1.0f, 0.2f);
    // Starts with no width. Anchor and pivot both sit at the left middle, so the bar grows to the
    // right from the track's left end as Update widens it.
    RectTransform& bar = Box(track, "Progress", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 28.0f});
    bar.pivot = {0.0f, 0.5f};
    bar.GetGameObject().AddComponent<Image>().color = Color(1.0f, 0.72f, 0.0f, 1.0f);
    progress = Ref<RectTransform>(bar);
    GameObject& counter = Box(root, "Countdown", centre, {0.0f, -90.0f}, {600.0f, 60.0f}).GetGameObject();
    countdown = Ref<Text>(Label(counter, "", 36));

    GameObject& skip =
        Box(root, "SkipButton", {1.0f, 1.0f}, {-130.0f, -60.0f}, {200.0f, 70.0f}).GetGameObject();
    Image& skipImage = skip.AddComponent<Image>();
    skipImage.color = Color(1.0f, 1.0f, 1.0f, 0.9f);
    skipImage.raycastTarget = true;
    Text& skipText = Label(skip, "Skip", 32);
    skipText.color = Color(0.08f, 0.07f, 0.16f, 1.0f);
    skipClick = skip.AddComponent<Button>().onClick.AddListener([this] { Skip(); });
}

void LocalAdVideo::Update() {
    // Unscaled time keeps the video running while the game's own time is slowed or stopped.
    elapsed += Time::UnscaledDeltaTime();
    if (progress) {
        // With 3 seconds and 1.2 elapsed the width is 800 * 0.4 = 320; the cap stops a late last
        // frame from passing the track's end.
        progress->sizeDelta.x = kBarWidth * std::min(elapsed / seconds, 1.0f);
    }
    if (countdown) {
        // Rounded up, so 1.8 seconds left shows "2" and "0" appears only once the time is up. The
        // lower bound keeps a late frame from going negative.
        countdown->text = fmt::format("{:.0f}", std::ceil(std::max(seconds - elapsed, 0.0f)));
    }
    if (elapsed >= seconds) {
        End(AdResult::Finished);
    }
}

void LocalAdVideo::Skip() {
    End(AdResult::Skipped);
}

void LocalAdVideo::End(AdResult result) {
    // `done` is empty once a result has been reported, so a skip and the end of the time in the
    // same frame give one report.
    if (!done) {
        return;
    }
    Log::Info("ads", "the video {}", result == AdResult::Finished ? "played to the end" : "was skipped");
    // Taken first: whatever the result leads to (even a new video) meets a finished one.
    const std::function<void(AdResult)> report = std::move(done);
    // A moved-from function may still hold something, so it is emptied explicitly for the test
    // above and the one in OnDestroy.
    done = nullptr;
    GetGameObject().SetActive(false);
    Destroy(GetGameObject());
    // Last, and through a local copy: the callback may run any game code, and no member is touched
    // after it.
    report(result);
}

void LocalAdVideo::OnDestroy() {
    // Gone before its end: only when the engine goes, when nothing is left to tell.
    if (done) {
        Log::Info("ads", "the video went before its end");
    }
}

} // namespace ruckus
