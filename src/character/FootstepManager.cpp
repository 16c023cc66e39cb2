/*
 * Turns held movement keys into alternating foot sounds through a single countdown. Update asks
 * Stepping each frame: while the answer is no, the timer is held at its idle value, and while it
 * is yes, the timer runs down and PlayStep sounds each time it reaches zero. Start fills in the
 * player and the audio source when they are not set, and without a player Stepping stays false.
 */
#include "character/FootstepManager.h"

#include "character/CharacterMotor.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentType.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"

#include <cmath>

namespace ruckus {

namespace {

constexpr float kMinimumInput = 0.1f;
// Air time below this still counts as walking, so leaving the ground briefly over a bump does not
// reset the rhythm.
constexpr float kMaximumAirTime = 0.15f;
constexpr float kIdleTimer = 0.1f;

const ComponentType<FootstepManager> type{"FootstepManager",
                                          {Field("audioSource", &FootstepManager::audioSource),
                                           Field("leftFootSounds", &FootstepManager::leftFootSounds),
                                           Field("rightFootSounds", &FootstepManager::rightFootSounds),
                                           Field("walkInterval", &FootstepManager::walkInterval),
                                           Field("runInterval", &FootstepManager::runInterval),
                                           Field("leftVolume", &FootstepManager::leftVolume),
                                           Field("rightVolume", &FootstepManager::rightVolume)}};

} // namespace

void FootstepManager::Start() {
    if (!player) {
        player = GetComponentInParent<CharacterMotor>();
    }
    if (!audioSource) {
        AudioSource* own = GetComponent<AudioSource>();
        if (own == nullptr) {
            own = &GetGameObject().AddComponent<AudioSource>();
        }
        // Applies just to a source found or added here; one that was already assigned keeps its
        // own settings.
        own->spatialBlend = 1.0f;
        own->playOnAwake = false;
        audioSource = own;
    }
}

bool FootstepManager::Stepping() const {
    if (!player || !player->IsLocalPlayer() || !player->IsAlive()) {
        return false;
    }
    const float horizontal = Input::GetAxis("Horizontal");
    const float vertical = Input::GetAxis("Vertical");
    // The length of both axes together is tested: 0.08 on each gives about 0.113 and counts,
    // though neither passes 0.1 alone.
    return std::hypot(horizontal, vertical) > kMinimumInput && player->timeInAir < kMaximumAirTime;
}

void FootstepManager::Update() {
    if (!Stepping()) {
        // Rearmed on every idle frame, so the first step sounds about 0.1 s after movement begins
        // and a shorter tap of the keys stays silent.
        stepTimer = kIdleTimer;
        return;
    }
    stepTimer -= Time::DeltaTime();
    if (stepTimer <= 0.0f) {
        PlayStep();
        // Shift is read when a step falls due, so pressing it between steps changes the gap after
        // the next step, not the one already running.
        stepTimer = Input::GetKey(KeyCode::LeftShift) ? runInterval : walkInterval;
    }
}

void FootstepManager::PlayStep() {
    const auto& clips = isLeftStep ? leftFootSounds : rightFootSounds;
    const float volume = isLeftStep ? leftVolume : rightVolume;
    // Flipped before the early return, so the feet keep their turns even when one of them has no
    // clips.
    isLeftStep = !isLeftStep;
    if (!audioSource || clips.empty()) {
        return;
    }
    audioSource->pitch = Random::Range(0.92f, 1.08f);
    audioSource->PlayOneShot(clips[Random::Range(0, static_cast<int>(clips.size()))], volume);
}

} // namespace ruckus
