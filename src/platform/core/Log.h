#pragma once

#include "platform/core/Event.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace ruckus {

enum class LogType { Info, Warning, Error };

/// The engine log. Every line carries a subsystem tag ("[settings] ...") and goes to standard
/// output and to the listeners of MessageReceived (the on-screen log view listens there).
class Log {
public:
    template <class... A>
    static void Info(std::string_view tag, fmt::format_string<A...> format, A&&... args) {
        Write(LogType::Info, tag, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warning(std::string_view tag, fmt::format_string<A...> format, A&&... args) {
        Write(LogType::Warning, tag, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Error(std::string_view tag, fmt::format_string<A...> format, A&&... args) {
        Write(LogType::Error, tag, fmt::format(format, std::forward<A>(args)...));
    }

    static void Write(LogType type, std::string_view tag, std::string_view text);

    /// Raised with the whole line ("[tag] text") and its level.
    static Event<std::string_view, LogType>& MessageReceived();

    /// Lines below this level are not printed; listeners still get them. Tests quieten the log.
    static void SetPrintLevel(LogType level);
};

} // namespace ruckus
