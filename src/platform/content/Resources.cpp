/*
 * Answers template lookups by name through the current content library. Load goes to the library's
 * loader and logs a failure as a warning, while Exists and FullName only resolve the name in its
 * index and drop the error text.
 */
#include "platform/content/Resources.h"

#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"

namespace ruckus {

GameObject* Resources::Load(std::string_view name) {
    std::string error;
    GameObject* found = ContentLibrary::Current().LoadTemplate(name, error);
    if (found == nullptr) {
        Log::Warning("content", "Resources::Load(\"{}\"): {}", name, error);
    }
    return found;
}

bool Resources::Exists(std::string_view name) {
    std::string error;
    return ContentLibrary::Current().Index().ResolveTemplate(name, error).has_value();
}

std::string Resources::FullName(std::string_view name) {
    std::string error;
    return ContentLibrary::Current().Index().ResolveTemplate(name, error).value_or(std::string());
}

} // namespace ruckus
