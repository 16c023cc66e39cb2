// Writes a starting corpus for the decoder fuzz target: one packet per message kind, plus a few
// full ones, so fuzzing starts from well-formed frames. Usage: ruckus_fuzz_seeds DIRECTORY

#include "platform/net/MessageCodec.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace ruckus;

// Replaces a file's old content, as an output stream truncates by default, and needs the directory
// to exist already, because opening a file doesn't create one. Binary mode keeps a byte such as
// 0x0A from being turned into a line ending on Windows.
void Write(const std::string& directory, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream file(directory + "/" + name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

template <class M>
std::vector<uint8_t> Frame(const M& message) {
    std::vector<uint8_t> frame;
    wire::AppendFrame(frame, message);
    return frame;
}

// The list argument only serves to deduce the message types; the fold then writes one file per
// type, named after its `Name` and holding a default-constructed message.
template <class... M>
void WriteDefaults(const std::string& directory, wire::MessageList<M...>) {
    (Write(directory, std::string(M::Name), Frame(M{})), ...);
}

// Ten values, each of a different type. The spelled-out types, such as int32_t{-1} beside
// uint8_t{4}, decide which kind of NetValue each becomes.
const std::vector<NetValue> EveryValue{
    int32_t{-1},  2.5f, uint8_t{4}, std::string("text"), Vector3(1, 2, 3),
    EnumValue(1), 12.5, true,       Vector2(1, 0),       Quaternion(0, 0, 0, 1)};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: ruckus_fuzz_seeds DIRECTORY\n", stderr);
        return 2;
    }
    const std::string directory = argv[1];
    WriteDefaults(directory, wire::ToServer{});
    WriteDefaults(directory, wire::ToClient{});

    wire::JoinedRoom joined;
    joined.name = "Room";
    joined.properties = {{"mode", 1}, {"map", 3}, {"starttime", std::string("12.5")}};
    // `pass` has no entry in the properties, so the frame also covers a listed key without a
    // value.
    joined.listedKeys = {"starttime", "mode", "map", "pass"};
    joined.players = {{1, "Ann"}, {2, "Bob"}};
    std::vector<uint8_t> batch = Frame(joined);
    // Appending puts four frames end to end in one packet. The stream sample is 28 bytes of value
    // 7: parentheses give count and value, where braces would give two bytes.
    for (const auto& frame :
         {Frame(wire::Spawned{1, wire::SpawnInfo{1001, "Character", {}, {}, 0, EveryValue}}),
          Frame(wire::RpcRelay{1, 1001, "DamageRPC", wire::RpcTarget::All, EveryValue}),
          Frame(wire::StreamRelay{1001, std::vector<uint8_t>(28, 7)})}) {
        batch.insert(batch.end(), frame.begin(), frame.end());
    }
    Write(directory, "JoinedRoomBatch", batch);
    Write(directory, "RpcEveryValue",
          Frame(wire::Rpc{1001, "AddMessage2RPC", wire::RpcTarget::AllBuffered, EveryValue}));
    Write(directory, "CreateRoomFull",
          Frame(wire::CreateRoom{"Room",
                                 wire::RoomSettings{10, true, true, joined.properties, joined.listedKeys}}));
    wire::RoomList list;
    list.rooms = {wire::RoomInfo{"A", 1, 10, true, false, {{"mode", 1}}},
                  wire::RoomInfo{"B", 2, 14, false, true, {}}};
    Write(directory, "RoomList", Frame(list));
    return 0;
}
