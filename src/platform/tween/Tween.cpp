/*
 * Builds tweens for transforms and graphics from one template. Each public function passes Animate
 * a getter and a setter; Animate reads the start value and hands the current TweenRunner a step
 * function that interpolates and writes the property.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Graphic.h"

namespace ruckus {

namespace {

/// A tween of one property of target, from its value now to `to`.
template <class T, class V, class Get, class Set>
TweenHandle Animate(T& target, V to, float seconds, Get get, Set set) {
    // The start is read once, at the call, so changes made to the property later do not shift the
    // path.
    const V from = get(target);
    Ref<T> ref(target);
    return TweenRunner::Current().Add(
        [ref, from, to, set](float t) {
            // The target may go before the tween ends, so it is looked up again on each step, and
            // false reports that it is gone.
            T* alive = ref.Get();
            if (alive == nullptr) {
                return false;
            }
            set(*alive, V::Lerp(from, to, t));
            return true;
        },
        seconds);
}

} // namespace

TweenHandle Tween::Move(Transform& target, Vector3 to, float seconds) {
    return Animate(
        target, to, seconds, [](const Transform& t) { return t.Position(); },
        [](Transform& t, Vector3 v) { t.SetPosition(v); });
}

TweenHandle Tween::MoveLocal(Transform& target, Vector3 to, float seconds) {
    return Animate(
        target, to, seconds, [](const Transform& t) { return t.LocalPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
}

TweenHandle Tween::Scale(Transform& target, Vector3 to, float seconds) {
    return Animate(
        target, to, seconds, [](const Transform& t) { return t.LocalScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

TweenHandle Tween::Colour(Graphic& target, Color to, float seconds) {
    return Animate(
        target, to, seconds, [](const Graphic& g) { return g.color; },
        [](Graphic& g, Color c) { g.color = c; });
}

TweenHandle Tween::Fade(Graphic& target, float alpha, float seconds) {
    // The whole colour is written on each step, so a tint set during the fade is overwritten.
    return Colour(target, target.color.WithAlpha(alpha), seconds);
}

} // namespace ruckus
