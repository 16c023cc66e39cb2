#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

class CharacterMotor;

/// The character's body as the others see it: the drawn shapes below this object. Every copy shows
/// it while the character lives; the person's own character hides it while they look through
/// its eyes, so the first-person view is never blocked by its own head.
class CharacterLook : public ComponentBase<CharacterLook> {
public:
    Ref<CharacterMotor> character;

    void LateUpdate() override;

private:
    bool ShouldShow() const;
    void Show(bool show);

    bool shown = true;
    bool applied = false;
};

} // namespace ruckus
