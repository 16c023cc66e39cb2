/*
 * Shows a message in a text field and empties the field after MessageSeconds. Awake makes the
 * component the current instance, which callers fetch to log a message, and each new message
 * restarts the wait.
 */
#include "match/GameMessageLogger.h"

#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

constexpr std::string_view ClearKey = "ClearMessage";

struct GameMessageLoggerStatics {
    Ref<GameMessageLogger> instance;
};

const ComponentType<GameMessageLogger> type{"GameMessageLogger",
                                            {Field("messageText", &GameMessageLogger::messageText)}};

} // namespace

GameMessageLogger* GameMessageLogger::instance() {
    return EngineLocal<GameMessageLoggerStatics>().instance.Get();
}

void GameMessageLogger::Awake() {
    EngineLocal<GameMessageLoggerStatics>().instance = Ref<GameMessageLogger>(this);
}

void GameMessageLogger::OnDestroy() {
    auto& statics = EngineLocal<GameMessageLoggerStatics>();
    // A newer logger may already have taken the slot; clearing it then would lose the live one.
    if (statics.instance.Get() == this) {
        statics.instance = {};
    }
}

void GameMessageLogger::LogMessage(const std::string& text) {
    if (messageText) {
        messageText->text = text;
    }
    // Without this, the timer of the previous message would wipe the new one too early.
    CancelInvoke(ClearKey);
    Invoke(
        std::string(ClearKey),
        [this] {
            // Checked again because the text field may have gone during the wait.
            if (messageText) {
                messageText->text.clear();
            }
        },
        MessageSeconds);
}

} // namespace ruckus
