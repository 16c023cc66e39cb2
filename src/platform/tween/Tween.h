#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenHandle.h"

namespace ruckus {

class Graphic;
class Transform;

/// Animates a value from where it is now to a target over seconds of game time, with the
/// default ease (Ease::OutQuad), in the current engine:
///
///     Tween::Scale(box.GetTransform(), Vector3::One, 0.3f).OnComplete([this] { Opened(); });
///
/// A tween whose target is destroyed ends without calling its completion callback.
class Tween {
public:
    /// World position.
    static TweenHandle Move(Transform& target, Vector3 to, float seconds);
    static TweenHandle MoveLocal(Transform& target, Vector3 to, float seconds);
    static TweenHandle Scale(Transform& target, Vector3 to, float seconds);
    static TweenHandle Colour(Graphic& target, Color to, float seconds);
    /// The graphic's alpha only.
    static TweenHandle Fade(Graphic& target, float alpha, float seconds);
};

} // namespace ruckus
