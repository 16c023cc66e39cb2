#include "app/GameApp.h"

#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/DataPaths.h"
#include "platform/services/Settings.h"

#include <chrono>
#include <thread>

namespace ruckus {

int GameApp::Run() {
    const auto dataDir = DataPaths::DataDir();
    const auto contentDir = DataPaths::ContentDir();
    Log::Info("app", "Ruckus starting; data in {}, content in {}", dataDir.string(), contentDir.string());
    Engine engine({.name = "ruckus", .dataDir = dataDir, .contentDir = contentDir});
    SceneLoader::Install(engine);
    if (!engine.LoadScene("MainMenu")) {
        Log::Error("app", "the first scene \"MainMenu\" is not in the content");
        return 1;
    }
    if (!options.headless) {
        Log::Warning("app", "no window is available yet; running headless in real time");
    }
    RunFrames(engine);
    Settings::Flush();
    Log::Info("app", "Ruckus stopped after {} frames", Time::FrameCount());
    return 0;
}

void GameApp::RunFrames(Engine& engine) const {
    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    for (int frame = 0; !ShouldStop(engine, frame); ++frame) {
        engine.Step(kHeadlessFrameTime);
        if (!options.headless) {
            // Without a window to pace us, keep game time in step with the wall clock.
            nextFrame +=
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kHeadlessFrameTime));
            std::this_thread::sleep_until(nextFrame);
        }
    }
}

bool GameApp::ShouldStop(const Engine& engine, int framesDone) const {
    if (quitRequested || engine.QuitRequested()) {
        return true;
    }
    if (options.frames && framesDone >= *options.frames) {
        return true;
    }
    return options.seconds && engine.Clock().GameTime() >= *options.seconds;
}

} // namespace ruckus
