/*
 * Loads templates by name and remembers the outcome, good or bad, under the full resource name.
 * LoadTemplate goes through the remembered results first and calls ReadTemplate only for a name it
 * has no usable answer for. ReadTemplate keeps the name on the loading stack while the file is
 * built, which is how templates that include each other are noticed.
 */
#include "platform/content/ContentLibrary.h"

#include "platform/content/JsonFile.h"
#include "platform/content/ObjectPaths.h"
#include "platform/content/ObjectReader.h"
#include "platform/content/ReadContext.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace ruckus {

namespace {

constexpr std::string_view kTag = "content";

} // namespace

ContentLibrary::ContentLibrary() : index(Engine::Current().Config().contentDir) {
    // Copied without Report, because the index has already logged its own problems.
    errors = index.Errors();
}

ContentLibrary& ContentLibrary::Current() {
    return EngineLocal<ContentLibrary>();
}

void ContentLibrary::Report(const std::vector<ContentError>& found) {
    for (const auto& error : found) {
        Log::Error(kTag, "{}", error.ToString());
        errors.push_back(error);
    }
}

GameObject* ContentLibrary::LoadTemplate(std::string_view name, std::string& error) {
    const auto fullName = index.ResolveTemplate(name, error);
    if (!fullName) {
        return nullptr;
    }
    // An entry whose Ref has gone empty does not count as loaded, so the file is read again.
    if (const auto found = loaded.find(*fullName); found != loaded.end() && found->second) {
        return found->second.Get();
    }
    if (const auto found = failed.find(*fullName); found != failed.end()) {
        error = found->second;
        return nullptr;
    }
    // With A and B being loaded, a request for A gives "A -> B -> A" in the message.
    if (std::find(loading.begin(), loading.end(), *fullName) != loading.end()) {
        std::string chain;
        for (const auto& link : loading) {
            chain += link + " -> ";
        }
        error = fmt::format("templates include each other: {}{}", chain, *fullName);
        return nullptr;
    }
    GameObject* root = ReadTemplate(*fullName, error);
    if (root != nullptr) {
        loaded[*fullName] = Ref<GameObject>(root);
    } else {
        // Keeping the message means a faulty file is read and reported once; later calls get the
        // same error back.
        failed.emplace(*fullName, error);
    }
    return root;
}

GameObject* ContentLibrary::ReadTemplate(const std::string& fullName, std::string& error) {
    const std::filesystem::path& file = *index.TemplateFile(fullName);
    ReadContext context(index.DisplayName(file));
    context.SetIndex(&index);
    loading.push_back(fullName);
    GameObject* root = nullptr;
    if (const auto document = JsonFile::Read(file, context)) {
        ObjectReader reader(context, *this);
        // The root is named after the last part of the path: "Characters/Rooster" gives "Rooster".
        root = reader.ReadTemplateRoot(*document, std::filesystem::path(fullName).filename().string());
        if (root != nullptr) {
            // References can point anywhere in the file, so they are resolved only now that the
            // whole object tree exists. This must come before the Failed() check, since broken
            // references are reported here.
            context.RunDeferred(ObjectPaths::OfTemplate(*root));
        }
    }
    loading.pop_back();
    if (!context.Failed()) {
        return root;
    }
    Report(context.Errors());
    // A root built from a file with faults is destroyed, so no half-read template is handed out.
    if (root != nullptr) {
        Object::Destroy(root);
    }
    error = fmt::format("template \"{}\" has faults ({})", fullName, context.File());
    return nullptr;
}

} // namespace ruckus
