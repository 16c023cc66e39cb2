#pragma once

#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "modes/ArenaScript.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"

#include "support/TempDir.h"

#include <string>
#include <vector>

namespace ruckus::test {

/// One client in the offline room, in a map scene built in code: an arena with five points per
/// container, the rooms component, and (once Start is called) the match controller. The content
/// folder holds the character template "Rooster", a character without body, and "Props/Crate".
class OfflineMatch {
public:
    static constexpr float FrameTime = 0.1f;

    explicit OfflineMatch(GameMode mode);

    /// Adds the match controller; it starts with the next frame.
    GameController& Start();
    /// A character that is not the local player's, reporting its start with the next frames.
    CharacterMotor& AddCharacter(const std::string& name);
    void RunFrames(int frames) { engine.RunFrames(frames, FrameTime); }
    void RunSeconds(double seconds);
    /// Runs frames until the controller knows the match start time.
    void RunUntilJoined();

    GameController& Controller() const { return *controller; }
    MultiplayerController& Rooms() const { return *rooms; }
    ArenaScript& Arena() const { return *arena; }

    TempDir content;
    bool contentWritten = false;
    Engine engine;
    EngineScope scope{engine};
    /// How often MatchFinidhed was raised, and at which network times.
    std::vector<double> matchEnds;

private:
    MultiplayerController* rooms = nullptr;
    ArenaScript* arena = nullptr;
    GameController* controller = nullptr;
    Subscription matchFinished;
};

} // namespace ruckus::test
