#pragma once

#include "platform/content/ContentError.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

/// Where the content files of one content folder are: the templates by resource name (their path
/// below templates/ without ".json"), the scenes in build order and the layer names. Names are
/// only ever looked up here, never turned into file paths, so a name from the network or a saved
/// game cannot reach a file outside the index.
class ContentIndex {
public:
    /// Scans `contentDir`; a missing folder (or none) gives an empty index. Problems with scenes.json or
    /// layers.json are logged and listed in Errors().
    explicit ContentIndex(std::filesystem::path contentDir);

    const std::filesystem::path& ContentDir() const { return contentDir; }

    /// The full resource name for `name`: the name itself when a template has that path, else the
    /// one template whose file name it is. Empty, with `error` set, when none or several match.
    std::optional<std::string> ResolveTemplate(std::string_view name, std::string& error) const;
    /// The file of a full resource name (from ResolveTemplate).
    const std::filesystem::path* TemplateFile(std::string_view fullName) const;
    /// Every template's full resource name, sorted.
    std::vector<std::string> TemplateNames() const;

    /// Scene names in build order (build index = position).
    const std::vector<std::string>& SceneNames() const { return sceneNames; }
    /// The build index of a scene, or -1.
    int SceneBuildIndex(std::string_view name) const;
    /// The file of a scene (listed or not), or null.
    const std::filesystem::path* SceneFile(std::string_view name) const;
    /// Every scene file's name, listed or not, sorted.
    std::vector<std::string> SceneFileNames() const;

    /// The layer number of a name from layers.json.
    std::optional<int> LayerByName(std::string_view name) const;
    /// The name of a layer number, empty when it has none.
    std::string LayerName(int layer) const;

    /// How a content file is named in messages ("content/templates/Characters/Rooster.json").
    std::string DisplayName(const std::filesystem::path& file) const;

    /// Problems found in the folder's own tables (scenes.json, layers.json, scene list entries).
    const std::vector<ContentError>& Errors() const { return errors; }

    static constexpr int kLayerCount = 32;

private:
    void ScanTemplates();
    void ScanScenes();
    void ReadSceneList();
    void ReadLayers();

    std::filesystem::path contentDir;
    std::map<std::string, std::filesystem::path, std::less<>> templates;
    std::map<std::string, std::vector<std::string>, std::less<>> templatesByFileName;
    std::vector<std::string> sceneNames;
    std::map<std::string, std::filesystem::path, std::less<>> sceneFiles;
    std::map<std::string, int, std::less<>> layers;
    std::vector<ContentError> errors;
};

} // namespace ruckus
