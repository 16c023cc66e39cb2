/*
 * Walks the arguments two at a time, handing each pair to the callback and stopping at the first
 * fault.
 */
#include "platform/core/CommandLinePairs.h"

namespace ruckus {

bool CommandLinePairs::Read(const std::vector<std::string_view>& args, bool& help, std::string& error,
                            const Apply& apply) {
    for (size_t index = 0; index < args.size(); ++index) {
        const std::string_view arg = args[index];
        if (arg == "--help" || arg == "-h") {
            // Help takes no value and does not end the loop, so later pairs are still applied.
            help = true;
            continue;
        }
        if (index + 1 >= args.size()) {
            error = "missing value after " + std::string(arg);
            return false;
        }
        // The value is taken unexamined: in "--name --help", "--help" is the value and help stays
        // unset.
        const std::string_view value = args[++index];
        const std::optional<bool> ok = apply(arg, value);
        if (!ok) {
            error = "unknown option " + std::string(arg);
            return false;
        }
        if (!*ok) {
            error = "bad value '" + std::string(value) + "' for " + std::string(arg);
            return false;
        }
    }
    return true;
}

} // namespace ruckus
