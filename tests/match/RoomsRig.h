#pragma once

#include "RoomServer.h"
#include "match/MultiplayerController.h"
#include "platform/core/Engine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ruckus::test {

/// A room server on a free loopback port and game clients, each an engine of its own with the
/// rooms component, stepped in turn on one thread. Every client's scene list is "MainMenu" and
/// the maps "Dust" and "City", whose scenes are empty.
class RoomsRig {
public:
    struct Client {
        std::unique_ptr<Engine> engine;
        MultiplayerController* rooms = nullptr;

        /// Runs fn with this client's engine current.
        void Do(const std::function<void()>& fn) const;
        RoomClient& Net() const;
        std::string SceneName() const;
    };

    RoomsRig();
    ~RoomsRig();

    /// A client whose content (templates) comes from contentDir, when given.
    Client& AddClient(const std::string& nickName, const std::filesystem::path& contentDir = {});
    /// One round: the server, then one frame of every client.
    void Step();
    /// Steps until done() holds; false when it still does not after maxSteps rounds.
    bool StepUntil(const std::function<bool()>& done, int maxSteps = 3000);

    RoomServer server;

private:
    std::vector<std::unique_ptr<Client>> clients;
};

} // namespace ruckus::test
