/*
 * Scans the content folder once, on construction, and answers name lookups from memory afterwards.
 * Template and scene files are gathered first, then scenes.json and layers.json are read and
 * checked entry by entry; a bad entry is recorded as an error and left out while the others still
 * load. Templates go by their path below the templates folder, and ResolveTemplate turns a bare
 * file name into that full name when only one template bears it.
 */
#include "platform/content/ContentIndex.h"

#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <system_error>

namespace ruckus {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTag = "content";

std::vector<fs::path> JsonFilesBelow(const fs::path& folder, bool recursive) {
    std::vector<fs::path> files;
    // With an error code, a missing or unreadable folder yields an empty list instead of an
    // exception.
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return files;
    }
    const auto collect = [&](const fs::directory_entry& entry) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    };
    if (recursive) {
        for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
            collect(entry);
        }
    } else {
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            collect(entry);
        }
    }
    // Directory order is unspecified; sorting gives the same candidate order in ambiguity messages
    // on each machine.
    std::sort(files.begin(), files.end());
    return files;
}

std::string WithoutJsonExtension(const fs::path& relative) {
    std::string name = relative.generic_string();
    // Expects a name ending in ".json", which JsonFilesBelow ensures. "animals/Rooster.json"
    // becomes "animals/Rooster".
    name.resize(name.size() - std::string_view(".json").size());
    return name;
}

template <class Map>
std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
    }
    return keys;
}

} // namespace

ContentIndex::ContentIndex(fs::path dir) : contentDir(dir.lexically_normal()) {
    // A path such as "data/content/" has an empty last part; stepping to the parent gives
    // "data/content", whose folder name DisplayName needs.
    if (contentDir.filename().empty()) {
        contentDir = contentDir.parent_path();
    }
    // No folder given: the index stays empty and records no errors.
    if (contentDir.empty()) {
        return;
    }
    ScanTemplates();
    // Must precede ReadSceneList, which accepts only names found in sceneFiles.
    ScanScenes();
    ReadSceneList();
    ReadLayers();
    for (const auto& error : errors) {
        Log::Error(kTag, "{}", error.ToString());
    }
}

void ContentIndex::ScanTemplates() {
    const fs::path root = contentDir / "templates";
    for (const auto& file : JsonFilesBelow(root, true)) {
        const std::string name = WithoutJsonExtension(file.lexically_relative(root));
        templates.emplace(name, file);
        // "animals/Rooster" and "farm/Rooster" both land under "Rooster", which is how
        // ResolveTemplate notices an ambiguous name.
        templatesByFileName[file.stem().string()].push_back(name);
    }
}

void ContentIndex::ScanScenes() {
    for (const auto& file : JsonFilesBelow(contentDir / "scenes", false)) {
        sceneFiles.emplace(file.stem().string(), file);
    }
}

void ContentIndex::ReadSceneList() {
    const fs::path file = contentDir / "scenes.json";
    std::error_code error;
    if (!fs::exists(file, error)) {
        return;
    }
    ReadContext context(DisplayName(file));
    const auto list = JsonFile::Read(file, context);
    if (list && !list->is_array()) {
        context.Error("expected a list of scene names in build order");
    } else if (list) {
        for (size_t i = 0; i < list->size(); ++i) {
            // While scope lives, errors are reported against this entry's place in the list.
            const auto scope = context.Enter(i);
            const auto& entry = (*list)[i];
            if (!entry.is_string()) {
                context.Error("expected a scene name");
            } else if (SceneBuildIndex(entry.get<std::string>()) >= 0) {
                context.Error("scene \"{}\" is listed twice", entry.get<std::string>());
            } else if (!sceneFiles.contains(entry.get<std::string>())) {
                context.Error("no scene file scenes/{}.json", entry.get<std::string>());
            } else {
                // The position here is the build index, and rejected entries take none: if the
                // middle one of three names has no file, the third gets index 1.
                sceneNames.push_back(entry.get<std::string>());
            }
        }
    }
    // The context ends with this function, so its errors are kept for the constructor to log
    // together.
    errors.insert(errors.end(), context.Errors().begin(), context.Errors().end());
}

void ContentIndex::ReadLayers() {
    const fs::path file = contentDir / "layers.json";
    std::error_code error;
    if (!fs::exists(file, error)) {
        return;
    }
    ReadContext context(DisplayName(file));
    const auto table = JsonFile::Read(file, context);
    if (table && !table->is_object()) {
        context.Error("expected an object of layer names and numbers");
    } else if (table) {
        for (const auto& [name, number] : table->items()) {
            const auto scope = context.Enter(name);
            // The range is tested on 64 bits before the value is read as int; otherwise 4294967296
            // could narrow to 0 and pass as a valid layer.
            if (!number.is_number_integer() || number.get<int64_t>() < 0 ||
                number.get<int64_t>() >= kLayerCount) {
                context.Error("expected a layer number from 0 to {}", kLayerCount - 1);
            } else if (!LayerName(number.get<int>()).empty()) {
                // LayerName sees the layers accepted so far, so the first name read for a number
                // keeps it.
                context.Error("layer {} already has the name \"{}\"", number.get<int>(),
                              LayerName(number.get<int>()));
            } else {
                layers.emplace(name, number.get<int>());
            }
        }
    }
    errors.insert(errors.end(), context.Errors().begin(), context.Errors().end());
}

std::optional<std::string> ContentIndex::ResolveTemplate(std::string_view name, std::string& error) const {
    // A full name wins over file names: a "Rooster" directly in the templates folder is chosen
    // even if "farm/Rooster" exists.
    if (templates.contains(name)) {
        return std::string(name);
    }
    const auto byFileName = templatesByFileName.find(name);
    if (byFileName == templatesByFileName.end()) {
        error = fmt::format("no template \"{}\"", name);
        return std::nullopt;
    }
    if (byFileName->second.size() > 1) {
        std::string candidates;
        for (const auto& candidate : byFileName->second) {
            candidates += candidates.empty() ? candidate : " and " + candidate;
        }
        error = fmt::format("template name \"{}\" is ambiguous: {}", name, candidates);
        return std::nullopt;
    }
    return byFileName->second.front();
}

// Takes the full name only, so a bare file name has to go through ResolveTemplate first. The
// pointer refers into the index and is valid no longer than it.
const fs::path* ContentIndex::TemplateFile(std::string_view fullName) const {
    const auto found = templates.find(fullName);
    return found == templates.end() ? nullptr : &found->second;
}

std::vector<std::string> ContentIndex::TemplateNames() const {
    return Keys(templates);
}

int ContentIndex::SceneBuildIndex(std::string_view name) const {
    const auto found = std::find(sceneNames.begin(), sceneNames.end(), name);
    return found == sceneNames.end() ? -1 : static_cast<int>(found - sceneNames.begin());
}

const fs::path* ContentIndex::SceneFile(std::string_view name) const {
    const auto found = sceneFiles.find(name);
    return found == sceneFiles.end() ? nullptr : &found->second;
}

std::vector<std::string> ContentIndex::SceneFileNames() const {
    return Keys(sceneFiles);
}

std::optional<int> ContentIndex::LayerByName(std::string_view name) const {
    const auto found = layers.find(name);
    return found == layers.end() ? std::nullopt : std::optional(found->second);
}

std::string ContentIndex::LayerName(int layer) const {
    for (const auto& [name, number] : layers) {
        if (number == layer) {
            return name;
        }
    }
    // An empty string means the number has no name; ReadLayers relies on this to tell that it is
    // free.
    return {};
}

std::string ContentIndex::DisplayName(const fs::path& file) const {
    // With the content folder at "data/content", "data/content/scenes/Farm.json" is shown as
    // "content/scenes/Farm.json", with forward slashes on every platform.
    return (contentDir.filename() / file.lexically_relative(contentDir)).generic_string();
}

} // namespace ruckus
