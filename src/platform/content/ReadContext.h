#pragma once

#include "platform/content/ContentError.h"

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

class ContentIndex;
class ObjectPaths;

/// The state of reading one content file: where in the JSON the reader stands, the errors found
/// so far, and the steps that must wait until the whole object tree exists (references).
/// Readers never stop at the first error, so an author sees every problem of a file at once.
class ReadContext {
public:
    explicit ReadContext(std::string file) : file(std::move(file)) {}
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    /// Marks the reader as inside a member or an element until the scope ends.
    class Scope {
    public:
        Scope(ReadContext& context, std::string segment) : context(context) {
            context.segments.push_back(std::move(segment));
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { context.segments.pop_back(); }

    private:
        ReadContext& context;
    };

    [[nodiscard]] Scope Enter(std::string_view key) { return Scope(*this, std::string(key)); }
    [[nodiscard]] Scope Enter(size_t index) { return Scope(*this, std::to_string(index)); }

    const std::string& File() const { return file; }

    /// The JSON pointer of the value being read ("/children/0/name"), empty at the top.
    std::string Path() const;

    /// Records a problem with the value being read (a fmt format string: "{{" for a brace).
    template <class... A>
    void Error(fmt::format_string<A...> format, A&&... args) {
        AddError(fmt::format(format, std::forward<A>(args)...));
    }

    bool Failed() const { return !errors.empty(); }
    const std::vector<ContentError>& Errors() const { return errors; }

    /// Queues a step that needs the finished tree; it runs later with the path it was queued at,
    /// so its errors point at the value that asked for it.
    void Defer(std::function<void(ReadContext&)> step);

    /// Runs the queued steps (and any they queue) with `paths` as the file's object tree.
    void RunDeferred(const ObjectPaths& paths);

    /// The object tree of the file; only valid inside a deferred step.
    const ObjectPaths& Paths() const { return *paths; }

    /// The content folder the file belongs to (for template names and layer names); may be null.
    const ContentIndex* Index() const { return index; }
    void SetIndex(const ContentIndex* value) { index = value; }

private:
    void AddError(std::string message);

    struct Deferred {
        std::vector<std::string> segments;
        std::function<void(ReadContext&)> step;
    };

    std::string file;
    std::vector<std::string> segments;
    std::vector<ContentError> errors;
    std::vector<Deferred> deferred;
    const ObjectPaths* paths = nullptr;
    const ContentIndex* index = nullptr;
};

} // namespace ruckus
