#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

/// Command lines of "--name value" pairs (and --help / -h), as the server and the load test take
/// them. Each pair goes to `apply`, which answers whether the value was good, or nothing for a
/// name it does not know; the first fault ends the reading with its message in `error`.
class CommandLinePairs {
public:
    using Apply = std::function<std::optional<bool>(std::string_view name, std::string_view value)>;

    static bool Read(const std::vector<std::string_view>& args, bool& help, std::string& error,
                     const Apply& apply);
};

} // namespace ruckus
