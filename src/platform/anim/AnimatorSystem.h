#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ruckus {

class Animator;

/// Evaluates the engine's enabled animators in the animation phase of every frame (one per
/// engine: Engine::Local<AnimatorSystem>()).
class AnimatorSystem {
public:
    AnimatorSystem();

    void Add(Animator& animator);
    void Remove(const Animator& animator);

private:
    void EvaluateAll();

    std::vector<Ref<Animator>> animators;
    Subscription hook;
};

} // namespace ruckus
