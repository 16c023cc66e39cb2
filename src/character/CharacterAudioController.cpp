/*
 * Turns two game events into one-shot sounds. Awake subscribes to this character's own
 * PlayerCrashed and to the shared PlayerMakeKill event; both handlers end in PlayOnce, and
 * OnDestroy gives both subscriptions up. Without a CharacterMotor on the same object nothing is
 * subscribed, and sounds then come only from direct calls of the two Play methods.
 */
#include "character/CharacterAudioController.h"

#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentType.h"

namespace ruckus {

namespace {

using Voice = CharacterAudioController;

const ComponentType<Voice> type{"CharacterAudioController",
                                {Field("audioSource", &Voice::audioSource),
                                 Field("makeKillSound", &Voice::makeKillSound),
                                 Field("deathSound", &Voice::deathSound)},
                                {Method("PlayMakeKillSound", &Voice::PlayMakeKillSound),
                                 Method("PlayDeathSound", &Voice::PlayDeathSound)}};

} // namespace

void CharacterAudioController::Awake() {
    CharacterMotor* character = GetComponent<CharacterMotor>();
    if (character == nullptr) {
        return;
    }
    died = character->PlayerCrashed.Add([this](CharacterMotor&) { PlayDeathSound(); });
    // The kill notification is the local player's own; only its character answers it.
    madeKill = GameController::PlayerMakeKill().Add([this, motor = Ref<CharacterMotor>(character)] {
        // The reference is tested first, since an empty one could equal a missing local player and
        // pass the comparison.
        if (motor && motor == GameController::LocalPlayer()) {
            PlayMakeKillSound();
        }
    });
}

void CharacterAudioController::OnDestroy() {
    // Both handlers capture this, so the subscriptions must not outlive the component.
    died = {};
    madeKill = {};
}

void CharacterAudioController::PlayMakeKillSound() {
    PlayOnce(makeKillSound);
}

void CharacterAudioController::PlayDeathSound() {
    PlayOnce(deathSound);
}

void CharacterAudioController::PlayOnce(const std::shared_ptr<const AudioClip>& clip) {
    if (audioSource && clip) {
        audioSource->PlayOneShot(clip);
    }
}

} // namespace ruckus
