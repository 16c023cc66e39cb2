#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ruckus {

class Animator;

/// Evaluates the engine's enabled animators in the animation phase of every frame.
class AnimatorSystem {
public:
    AnimatorSystem();

    static AnimatorSystem& Current();

    void Add(Animator& animator);
    void Remove(const Animator& animator);

private:
    void EvaluateAll();

    std::vector<Ref<Animator>> animators;
    Subscription hook;
};

} // namespace ruckus
