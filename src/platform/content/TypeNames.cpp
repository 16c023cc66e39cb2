/*
 * Demangles a type's name, falling back to the raw name on failure.
 */
#include "platform/content/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ruckus {

std::string TypeNames::Of(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

} // namespace ruckus
