/*
 * Looks up sound clips by name in the content's sounds folder, directly and through the clip field
 * of an audio source template. Found clips are shared between lookups; a name that is refused or
 * can't be loaded gives null and a single warning, which the scene collects in its list. The
 * refused names run as one parameterised test, a row for each reason.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>

namespace ruckus::test {
namespace {

using AudioClipTest = AudioScene;

TEST_F(AudioClipTest, FindsAWavOfTheSoundsFolderByNameAndKeepsIt) {
    const auto beep = AudioClip::Find("Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_NEAR(beep->Length(), 0.5, 1e-3);
    EXPECT_EQ(beep->Name(), "Beep");
    // Compares the pointers, so a second load of equal sound data would not pass.
    EXPECT_EQ(AudioClip::Find("Beep"), beep) << "loaded once and shared";
    const auto withExtension = AudioClip::Find("Beep.wav");
    ASSERT_NE(withExtension, nullptr);
    EXPECT_NEAR(withExtension->Length(), 0.5, 1e-3);
    EXPECT_TRUE(warnings.empty());
}

// A name to look up and the reason expected in the log.
struct RefusedRow {
    std::string name;
    /// Part of the one log line the name gives.
    std::string logged;
};

class AudioClipRefusalTest : public AudioScene, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(AudioClipRefusalTest, GivesNoClipAndOneLogLine) {
    std::string name = GetParam().name;
    // The content folder is a temporary one whose path is known only once the scene exists, so the
    // row carries a placeholder of 9 characters that is replaced here.
    if (const size_t at = name.find("{content}"); at != std::string::npos) {
        name.replace(at, 9, content.Path().string());
    }
    EXPECT_EQ(AudioClip::Find(name), nullptr);
    // Asked twice on purpose: the failure has to be remembered, or the second lookup would log a
    // second line.
    EXPECT_EQ(AudioClip::Find(name), nullptr);
    ASSERT_EQ(warnings.size(), 1u) << "reported once, however often it is asked for";
    EXPECT_NE(warnings[0].find(GetParam().logged), std::string::npos) << warnings[0];
}

// Secret.wav and Beep.wav are real sounds, so the rows that point at them by a path fail because
// of how the name is written, not for want of a file. The last row is refused although its
// absolute path leads into the sounds folder itself.
INSTANTIATE_TEST_SUITE_P(Names, AudioClipRefusalTest,
                         ::testing::Values(RefusedRow{"Missing", "has no file"},
                                           RefusedRow{"Broken", "cannot be read"},
                                           RefusedRow{"Beep.mp3", "no WAV file"},
                                           RefusedRow{"", "not a name inside"},
                                           RefusedRow{"../templates/Secret", "not a name inside"},
                                           RefusedRow{"Deeper/../../templates/Secret", "not a name inside"},
                                           RefusedRow{"/etc/passwd", "not a name inside"},
                                           RefusedRow{"{content}/sounds/Beep.wav", "not a name inside"}));

TEST_F(AudioClipTest, ContentNamesTheClipOfASource) {
    content.Write("templates/Speaker.json", R"({"name": "Speaker", "components": [{"type": "AudioSource",
        "clip": "Beep", "loop": true, "spatialBlend": 1, "minDistance": 2, "maxDistance": 60}]})");
    content.Write("templates/Mute.json", R"({"name": "Mute", "components": [{"type": "AudioSource",
        "clip": "Missing"}]})");
    content.Write("templates/Wrong.json", R"({"name": "Wrong", "components": [{"type": "AudioSource",
        "clip": 5}]})");
    ContentLibrary library;
    std::string error;
    const GameObject* speaker = library.LoadTemplate("Speaker", error);
    ASSERT_NE(speaker, nullptr) << error;
    const AudioSource* source = speaker->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip, AudioClip::Find("Beep"));
    EXPECT_TRUE(source->loop);
    // The template doesn't mention playOnAwake, so this is its default.
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(source->minDistance, 2.0f);
    EXPECT_FLOAT_EQ(source->maxDistance, 60.0f);

    const GameObject* mute = library.LoadTemplate("Mute", error);
    ASSERT_NE(mute, nullptr) << "a missing sound leaves the object whole, only silent";
    EXPECT_EQ(mute->GetComponent<AudioSource>()->clip, nullptr);
    // A missing sound is forgiven, but a value of the wrong type fails the whole template.
    EXPECT_EQ(library.LoadTemplate("Wrong", error), nullptr) << "a clip is named by text";
}

} // namespace
} // namespace ruckus::test
