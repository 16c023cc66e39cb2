#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/net/RpcRegistry.h"
#include "shared/GameEnums.h"

#include <map>
#include <string>
#include <vector>

namespace ruckus {

class CharacterMotor;
class TouchScreenKeyboard;

/// The chat on a character: players' lines, the kill feed and the join and leave lines. Every
/// character carries one; the local player's is the Instance, which keeps the last lines for a
/// while and shows them in the game window's chat labels. A line from a player carries the name
/// and team of the character it arrived on, never what the call says; what a player typed is
/// shown as text (markup is not read), cut to MAX_MESSAGE_LENGTH, and a sender's lines beyond
/// five a second are dropped.
class ChatController : public ComponentBase<ChatController> {
public:
    static constexpr int MAX_MESSAGE_LENGTH = 45;
    static constexpr int MAX_LINES_COUNT = 5;
    /// Seconds a line stays.
    static constexpr float DEL_FIRST_LINE_PERIOD = 30.0f;
    /// Lines one sender may have shown within a second.
    static constexpr int MaxLinesPerSecond = 5;

    struct ChatMessage {
        std::string text;
        /// Seconds left.
        float time = 0.0f;
    };

    /// The local player's chat; none before its character starts.
    static ChatController* Instance();
    /// How many characters the local player may type: 44 less its name's length, never below 0.
    static int TypingLimit();

    std::vector<ChatMessage> ChatMessages;
    /// The open on-screen keyboard, if any.
    TouchScreenKeyboard* touchScreenKeyboard = nullptr;
    std::map<int, std::string> playerChatColors;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Opens the on-screen keyboard; what is typed goes out when the player confirms it.
    void OpenKeyboard();
    /// Sends a player's line to everyone, under the local character's name and team.
    void AddMessage(const std::string& message);
    /// A line of the game's own (kill, join, leave): to everyone with sync, else shown here only.
    void AddSimpleMessage(const std::string& message, bool sync);

    // Remote calls. The name and team arguments are not read: the line goes under this
    // character's own.
    void AddMessage2RPC(const std::string& message, const std::string& playerName, TeamID team,
                        const RpcInfo& info);
    void AddMessageRPC(const std::string& message, const RpcInfo& info);

    /// The line as shown: "<b><color=#RRGGBB>name</color></b> : message", the colour empty for no
    /// team, team A's for the local player's team mates and team B's for the others.
    static std::string PlayerLine(const std::string& message, const std::string& playerName, TeamID team);

private:
    CharacterMotor* Motor() const;
    /// Whether a line from this sender may be shown now; counts it.
    bool WithinRate(int sender) const;
    /// Appends the line to the local chat, dropping the oldest beyond MAX_LINES_COUNT.
    static void Store(const std::string& line);
    void Age();
    void ShowLines() const;
    void PollKeyboard();

    Subscription chatLinePosted;
};

} // namespace ruckus
