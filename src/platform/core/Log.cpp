/*
 * Builds each line once as "[tag] text", prints it through one spdlog logger and then raises it to
 * the listeners. The logger and the event are function-local statics, created on first use, so
 * code that runs during static initialisation can already log.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace ruckus {

namespace {

spdlog::logger& Printer() {
    static const std::shared_ptr<spdlog::logger> printer = [] {
        auto logger =
            std::make_shared<spdlog::logger>("ruckus", std::make_shared<spdlog::sinks::stdout_sink_mt>());
        logger->set_pattern("%H:%M:%S.%e %L %v");
        logger->flush_on(spdlog::level::info);
        return logger;
    }();
    return *printer;
}

spdlog::level::level_enum ToSpd(LogType type) {
    switch (type) {
    case LogType::Warning:
        return spdlog::level::warn;
    case LogType::Error:
        return spdlog::level::err;
    case LogType::Info:
        break;
    }
    return spdlog::level::info;
}

} // namespace

void Log::Write(LogType type, std::string_view tag, std::string_view text) {
    const std::string line = fmt::format("[{}] {}", tag, text);
    Printer().log(ToSpd(type), line);
    // Listeners get a view into the local string, which dies when Write returns; one that keeps
    // the text must copy it.
    MessageReceived().Raise(line, type);
}

Event<std::string_view, LogType>& Log::MessageReceived() {
    static Event<std::string_view, LogType> event;
    return event;
}

void Log::SetPrintLevel(LogType level) {
    Printer().set_level(ToSpd(level));
}

} // namespace ruckus
