/*
 * Carries chat lines between players and keeps the recent ones on screen. A typed line goes from
 * the keyboard through AddMessage to AddMessage2RPC; a game line goes from the motor's event
 * through AddSimpleMessage to AddMessageRPC, or straight to Store. Lines arriving by either RPC
 * are cleaned and rate-limited, then Store puts them in the local player's chat, whichever
 * character's component received them. That chat alone polls the keyboard, ages the lines and
 * redraws them in the GameWindow. The current instance and the rate queues are shared through
 * engine-local statics.
 */
#include "hud/ChatController.h"

#include "character/CharacterMotor.h"
#include "hud/GameWindow.h"
#include "match/DataModel.h"
#include "match/GameController.h"
#include "match/ViewCall.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/services/Utf8.h"
#include "shared/PlayerText.h"

#include <algorithm>
#include <deque>

namespace ruckus {

namespace {

constexpr int kTypedWithName = 44;
constexpr float kRateWindowSeconds = 1.0f;

struct ChatControllerStatics {
    Ref<ChatController> instance;
    /// Game times of the lines shown lately, by sender.
    std::map<int, std::deque<float>> recentLines;
};

const ComponentType<ChatController> type{
    "ChatController", {}, {Method("OpenKeyboard", &ChatController::OpenKeyboard)}};

// These names must match the strings that AddMessage and AddSimpleMessage pass to Rpc.
const bool registered =
    RpcRegistry::Add("AddMessage2RPC", &ChatController::AddMessage2RPC, RpcTarget::All, RpcSenders::Owner) &&
    RpcRegistry::Add("AddMessageRPC", &ChatController::AddMessageRPC, RpcTarget::All, RpcSenders::Owner);

/// A peer's text as it may be shown: no control characters, no markup, at most the chat's length.
std::string Received(const std::string& message) {
    // The text is cleaned before it is cut, so the limit applies to what will be shown.
    return Utf8::Left(PlayerText::Neutralise(message), ChatController::MAX_MESSAGE_LENGTH);
}

} // namespace

ChatController* ChatController::Instance() {
    if (ChatController* started = EngineLocal<ChatControllerStatics>().instance.Get()) {
        return started;
    }
    // The local character's own join line comes back before its chat has started.
    const CharacterMotor* player = GameController::LocalPlayer();
    ChatController* chat = player != nullptr ? player->GetComponent<ChatController>() : nullptr;
    // The window is required here as well, since Start destroys a chat that has none.
    return chat != nullptr && GameWindow::instance() != nullptr ? chat : nullptr;
}

// The name and the message share one budget: a name of 10 characters leaves 34 for typing, and one
// of 44 or more leaves 0, never a negative number that would turn huge as a size_t.
int ChatController::TypingLimit() {
    const CharacterMotor* player = GameController::LocalPlayer();
    const int nameLength = player != nullptr ? static_cast<int>(Utf8::Length(player->playerInfo.name)) : 0;
    return std::max(0, kTypedWithName - nameLength);
}

CharacterMotor* ChatController::Motor() const {
    return GetComponent<CharacterMotor>();
}

void ChatController::Awake() {
    // The character's own lines come before this component's start (the join line at its start).
    if (CharacterMotor* motor = Motor()) {
        chatLinePosted = motor->ChatLinePosted.Add(
            [this](const std::string& line, bool sync) { AddSimpleMessage(line, sync); });
    }
}

void ChatController::Start() {
    if (GameWindow::instance() == nullptr) {
        Object::Destroy(*this);
        return;
    }
    // Each character with this component has its own chat, but only the local player's becomes the
    // shared instance.
    if (const CharacterMotor* motor = Motor(); motor != nullptr && motor->IsLocalPlayer()) {
        EngineLocal<ChatControllerStatics>().instance = Ref<ChatController>(this);
    }
}

void ChatController::OnDestroy() {
    if (touchScreenKeyboard != nullptr && touchScreenKeyboard->Active()) {
        touchScreenKeyboard->Close();
    }
    auto& statics = EngineLocal<ChatControllerStatics>();
    // Another character's chat may be the one going away, and that must not clear the local
    // player's instance.
    if (statics.instance.Get() == this) {
        statics.instance = {};
    }
}

void ChatController::Update() {
    if (Instance() != this) {
        return;
    }
    PollKeyboard();
    Age();
}

void ChatController::OpenKeyboard() {
    touchScreenKeyboard =
        TouchScreenKeyboard::Open("", TouchScreenKeyboardType::Default, "Enter your message");
}

void ChatController::PollKeyboard() {
    if (touchScreenKeyboard == nullptr) {
        return;
    }
    if (touchScreenKeyboard->Done()) {
        // The text is read before the keyboard is released, and the pointer is cleared so that the
        // same line is not sent again on the next update.
        const std::string typed = touchScreenKeyboard->Text();
        touchScreenKeyboard = nullptr;
        AddMessage(typed);
        return;
    }
    // A keyboard closed without being done drops its text.
    if (!touchScreenKeyboard->Active()) {
        touchScreenKeyboard = nullptr;
        return;
    }
    const size_t limit = static_cast<size_t>(TypingLimit());
    if (Utf8::Length(touchScreenKeyboard->Text()) > limit) {
        touchScreenKeyboard->SetText(Utf8::Left(touchScreenKeyboard->Text(), limit));
    }
}

void ChatController::AddMessage(const std::string& message) {
    const CharacterMotor* player = GameController::LocalPlayer();
    if (message.empty() || player == nullptr) {
        return;
    }
    if (const NetView* view = ViewCall::ViewOf(*this)) {
        view->Rpc("AddMessage2RPC", RpcTarget::All, message, player->playerInfo.name, player->myTeam);
    } else {
        // Without a network view the handler is called directly, so an offline line passes the
        // same cleaning and rate limit as one from the network.
        AddMessage2RPC(message, player->playerInfo.name, player->myTeam, RpcInfo{});
    }
}

void ChatController::AddSimpleMessage(const std::string& message, bool sync) {
    if (message.empty()) {
        return;
    }
    // An unsynced line stays on this device and skips the cleaning and the rate limit, so it may
    // carry markup.
    if (!sync) {
        Store(message);
        return;
    }
    if (const NetView* view = ViewCall::ViewOf(*this)) {
        view->Rpc("AddMessageRPC", RpcTarget::All, message);
    } else {
        AddMessageRPC(message, RpcInfo{});
    }
}

// The name and team in the call are ignored. The line is built from the motor on this object, so a
// peer cannot speak under another player's name or colour.
void ChatController::AddMessage2RPC(const std::string& message, const std::string&, TeamID,
                                    const RpcInfo& info) {
    const CharacterMotor* sender = Motor();
    const std::string text = Received(message);
    // The rate is tested last, because WithinRate records the line; an empty one must not use up
    // the sender's allowance.
    if (sender == nullptr || text.empty() || !WithinRate(info.sender)) {
        return;
    }
    Store(PlayerLine(text, sender->playerInfo.name, sender->myTeam));
}

void ChatController::AddMessageRPC(const std::string& message, const RpcInfo& info) {
    // The game's own lines that travel (the join line) carry no markup of ours either.
    const std::string text = Received(message);
    if (!text.empty() && WithinRate(info.sender)) {
        Store(text);
    }
}

std::string ChatController::PlayerLine(const std::string& message, const std::string& playerName,
                                       TeamID team) {
    std::string colour;
    if (team != TeamID::None) {
        const DataModel* catalogue = DataModel::instance();
        const GameController* controller = GameController::instance();
        // Colours are relative to the viewer: a teammate gets teamA_Color and an opponent
        // teamB_Color, whatever the team's real letter.
        const bool mate = controller != nullptr && controller->IsTeamMate(team);
        if (catalogue != nullptr) {
            colour = (mate ? catalogue->teamA_Color : catalogue->teamB_Color).ToHexRGB();
        }
    }
    return "<b><color=#" + colour + ">" + playerName + "</color></b> : " + message;
}

// A sliding window for each sender, shared by both RPCs. A line recorded at 10.0 leaves the queue
// at 11.0. A refused line is not recorded, so further attempts do not lengthen the wait.
bool ChatController::WithinRate(int sender) const {
    std::deque<float>& times = EngineLocal<ChatControllerStatics>().recentLines[sender];
    const float now = Time::GameTime();
    while (!times.empty() && now - times.front() >= kRateWindowSeconds) {
        times.pop_front();
    }
    if (static_cast<int>(times.size()) >= MaxLinesPerSecond) {
        Log::Warning("chat", "actor {} sent more than {} lines a second; a line from '{}' is dropped", sender,
                     MaxLinesPerSecond, GetGameObject().Name());
        return false;
    }
    times.push_back(now);
    return true;
}

void ChatController::Store(const std::string& line) {
    ChatController* chat = Instance();
    if (chat == nullptr) {
        return;
    }
    Log::Info("chat", "{}", line);
    chat->ChatMessages.push_back({line, DEL_FIRST_LINE_PERIOD});
    // Lines are appended at the back, so the first is the oldest and makes room for the new one.
    if (static_cast<int>(chat->ChatMessages.size()) > MAX_LINES_COUNT) {
        chat->ChatMessages.erase(chat->ChatMessages.begin());
    }
    chat->ShowLines();
}

void ChatController::Age() {
    const float elapsed = Time::DeltaTime();
    bool changed = false;
    // Runs from the back so that erasing a line does not shift those still to be visited.
    for (size_t i = ChatMessages.size(); i-- > 0;) {
        ChatMessages[i].time -= elapsed;
        if (ChatMessages[i].time < 0.0f) {
            ChatMessages.erase(ChatMessages.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        }
    }
    if (changed) {
        ShowLines();
    }
}

void ChatController::ShowLines() const {
    GameWindow* window = GameWindow::instance();
    if (window == nullptr) {
        return;
    }
    // The list has a fixed size, so rows without a message are passed to the window as empty
    // strings.
    std::vector<std::string> lines(MAX_LINES_COUNT);
    for (size_t i = 0; i < ChatMessages.size() && i < lines.size(); ++i) {
        lines[i] = ChatMessages[i].text;
    }
    window->SetChatText(lines);
}

} // namespace ruckus
