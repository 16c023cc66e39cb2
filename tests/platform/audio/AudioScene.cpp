/*
 * Sets up the content folder, engine and log capture that the audio tests share. The sounds are
 * written before the engine starts, then log lines above Info are gathered in the warnings list.
 * The destructor puts volume and pause back, because they outlive the scene.
 */
#include "platform/audio/AudioScene.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/WavBytes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ruckus::test {

namespace {

bool WriteSounds(const TempDir& folder) {
    folder.Write("sounds/Beep.wav", WavBytes(0.5));
    folder.Write("sounds/Long.wav", WavBytes(2.0));
    folder.Write("sounds/Short.wav", WavBytes(0.1));
    folder.Write("sounds/Broken.wav", "RIFF this is no sound at all");
    folder.Write("templates/Secret.wav", WavBytes(0.5));
    return true;
}

} // namespace

// The comma expression writes the files first and then yields the path. It relies on the folder
// being declared before the engine, since members are built in that order.
AudioScene::AudioScene() : engine({.name = "audio", .contentDir = (WriteSounds(content), content.Path())}) {
    Log::SetPrintLevel(LogType::Error);
    logged = Log::MessageReceived().Add([this](std::string_view line, LogType type) {
        if (type != LogType::Info) {
            warnings.emplace_back(line);
        }
    });
}

AudioScene::~AudioScene() {
    // The sound output is the process's: leave it as the next test expects it.
    AudioDevice::SetMasterVolume(1.0f);
    AudioDevice::SetPaused(false);
}

// A clip that isn't found leaves the source without one, and the lookup may add a line to the
// warnings.
AudioSource& AudioScene::Source(std::string_view clip, Vector3 position) const {
    GameObject& object = GameObject::Create("Speaker");
    object.GetTransform().SetPosition(position);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = AudioClip::Find(clip);
    return source;
}

} // namespace ruckus::test
