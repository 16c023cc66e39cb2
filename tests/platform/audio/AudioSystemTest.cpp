/*
 * Checks how the stored sound setting, the choice of listener and the playing sources reach the
 * audio output. The setting and listener tests read back the system's state and the device's
 * master volume and paused flag, which outlive a single engine. The AudioDeviceTest cases first
 * open a real output on SDL's dummy driver and are skipped when that fails. There a source gets
 * its voice in the frame after Play, not in Play itself, so a frame must run before a voice, its
 * volume or the sounding count is looked at.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/services/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace ruckus::test {
namespace {

using AudioSystemTest = AudioScene;

TEST_F(AudioSystemTest, TheSoundSettingPausesAndMutesEverythingAndIsStored) {
    AudioSystem& audio = AudioSystem::Current();
    EXPECT_TRUE(audio.SoundEnabled()) << "no setting means sound on";
    AudioSource& source = Source("Long");
    // A looping sound has no end, so IsPlaying below cannot turn false merely because the clip ran
    // out.
    source.loop = true;
    source.Play();

    audio.SetSoundEnabled(false);
    // The fallback of -1 is neither stored value, so a key that was never written fails here
    // instead of reading as off.
    EXPECT_EQ(Settings::GetInt(AudioSystem::kSoundEnabledKey, -1), 0);
    EXPECT_FLOAT_EQ(AudioDevice::MasterVolume(), 0.0f);
    EXPECT_TRUE(AudioDevice::Paused());
    EXPECT_TRUE(source.IsPlaying()) << "game logic sees the sound it asked for, heard or not";

    audio.SetSoundEnabled(true);
    EXPECT_EQ(Settings::GetInt(AudioSystem::kSoundEnabledKey, -1), 1);
    EXPECT_FLOAT_EQ(AudioDevice::MasterVolume(), 1.0f);
    EXPECT_FALSE(AudioDevice::Paused());
}

TEST(AudioSettingTest, AnEngineStartsWithTheStoredSoundSetting) {
    struct Row {
        std::optional<int> stored;
        bool on;
    };
    // The value is written before the pass first asks for the audio system, so the answer comes
    // from the store and not from a SetSoundEnabled call. Only 1 counts as on: a stored 2 is off,
    // while nothing stored is on.
    for (const Row row : {Row{std::nullopt, true}, Row{1, true}, Row{0, false}, Row{2, false}}) {
        Engine engine({.name = "setting"});
        EngineScope scope(engine);
        if (row.stored) {
            Settings::SetInt(AudioSystem::kSoundEnabledKey, *row.stored);
        }
        EXPECT_EQ(AudioSystem::Current().SoundEnabled(), row.on) << "stored " << row.stored.value_or(-1);
        EXPECT_EQ(AudioDevice::Paused(), !row.on);
    }
    // The last row leaves the device paused, and that state survives the engine, so it is put back
    // for tests that run later in the process.
    AudioDevice::SetMasterVolume(1.0f);
    AudioDevice::SetPaused(false);
}

TEST_F(AudioSystemTest, TheLastEnabledListenerHears) {
    GameObject& first = GameObject::Create("First");
    const AudioListener& firstEars = first.AddComponent<AudioListener>();
    GameObject& second = GameObject::Create("Second");
    const AudioListener& secondEars = second.AddComponent<AudioListener>();
    EXPECT_EQ(AudioSystem::Current().Listener(), &secondEars);
    // Switching the newer listener's object off is enough to hand hearing back to the older one;
    // no component is removed.
    second.SetActive(false);
    EXPECT_EQ(AudioSystem::Current().Listener(), &firstEars);
    // The frame lets the destruction take effect. Second still exists but is inactive, so nobody
    // is left to fall back on and the result is null.
    Object::Destroy(first);
    Frames(1);
    EXPECT_EQ(AudioSystem::Current().Listener(), nullptr);
}

/// With the dummy sound driver, which plays to nowhere, as on a machine without sound hardware.
class AudioDeviceTest : public AudioScene {
protected:
    void SetUp() override {
        // SDL picks its driver when audio starts, so the variable has to be set before Open. The 1
        // replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!AudioDevice::Open()) {
            GTEST_SKIP() << "no sound output could be opened in this process";
        }
    }
};

TEST_F(AudioDeviceTest, TheOutputFollowsPlayStopAndDestruction) {
    AudioSource& source = Source("Long");
    source.loop = true;
    source.Play();
    EXPECT_FALSE(source.Voice()) << "heard from the end of the frame, where the source is by then";
    Frames(1);
    // Kept in a local so that the device can still be asked about this same voice after the source
    // has stopped.
    const AudioDevice::Voice voice = source.Voice();
    ASSERT_TRUE(voice);
    EXPECT_TRUE(AudioDevice::IsSounding(voice));
    source.Stop();
    EXPECT_FALSE(AudioDevice::IsSounding(voice));

    source.Play();
    Frames(1);
    const AudioDevice::Voice again = source.Voice();
    EXPECT_TRUE(AudioDevice::IsSounding(again));
    // No Stop here: the loop would go on for good, so silence can only come from the destruction.
    Object::Destroy(source.GetGameObject());
    Frames(1);
    EXPECT_FALSE(AudioDevice::IsSounding(again));
}

TEST_F(AudioDeviceTest, A3DSourceFadesWithTheListenersDistanceEveryFrame) {
    GameObject& camera = GameObject::Create("Camera");
    camera.AddComponent<AudioListener>();
    AudioSource& source = Source("Long", Vector3{0, 0, 31});
    source.loop = true;
    source.volume = 0.8f;
    source.spatialBlend = 1.0f;
    source.maxDistance = 61.0f;
    source.Play();
    Frames(1);
    const AudioDevice::Voice voice = source.Voice();
    // The expected numbers count the fade from distance 1: (61 - 31) / 60 leaves half of 0.8. At
    // distance 11, 10 of the 60 units are used up, and the listener at -70 is then 81 away, past
    // the maximum of 61.
    EXPECT_NEAR(AudioDevice::Volume(voice), 0.4f, 1.0f / 128) << "half way to the max distance";
    source.GetTransform().SetPosition(Vector3{0, 0, 11});
    Frames(1);
    EXPECT_NEAR(AudioDevice::Volume(voice), 0.8f * (1.0f - 10.0f / 60.0f), 1.0f / 128);
    camera.GetTransform().SetPosition(Vector3{0, 0, -70});
    Frames(1);
    EXPECT_NEAR(AudioDevice::Volume(voice), 0.0f, 1.0f / 128) << "the listener walked out of range";
}

TEST_F(AudioDeviceTest, TheSourcesVolumeReachesTheOutputAndSoundOffHoldsNewSounds) {
    AudioSource& source = Source("Long");
    source.loop = true;
    source.volume = 0.5f;
    source.Play();
    Frames(1);
    EXPECT_NEAR(AudioDevice::Volume(source.Voice()), 0.5f, 1.0f / 128);
    AudioSystem::Current().SetSoundEnabled(false);
    // Play with sound off must still lead to a voice; it is the whole device that is paused, not
    // the new sound that is dropped.
    source.Play();
    Frames(1);
    EXPECT_TRUE(AudioDevice::Paused());
    EXPECT_TRUE(AudioDevice::IsSounding(source.Voice())) << "held, paused, until sound is on again";
    AudioSystem::Current().SetSoundEnabled(true);
    EXPECT_FALSE(AudioDevice::Paused());
}

TEST_F(AudioDeviceTest, ASourceSwitchedOnAndOffWithinAFrameIsNeverHeard) {
    // Voices from elsewhere may still be sounding, so the count is compared with this start and
    // not with zero.
    const int before = AudioDevice::SoundingCount();
    AudioSource& pooled = Source("Long");
    pooled.loop = true;
    pooled.Play();
    AudioSource& heard = Source("Long");
    heard.loop = true;
    heard.Play();
    // The source is disabled before its first frame ends, when voices are handed out. The other
    // source proves that this frame did start sounds.
    pooled.SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(AudioDevice::IsSounding(heard.Voice()));
    EXPECT_EQ(AudioDevice::SoundingCount(), before + 1) << "only the source left playing reached the output";
}

} // namespace
} // namespace ruckus::test
