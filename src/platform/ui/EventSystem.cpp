/*
 * Turns touch and mouse input into presses, releases and clicks on UI objects. Process first fits
 * the canvases to the screen, then sends each event to Press or Release. Press finds a handler by
 * hit testing and remembers it under the pointer id; Release takes that entry back, so the same
 * object hears both ends. Both go through Deliver, which raises the pointer events and, for a
 * click, activates the controls on the object.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <vector>

namespace ruckus {

namespace {

bool IsRaycastTarget(const GameObject& object, Vector2 screen) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    const auto graphics = object.GetComponents<Graphic>();
    // One enabled graphic with raycastTarget set is enough; the hit area is the object's
    // rectangle, not the shape that is drawn.
    const bool catches = std::ranges::any_of(
        graphics, [](const Graphic* graphic) { return graphic->Enabled() && graphic->raycastTarget; });
    return catches && RectUtil::ContainsScreenPoint(*rect, screen);
}

/// The last raycast target in drawing order under the point, in object's tree.
void FindTopmost(GameObject& object, Vector2 screen, GameObject*& topmost) {
    if (!object.ActiveInHierarchy()) {
        // Returning here skips the whole subtree.
        return;
    }
    if (IsRaycastTarget(object, screen)) {
        // Overwritten on each hit. Parents are visited before children and siblings in index
        // order, so the last hit is the one drawn on top.
        topmost = &object;
    }
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        FindTopmost(transform.GetChild(i)->GetGameObject(), screen, topmost);
    }
}

bool HandlesPointers(const GameObject& object) {
    return object.GetComponent<PointerEvents>() != nullptr || object.GetComponent<Button>() != nullptr ||
           object.GetComponent<Toggle>() != nullptr || object.GetComponent<InputField>() != nullptr;
}

template <class Member>
void RaisePointerEvent(const GameObject& object, Member member) {
    for (const PointerEvents* events : object.GetComponents<PointerEvents>()) {
        if (events->IsActiveAndEnabled()) {
            (events->*member).Invoke();
        }
    }
}

void Click(const GameObject& object) {
    RaisePointerEvent(object, &PointerEvents::onClick);
    if (Button* button = object.GetComponent<Button>()) {
        button->Click();
    }
    if (Toggle* toggle = object.GetComponent<Toggle>()) {
        toggle->Click();
    }
    if (InputField* field = object.GetComponent<InputField>()) {
        field->BeginEdit();
    }
}

} // namespace

EventSystem& EventSystem::Current() {
    return Of(Engine::Current());
}

EventSystem& EventSystem::Of(Engine& engine) {
    EventSystem& system = engine.Local<EventSystem>();
    // The engine pointer is null only on the first call for an engine, so the phase hook is added
    // once however many canvases wake.
    if (system.engine == nullptr) {
        system.engine = &engine;
        system.uiPhase = engine.AddPhaseHook(FramePhase::UI, [&system] { system.Process(); });
    }
    return system;
}

void EventSystem::Process() {
    // Must precede the hit tests, which depend on each canvas's scale for this frame's screen.
    FitCanvasesToScreen();
    if (Input::IsMobile()) {
        for (const Touch& touch : Input::Touches()) {
            if (touch.phase == TouchPhase::Began) {
                Press(touch.fingerId, touch.position);
            } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
                // A cancelled touch still raises the release, so a held control lets go, but it
                // cannot click.
                Release(touch.fingerId, touch.position, touch.phase == TouchPhase::Ended);
            }
        }
        return;
    }
    // A locked pointer is held by the window for the game's view and presses nothing.
    if (Cursor::Locked()) {
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        Press(kMousePointerId, Input::MousePosition());
    }
    if (Input::GetMouseButtonUp(0)) {
        Release(kMousePointerId, Input::MousePosition(), true);
    }
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    const auto found = pressed.find(pointerId);
    // An entry alone is not enough: a press that hit no handler is stored with an empty reference
    // and counts as not over the UI.
    return found != pressed.end() && found->second;
}

GameObject* EventSystem::HandlerAt(Vector2 screen) {
    GameObject* topmost = nullptr;
    for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
        // The same topmost variable passes through the canvases from lowest to highest, so a hit
        // in a later canvas replaces an earlier one.
        FindTopmost(canvas->GetGameObject(), screen, topmost);
    }
    // Climbs from the topmost hit to the first object that handles pointers, so a press on a
    // button's label reaches the button. If no ancestor handles it, the press ends here and does
    // not fall through to what lies beneath.
    for (Transform* t = topmost != nullptr ? &topmost->GetTransform() : nullptr; t != nullptr;
         t = t->Parent()) {
        if (HandlesPointers(t->GetGameObject())) {
            return &t->GetGameObject();
        }
    }
    return nullptr;
}

void EventSystem::Press(int pointerId, Vector2 screen) {
    // A press anywhere ends the text edit first, so a button pressed right after typing sees the
    // typed text already submitted.
    InputField::FinishEditing();
    GameObject* handler = HandlerAt(screen);
    // Stored before delivery, so a pointer-down listener that asks IsPointerOverUI about this
    // pointer already gets true.
    pressed[pointerId] = Ref<GameObject>(handler);
    if (handler != nullptr) {
        Deliver(*handler, {pointerId, screen}, true, false);
    }
}

void EventSystem::Release(int pointerId, Vector2 screen, bool click) {
    const auto found = pressed.find(pointerId);
    if (found == pressed.end()) {
        return;
    }
    // Copied out because the entry is erased before listeners run; during the release the pointer
    // no longer counts as held.
    const Ref<GameObject> handler = found->second;
    pressed.erase(found);
    if (handler) {
        // The second hit test runs before the release event is raised, so whatever a release
        // listener moves or hides cannot change which object was under the pointer.
        Deliver(*handler, {pointerId, screen}, false, click && HandlerAt(screen) == handler.Get());
    }
}

void EventSystem::Deliver(GameObject& handler, PointerData pointer, bool press, bool click) {
    // Set only while listeners run and reset at the end, so RoutedPointer is empty between
    // deliveries.
    routed = pointer;
    const Ref<GameObject> alive(handler);
    RaisePointerEvent(handler, press ? &PointerEvents::onPointerDown : &PointerEvents::onPointerUp);
    // A release handler may have destroyed or hidden the control.
    if (click && alive && alive->ActiveInHierarchy()) {
        Click(handler);
    }
    routed.reset();
}

void EventSystem::FitCanvasesToScreen() {
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
        canvas->screenSize = screen;
    }
}

} // namespace ruckus
