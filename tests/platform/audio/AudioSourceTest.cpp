/*
 * Checks when an audio source counts as playing, measured in game time and not by listening to any
 * output. Each test makes a source through the scene, starts it, runs frames of 0.05 s and reads
 * IsPlaying or the list of playing clips. The clip lengths of 0.1, 0.5 and 2 s are chosen so that
 * the frame counts fall clearly before or after an end.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruckus::test {
namespace {

using AudioSourceTest = AudioScene;

TEST_F(AudioSourceTest, PlayLastsTheClipsLengthInGameTime) {
    AudioSource& source = Source("Beep");
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.PlayingClips(), std::vector<const AudioClip*>{source.clip.get()});
    Frames(8);
    EXPECT_TRUE(source.IsPlaying()) << "0.4 s into a 0.5 s clip";
    Frames(3);
    EXPECT_FALSE(source.IsPlaying()) << "the clip has ended";
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheClip) {
    AudioSource& source = Source("Beep");
    source.Play();
    Frames(8);
    source.Play();
    // 16 frames are 0.8 s since the first Play, past the end of the 0.5 s clip, but only 0.4 s
    // since the second.
    Frames(8);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.PlayingClips().size(), 1u) << "one clip, started again, not two";
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndTheOneShots) {
    AudioSource& source = Source("Long");
    source.Play();
    source.PlayOneShot(AudioClip::Find("Long"));
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.PlayingClips().empty());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileDisabled) {
    AudioSource& empty = Source("");
    // Making the source may already have logged its missing clip; clearing the list leaves the
    // last check to judge the play calls alone.
    warnings.clear();
    empty.Play();
    empty.PlayOneShot(nullptr);
    EXPECT_FALSE(empty.IsPlaying());
    AudioSource& disabled = Source("Beep");
    disabled.SetEnabled(false);
    disabled.Play();
    disabled.PlayOneShot(disabled.clip);
    EXPECT_FALSE(disabled.IsPlaying());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndSwitchedOffFinishesItsPass) {
    AudioSource& source = Source("Beep");
    source.loop = true;
    source.Play();
    Frames(30);
    EXPECT_TRUE(source.IsPlaying()) << "three passes of the clip later";
    // Brings the source to 1.6 s, inside the fourth pass that runs from 1.5 to 2 s, so the loop
    // isn't switched off right at the seam between two passes.
    Frames(2);
    source.loop = false;
    Frames(1);
    // The loop started at 0 s and is 1.65 s in: its fourth pass ends at 2 s.
    Frames(4);
    EXPECT_TRUE(source.IsPlaying()) << "the pass under way finishes";
    Frames(4);
    EXPECT_FALSE(source.IsPlaying()) << "and no other starts";
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClipAndNeverLoop) {
    AudioSource& source = Source("Long");
    source.loop = true;
    const auto shortClip = AudioClip::Find("Short");
    source.PlayOneShot(shortClip);
    source.PlayOneShot(shortClip, 0.5f);
    // The same clip appears once for each shot, and PlayingClips puts the source's own clip ahead
    // of the one-shots even when it was started after them.
    EXPECT_EQ(source.PlayingClips(), (std::vector<const AudioClip*>{shortClip.get(), shortClip.get()}));
    source.Play();
    EXPECT_EQ(source.PlayingClips(),
              (std::vector<const AudioClip*>{source.clip.get(), shortClip.get(), shortClip.get()}));
    // 0.15 s is longer than the 0.1 s clip. The source's loop flag is on, so one-shots that obeyed
    // it would still be listed.
    Frames(3);
    EXPECT_EQ(source.PlayingClips(), std::vector<const AudioClip*>{source.clip.get()})
        << "the one-shots ended after their own length; only the looping clip plays on";
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceSilencesIt) {
    AudioSource& source = Source("Long");
    // Looping rules out the clip's own end as the reason for the silence below.
    source.loop = true;
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    source.SetEnabled(true);
    EXPECT_FALSE(source.IsPlaying()) << "enabling again plays nothing without playOnAwake";

    source.Play();
    source.GetGameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying()) << "deactivating the object silences it too";
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverTheSourceIsEnabled) {
    GameObject& object = GameObject::Create("Speaker");
    // The object is inactive while the source is added and set up, so clip and playOnAwake are in
    // place by the time it is first enabled.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = AudioClip::Find("Beep");
    source.playOnAwake = true;
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // 0.6 s lets the 0.5 s clip run out, so what plays after the object is switched on again is a
    // new start and not the old sound going on.
    Frames(12);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying()) << "played again when enabled again";
}

// A copy takes over the settings, clip and loop, but not the playback: it has no voice until it is
// played itself.
TEST_F(AudioSourceTest, ACopyOfAPlayingSourceStartsSilent) {
    AudioSource& source = Source("Long");
    source.loop = true;
    source.Play();
    AudioSource& copy = Object::Instantiate(source, Vector3{5, 0, 0}, Quaternion::Identity);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(copy.IsPlaying());
    EXPECT_EQ(copy.clip, source.clip);
    EXPECT_TRUE(copy.loop);
    EXPECT_FALSE(copy.Voice());
}

} // namespace
} // namespace ruckus::test
