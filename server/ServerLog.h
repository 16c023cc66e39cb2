#pragma once

#include "TokenBucket.h"

#include "platform/core/Log.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

namespace ruckus {

/// The server's log, at a bounded rate: what clients make the server say (their connections,
/// their rooms, their refused or malformed requests) could otherwise fill the disk. Each topic
/// has its own allowance, so a flood of refusals never hides a crash's last words or the rooms'
/// comings and goings; a line left out is counted, and the counts are written now and then.
class ServerLog {
public:
    enum class Topic : uint8_t { Connections, Rooms, Refusals, Malformed, Budgets, Count };

    /// `clock` gives seconds; the allowance is per topic.
    ServerLog(Rate linesPerTopic, std::function<double()> clock);

    template <class... A>
    void Info(Topic topic, fmt::format_string<A...> format, A&&... args) {
        Write(LogType::Info, topic, format, std::forward<A>(args)...);
    }
    template <class... A>
    void Warning(Topic topic, fmt::format_string<A...> format, A&&... args) {
        Write(LogType::Warning, topic, format, std::forward<A>(args)...);
    }

    /// Writes how many lines of each topic were left out since the last summary.
    void Summarise();
    /// Lines left out so far, over all topics.
    uint64_t LeftOut() const { return leftOutTotal; }

private:
    struct TopicState {
        TokenBucket allowance;
        uint64_t leftOut = 0;
    };

    template <class... A>
    void Write(LogType type, Topic topic, fmt::format_string<A...> format, A&&... args) {
        TopicState& state = topics[static_cast<size_t>(topic)];
        // The text is not even made when it would be left out: a flood costs a count, no more.
        if (!state.allowance.Take(1, clock())) {
            state.leftOut += 1;
            leftOutTotal += 1;
            return;
        }
        Log::Write(type, "server", fmt::format(format, std::forward<A>(args)...));
    }

    static std::string_view Name(Topic topic);

    std::function<double()> clock;
    std::array<TopicState, static_cast<size_t>(Topic::Count)> topics;
    uint64_t leftOutTotal = 0;
};

} // namespace ruckus
