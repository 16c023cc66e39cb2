#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

#include <map>
#include <optional>

namespace ruckus {

class Engine;
class GameObject;

/// Routes the pointers of one engine to the UI, in the UI phase of every frame: on touch devices
/// every finger, on desktop the left mouse button. A press goes to the topmost raycast target
/// under the pointer (highest canvas sorting order, then drawing order) and from there to the
/// nearest object at or above it that handles pointers (PointerEvents, Button, Toggle,
/// InputField); the release goes back to that object, and a release over it clicks buttons and
/// toggles and starts editing a text field. Any press first ends a running text edit.
/// Canvases connect their engine's router when they wake.
class EventSystem {
public:
    /// The pointer whose press or release is being routed.
    struct PointerData {
        int pointerId = 0;
        /// Screen pixels, bottom-left origin.
        Vector2 position;
    };

    /// The pointer id of the left mouse button; fingers use their finger ids.
    static constexpr int kMousePointerId = -1;

    static EventSystem& Current();
    static EventSystem& Of(Engine& engine);

    /// Routes this frame's presses and releases now; the UI phase calls it.
    void Process();
    /// Whether the pointer is holding a press that the UI took.
    bool IsPointerOverUI(int pointerId) const;
    /// While a press or release is being routed, its pointer: a control that tracks a finger
    /// takes this one rather than guessing among the fingers that touched down this frame.
    const std::optional<PointerData>& RoutedPointer() const { return routed; }
    /// The object that handles a press at the screen point, or none.
    static GameObject* HandlerAt(Vector2 screen);

private:
    void Press(int pointerId, Vector2 screen);
    void Release(int pointerId, Vector2 screen, bool click);
    void Deliver(GameObject& handler, PointerData pointer, bool press, bool click);
    static void FitCanvasesToScreen();

    Engine* engine = nullptr;
    Subscription uiPhase;
    /// The object each held pointer pressed.
    std::map<int, Ref<GameObject>> pressed;
    std::optional<PointerData> routed;
};

} // namespace ruckus
