#pragma once

#include "platform/net/RoomClient.h"

#include <functional>

namespace ruckus {

/// The offline room: the same interface with no server. It is always connected; joining or
/// creating a room enters a room of its own at once, where this client is the only player and
/// the master client. Calls to All, AllBuffered and AllViaServer run here at once, calls to
/// Others reach nobody, spawns and destroys work, and the clock is local time.
class OfflineClient final : public RoomClient {
public:
    /// The room an offline start creates.
    static constexpr std::string_view DefaultRoomName = "OfflineRoom";

    /// `clock` gives the offline network time; by default the local monotonic seconds since now.
    explicit OfflineClient(std::function<double()> clock = {});

    bool Connect(std::string_view gameVersion) override;
    void Disconnect() override;
    void Service() override {}
    void Flush() override {}
    bool IsOffline() const override { return true; }

    bool JoinLobby() override;
    bool JoinRandomRoom(const Properties& expected, uint8_t expectedMaxPlayers) override;
    bool CreateRoom(std::optional<std::string> name, const RoomOptions& options) override;
    bool JoinRoom(std::string_view name, std::string_view password = {}) override;
    bool LeaveRoom() override;
    bool SetRoomProperties(const Properties& properties) override;
    bool RequestOwnership(int32_t viewId) override;
    bool TransferOwnership(int32_t viewId, int32_t newOwner) override;

    double Time() override;
    int PingMs() const override { return 0; }

private:
    void SendNickName(const std::string&) override {}
    void SendSpawn(const wire::Spawn&) override {}
    void SendDestroy(int32_t) override {}
    void SendCall(const wire::Rpc& message) override;
    void SendSample(const wire::Stream&) override {}

    bool Enter(std::string name, const RoomOptions& options, bool created);

    std::function<double()> clock;
};

} // namespace ruckus
