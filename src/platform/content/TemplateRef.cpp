/*
 * Loads the named template on each call through Resources, and skips the lookup when no name is
 * set.
 */
#include "platform/content/TemplateRef.h"

#include "platform/content/Resources.h"

namespace ruckus {

GameObject* TemplateRef::Get() const {
    return name.empty() ? nullptr : Resources::Load(name);
}

} // namespace ruckus
