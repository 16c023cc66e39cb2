/*
 * Scales canvas units to the screen and keeps a per-engine list of enabled canvases, which
 * OnEnable and OnDisable maintain. RootsInDrawOrder filters and sorts a copy of that list, and
 * both drawing order and touch routing rest on the result. ScaleFactor and Size derive from
 * screenSize on each call, so a new screen size takes effect at once.
 */
#include "platform/ui/Canvas.h"

#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ruckus {

namespace {

const ComponentType<Canvas> type{"Canvas",
                                 {Field("referenceResolution", &Canvas::referenceResolution),
                                  Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight),
                                  Field("sortingOrder", &Canvas::sortingOrder)}};

bool Positive(Vector2 size) {
    return size.x > 0.0f && size.y > 0.0f;
}

struct CanvasStatics {
    std::vector<Canvas*> enabled;
};

std::vector<Canvas*>& EnabledCanvases() {
    return EngineLocal<CanvasStatics>().enabled;
}

bool InsideAnotherCanvas(const Canvas& canvas) {
    // Starts at the parent, so a canvas does not count as being inside itself.
    for (const Transform* t = canvas.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<Canvas>() != nullptr) {
            return true;
        }
    }
    return false;
}

/// Where the canvas stands in the scene's listing: its root's place among the loaded roots, then
/// the sibling index of each object down to it.
std::vector<int> TreePlace(const Canvas& canvas, const std::vector<GameObject*>& roots) {
    std::vector<int> place;
    const Transform* t = &canvas.GetTransform();
    for (; t->Parent() != nullptr; t = t->Parent()) {
        place.push_back(t->GetSiblingIndex());
    }
    const auto root = std::find(roots.begin(), roots.end(), &t->GetGameObject());
    // A root that is not in the list gets the list's size as its index and so sorts after the
    // loaded ones.
    place.push_back(static_cast<int>(root - roots.begin()));
    // The walk went from the canvas up to its root; reversing puts the root first, so the vectors
    // compare like paths: {0, 3} comes before {1}.
    std::reverse(place.begin(), place.end());
    return place;
}

} // namespace

float Canvas::ScaleFactor() const {
    // Guards the divisions and logarithms below, which need sizes above zero.
    if (!Positive(referenceResolution) || !Positive(screenSize)) {
        return 1.0f;
    }
    // Blending logarithms treats doubling and halving alike. With a 1280x720 reference on a
    // 2560x720 screen the scales are 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
    const float widthScale = std::log2(screenSize.x / referenceResolution.x);
    const float heightScale = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(Mathf::Lerp(widthScale, heightScale, matchWidthOrHeight));
}

Vector2 Canvas::Size() const {
    const float scale = ScaleFactor();
    return {screenSize.x / scale, screenSize.y / scale};
}

void Canvas::Awake() {
    EventSystem::Current();
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
    std::vector<Canvas*> canvases = EnabledCanvases();
    std::erase_if(canvases,
                  [](const Canvas* c) { return !c->IsActiveAndEnabled() || InsideAnotherCanvas(*c); });
    const std::vector<GameObject*> roots = detail::LoadedRoots();
    std::vector<std::pair<std::vector<int>, Canvas*>> placed;
    placed.reserve(canvases.size());
    for (Canvas* canvas : canvases) {
        placed.emplace_back(TreePlace(*canvas, roots), canvas);
    }
    std::ranges::sort(placed, [](const auto& a, const auto& b) {
        return a.second->sortingOrder != b.second->sortingOrder
                   ? a.second->sortingOrder < b.second->sortingOrder
                   : a.first < b.first;
    });
    canvases.clear();
    for (const auto& [place, canvas] : placed) {
        canvases.push_back(canvas);
    }
    return canvases;
}

void Canvas::OnValidate() {
    matchWidthOrHeight = Mathf::Clamp01(matchWidthOrHeight);
    // Until a real screen size is written again, the scale is 1 for a positive reference
    // resolution.
    screenSize = referenceResolution;
}

} // namespace ruckus
