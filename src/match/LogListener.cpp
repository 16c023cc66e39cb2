/*
 * Mirrors log messages into a label: OnEnable subscribes a handler that appends a newline and the
 * line, or does nothing without a label, and OnDisable ends the subscription.
 */
#include "match/LogListener.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<LogListener> type{"LogListener", {Field("logText", &LogListener::logText)}};

} // namespace

void LogListener::OnEnable() {
    messages = Log::MessageReceived().Add([this](std::string_view line, LogType) {
        if (logText) {
            logText->text += '\n';
            logText->text += line;
        }
    });
}

void LogListener::OnDisable() {
    messages.Reset();
}

} // namespace ruckus
