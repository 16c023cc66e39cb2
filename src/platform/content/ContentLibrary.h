#pragma once

#include "platform/content/ContentError.h"
#include "platform/content/ContentIndex.h"
#include "platform/core/Ref.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

class GameObject;

/// One engine's content: the index of its content folder (EngineConfig::contentDir) and the
/// templates loaded so far. Every fault met in the folder is logged and kept in Errors().
class ContentLibrary {
public:
    /// Indexes the current engine's content folder.
    ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    /// The current engine's library.
    static ContentLibrary& Current();

    const ContentIndex& Index() const { return index; }

    /// The template of a name (full resource name or unique file name), loaded on first use;
    /// null, with `error` set, when there is none, its file has faults (logged once), or it is
    /// being loaded already further up (templates that include each other).
    GameObject* LoadTemplate(std::string_view name, std::string& error);

    /// Every content fault this engine has met, in the order found.
    const std::vector<ContentError>& Errors() const { return errors; }
    /// Logs faults of a content file and keeps them.
    void Report(const std::vector<ContentError>& found);

private:
    GameObject* ReadTemplate(const std::string& fullName, std::string& error);

    ContentIndex index;
    std::map<std::string, Ref<GameObject>, std::less<>> loaded;
    std::map<std::string, std::string, std::less<>> failed;
    std::vector<std::string> loading;
    std::vector<ContentError> errors;
};

} // namespace ruckus
