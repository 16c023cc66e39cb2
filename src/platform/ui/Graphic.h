#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace ruckus {

/// Base of the UI components that draw: a colour (tint and alpha) and whether touches on it
/// count (`raycastTarget`).
class Graphic : public Component {
public:
    Color color = Color::White;
    bool raycastTarget = true;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

} // namespace ruckus
