#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

class CharacterMotor;

/// The character's body as the others see it: the drawn shapes below this object. Every copy shows
/// it while the character lives and for the death pose after; the person's own character hides it
/// while they look through its eyes, so the first-person view is never blocked by its own head,
/// and shows it again in the seat of a car, which the chase camera sees from behind.
class CharacterLook : public ComponentBase<CharacterLook> {
public:
    Ref<CharacterMotor> character;
    /// Seconds the body lies in its death pose before it goes.
    float deadBodySeconds = 2.5f;

    void LateUpdate() override;

private:
    bool ShouldShow();
    /// A part below a camera below this object: what that camera shows in front of itself.
    bool SeenThroughCamera(const Transform& part) const;
    void Show(bool show);

    bool shown = true;
    bool applied = false;
    float deadFor = 0.0f;
};

} // namespace ruckus
