#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace ruckus {

class AudioClip;
class AudioSource;
class CharacterMotor;

/// Steps at the keyboard: while the movement keys are held and the character is on the ground, a
/// step sounds every walkInterval seconds (runInterval with left Shift held), the feet taking
/// turns. It reads the person's keys, so it steps only for the person's own character.
class FootstepManager : public ComponentBase<FootstepManager> {
public:
    Ref<AudioSource> audioSource;
    std::vector<std::shared_ptr<const AudioClip>> leftFootSounds;
    std::vector<std::shared_ptr<const AudioClip>> rightFootSounds;
    /// Seconds between steps.
    float walkInterval = 0.5f;
    float runInterval = 0.35f;
    /// Volume scales of each foot's steps.
    float leftVolume = 0.4f;
    float rightVolume = 0.75f;
    Ref<CharacterMotor> player;
    float stepTimer = 0.0f;
    bool isLeftStep = true;

    void Start() override;
    void Update() override;

    /// Plays the next foot's step.
    void PlayStep();

private:
    bool Stepping() const;
};

} // namespace ruckus
