#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

class GameInputController;
class GameWindow;

/// The desktop's keyboard and mouse beside the touch controls of the match HUD. While the player
/// is in play the window holds the mouse pointer, so the mouse turns the view, the left button
/// fires and the right one aims; the pointer is free (an ordinary pointer that presses the HUD as a
/// finger does) in the pause window, while dead, after the match, or while Left Alt is held.
/// Keys are read by position: WASD (the joystick reads them), Space jump (the character reads it),
/// R reload, G grenade, F smoke or fire grenade, mouse wheel and 1-9 weapons, V view, E use (and
/// get into an offered vehicle, or out of the one the player sits in), Escape pause and back, T or
/// Enter the chat. While a line is typed the keys type it and the pointer is free. In a car the
/// car panel reads the same movement keys as pedals and steering.
class KeyboardMouseControls : public ComponentBase<KeyboardMouseControls> {
public:
    Ref<GameInputController> controls;
    Ref<GameWindow> window;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The player is in play: alive in a running match with nothing in front of the view.
    bool InPlay() const;

private:
    bool ChatKeyPressed() const;
    void HoldPointer();
    void FireAndAim() const;
    void Keys() const;
    void ChooseWeapon() const;
    void Pause() const;
    void ThrowOtherGrenade() const;
    void Use() const;
};

} // namespace ruckus
