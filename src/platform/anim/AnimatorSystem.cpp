/*
 * Keeps the list of registered animators and evaluates them from an animation phase hook with the
 * frame's delta time. References that have died or animators that are inactive are passed over.
 */
#include "platform/anim/AnimatorSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/FramePhase.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace ruckus {

AnimatorSystem::AnimatorSystem()
    : hook(Engine::Current().AddPhaseHook(FramePhase::Animation, [this] { EvaluateAll(); })) {}

void AnimatorSystem::Add(Animator& animator) {
    animators.emplace_back(animator);
}

// Also drops references whose animator is already gone, so dead entries are cleared out whenever
// one is removed.
void AnimatorSystem::Remove(const Animator& animator) {
    std::erase_if(animators, [&animator](const Ref<Animator>& ref) {
        return ref.Get() == nullptr || ref.Get() == &animator;
    });
}

void AnimatorSystem::EvaluateAll() {
    // A copy: animation events may enable or disable animators.
    const std::vector<Ref<Animator>> evaluated = animators;
    const float deltaTime = Time::DeltaTime();
    for (const Ref<Animator>& animator : evaluated) {
        if (animator && animator->IsActiveAndEnabled()) {
            animator->Evaluate(deltaTime);
        }
    }
}

} // namespace ruckus
