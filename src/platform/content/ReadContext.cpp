/*
 * Tracks a position in a JSON file as a stack of segments and turns it into a pointer string for
 * each error. Deferred steps keep a copy of the stack, and RunDeferred puts that copy back before
 * each step, so late errors still carry the right path.
 */
#include "platform/content/ReadContext.h"

#include <utility>

namespace ruckus {

namespace {

// JSON pointer escaping: "~" and "/" inside a key would otherwise change the path's meaning.
void AppendEscaped(std::string& out, std::string_view segment) {
    // "a/b~c" becomes "a~1b~0c"; working character by character keeps the "~" of an inserted "~1"
    // from being escaped again.
    for (const char c : segment) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
}

} // namespace

std::string ReadContext::Path() const {
    std::string path;
    for (const auto& segment : segments) {
        path += '/';
        AppendEscaped(path, segment);
    }
    return path;
}

void ReadContext::AddError(std::string message) {
    errors.push_back({file, Path(), std::move(message)});
}

void ReadContext::Defer(std::function<void(ReadContext&)> step) {
    deferred.push_back({segments, std::move(step)});
}

void ReadContext::RunDeferred(const ObjectPaths& tree) {
    paths = &tree;
    std::vector<std::string> saved = std::move(segments);
    // Index-based: a step may queue further steps.
    for (size_t i = 0; i < deferred.size(); ++i) {
        segments = deferred[i].segments;
        // Moved out first, because a step that calls Defer can reallocate the vector that held it.
        auto step = std::move(deferred[i].step);
        step(*this);
    }
    deferred.clear();
    segments = std::move(saved);
    paths = nullptr;
}

} // namespace ruckus
