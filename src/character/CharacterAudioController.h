#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <memory>

namespace ruckus {

class AudioClip;
class AudioSource;
class CharacterMotor;

/// The character's voice: a cluck of triumph when the local player makes a kill, a squawk when
/// the character dies (on every client).
class CharacterAudioController : public ComponentBase<CharacterAudioController> {
public:
    Ref<AudioSource> audioSource;
    std::shared_ptr<const AudioClip> makeKillSound;
    std::shared_ptr<const AudioClip> deathSound;

    void Awake() override;
    void OnDestroy() override;

    void PlayMakeKillSound();
    void PlayDeathSound();

private:
    void PlayOnce(const std::shared_ptr<const AudioClip>& clip);

    Subscription died;
    Subscription madeKill;
};

} // namespace ruckus
