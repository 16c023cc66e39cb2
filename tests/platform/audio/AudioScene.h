#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus::test {

/// An engine whose content folder holds the sounds "Beep" (0.5 s), "Long" (2 s) and "Short"
/// (0.1 s), a "Broken.wav" that is no WAV file, and a WAV file outside the sounds folder
/// (templates/Secret.wav).
class AudioScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    AudioScene();
    ~AudioScene() override;

    /// A sound source at position with that clip, on a new object.
    AudioSource& Source(std::string_view clip, Vector3 position = Vector3::Zero) const;
    void Frames(int count) { engine.RunFrames(count, kFrame); }
    /// Warning or worse log lines since the scene was made.
    std::vector<std::string> warnings;

    TempDir content;
    Engine engine;
    EngineScope scope{engine};

private:
    Subscription logged;
};

} // namespace ruckus::test
