/*
 * Turns a model by dragging and lets the turn fade after release. Each frame Update reads one
 * pointer, from touch or mouse, and starts a drag only if the press falls in the zone. While
 * dragging, the sideways movement since lastPos becomes rotationVelocity and is applied at once;
 * afterwards the same value keeps turning the model as it shrinks towards zero.
 */
#include "actors/ZoneChickenRotate.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"

namespace ruckus {

namespace {

const ComponentType<ZoneChickenRotate> type{"ZoneChickenRotate",
                                            {Field("rotationZone", &ZoneChickenRotate::rotationZone),
                                             Field("sensitivity", &ZoneChickenRotate::sensitivity),
                                             Field("lerpSpeed", &ZoneChickenRotate::lerpSpeed)}};

} // namespace

ZoneChickenRotate::Pointer ZoneChickenRotate::ReadPointer() {
    if (Input::TouchCount() > 0) {
        const Touch& touch = Input::GetTouch(0);
        return {touch.position, touch.phase == TouchPhase::Began, touch.phase == TouchPhase::Moved,
                touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled};
    }
    // A held button counts as moved even when the mouse rests, so a pause before release sets the
    // velocity to 0 and no spin follows.
    return {Input::MousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
            Input::GetMouseButtonUp(0)};
}

bool ZoneChickenRotate::InZone(Vector2 position) const {
    // Without a zone, or without a screen rectangle for it, no drag can begin.
    const std::optional<Rect> zone = rotationZone ? RectUtil::ScreenRect(*rotationZone) : std::nullopt;
    return zone && zone->Contains(position);
}

void ZoneChickenRotate::Update() {
    const Pointer pointer = ReadPointer();
    if (pointer.pressed && InZone(pointer.position)) {
        isDragging = true;
        // The first movement is measured from the press, so the model does not jump.
        lastPos = pointer.position;
    }
    if (pointer.released) {
        isDragging = false;
    }
    if (isDragging) {
        if (pointer.moved) {
            // At 0.2 a drag of 50 pixels to the right gives 10, applied as -10 degrees about the
            // vertical.
            rotationVelocity = (pointer.position.x - lastPos.x) * sensitivity;
            GetTransform().Rotate({0.0f, -rotationVelocity, 0.0f});
            lastPos = pointer.position;
        }
        return;
    }
    // The velocity is in degrees per frame. At speed 5 and a frame of 0.02 s it loses a tenth: 10
    // becomes 9.
    rotationVelocity = Mathf::Lerp(rotationVelocity, 0.0f, Time::DeltaTime() * lerpSpeed);
    GetTransform().Rotate({0.0f, -rotationVelocity, 0.0f});
}

} // namespace ruckus
