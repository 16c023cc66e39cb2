/*
 * Turns a scene's JSON list into root objects, either live in the active scene or under a
 * throwaway holder that only serves to collect faults. Build and Check both look up the file
 * first, then share ReadScene, which reads each root and afterwards runs the deferred steps. Build
 * reports faults and removes what it made; Check returns them. All of it works on the current
 * content library, so an engine must be current.
 */
#include "platform/content/SceneLoader.h"

#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonFile.h"
#include "platform/content/ObjectPaths.h"
#include "platform/content/ObjectReader.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ruckus {

namespace {

constexpr std::string_view kTag = "content";

// Reads a scene file's roots, into the active scene or under holder; the faults stay in context.
std::vector<GameObject*> ReadScene(std::string_view name, ReadContext& context, Transform* holder) {
    // The scene must exist in the index: the file lookup below is dereferenced unchecked, and both
    // callers test it first.
    ContentLibrary& library = ContentLibrary::Current();
    context.SetIndex(&library.Index());
    std::vector<GameObject*> roots;
    const auto document = JsonFile::Read(*library.Index().SceneFile(name), context);
    if (document && !document->is_array()) {
        context.Error("expected a list of root object nodes");
    } else if (document) {
        ObjectReader reader(context, library);
        for (size_t i = 0; i < document->size(); ++i) {
            // Puts the element number in the path, so a fault in the third root starts with "/2".
            const auto scope = context.Enter(i);
            if (GameObject* root = reader.ReadSceneRoot((*document)[i], holder)) {
                roots.push_back(root);
            }
        }
        // Waits until all roots are read, so that a reference in the first root can reach an
        // object in the last.
        context.RunDeferred(ObjectPaths::OfScene(roots));
    }
    return roots;
}

// The scene's file, or null with the fault added to missing.
const std::filesystem::path* SceneFile(std::string_view name, std::vector<ContentError>& missing) {
    const ContentIndex& index = ContentLibrary::Current().Index();
    const std::filesystem::path* file = index.SceneFile(name);
    if (file == nullptr) {
        // With no scene file to blame, the fault names the scenes folder and leaves the JSON path
        // empty.
        missing.push_back(
            {index.DisplayName(index.ContentDir() / "scenes"), "", fmt::format("no scene \"{}\"", name)});
    }
    return file;
}

std::string DisplayName(const std::filesystem::path& file) {
    return ContentLibrary::Current().Index().DisplayName(file);
}

} // namespace

void SceneLoader::Install(Engine& engine) {
    const EngineScope scope(engine);
    engine.SetSceneList(ContentLibrary::Current().Index().SceneNames());
    engine.SetSceneBuilder([](Engine& building, std::string_view name) {
        // The scope in Install has ended by the time the engine calls this, so the engine is made
        // current again.
        const EngineScope current(building);
        return Build(name);
    });
}

bool SceneLoader::Build(std::string_view name) {
    std::vector<ContentError> missing;
    const std::filesystem::path* file = SceneFile(name, missing);
    if (file == nullptr) {
        ContentLibrary::Current().Report(missing);
        return false;
    }
    ReadContext context(DisplayName(*file));
    const std::vector<GameObject*> roots = ReadScene(name, context, nullptr);
    // Tested after ReadScene has run the deferred steps, so a bad reference fails the build just
    // like a malformed node.
    if (!context.Failed()) {
        return true;
    }
    ContentLibrary::Current().Report(context.Errors());
    Log::Error(kTag, "scene \"{}\" was not built: its file has faults", name);
    for (GameObject* root : roots) {
        // Deactivated first, so the held Awakes of the half-built scene never run.
        root->SetActive(false);
        Object::Destroy(root);
    }
    return false;
}

std::vector<ContentError> SceneLoader::Check(std::string_view name) {
    std::vector<ContentError> missing;
    const std::filesystem::path* file = SceneFile(name, missing);
    if (file == nullptr) {
        return missing;
    }
    ReadContext context(DisplayName(*file));
    // The roots hang under a template instead of entering the active scene, and destroying this
    // one holder discards them all.
    GameObject& holder = GameObject::CreateTemplate(fmt::format("scene check {}", name));
    ReadScene(name, context, &holder.GetTransform());
    Object::Destroy(holder);
    return context.Errors();
}

} // namespace ruckus
