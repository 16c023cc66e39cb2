#pragma once

#include <cstddef>

namespace ruckus {

/// Keys by their place on the keyboard (W is the key where a US layout has W, whatever the
/// layout in use), so the movement keys work for Russian and other layouts alike.
enum class KeyCode {
    None,
    Backspace,
    Tab,
    Return,
    Escape, ///< also the Android back button
    Space,
    Delete,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    KeypadEnter,
    KeypadPlus,
    KeypadMinus,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count ///< not a key: the number of key codes
};

inline constexpr size_t kKeyCodeCount = static_cast<size_t>(KeyCode::Count);

} // namespace ruckus
