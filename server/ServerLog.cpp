/*
 * Gives each topic its own token bucket and reports the dropped lines that Write has counted.
 */
#include "ServerLog.h"

namespace ruckus {

ServerLog::ServerLog(Rate linesPerTopic, std::function<double()> clock) : clock(std::move(clock)) {
    // Needs this->, because the parameter of the same name has been moved from.
    const double now = this->clock();
    for (TopicState& state : topics) {
        state.allowance = TokenBucket(linesPerTopic, now);
    }
}

std::string_view ServerLog::Name(Topic topic) {
    switch (topic) {
    case Topic::Connections:
        return "connections";
    case Topic::Rooms:
        return "rooms";
    case Topic::Refusals:
        return "refused requests";
    case Topic::Malformed:
        return "malformed messages";
    case Topic::Budgets:
        return "clients over their budgets";
    case Topic::Count:
        break;
    }
    return "?";
}

void ServerLog::Summarise() {
    for (size_t index = 0; index < topics.size(); ++index) {
        TopicState& state = topics[index];
        if (state.leftOut > 0) {
            // Goes straight to Log::Write, past the topic's allowance, so the count is written
            // even while the bucket is empty.
            Log::Write(LogType::Warning, "server",
                       fmt::format("Left out {} log lines about {} (too many to write)", state.leftOut,
                                   Name(static_cast<Topic>(index))));
            // Only the topic's count restarts; the total in leftOutTotal keeps growing.
            state.leftOut = 0;
        }
    }
}

} // namespace ruckus
