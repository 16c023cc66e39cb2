/*
 * Maps originals to the identities of their copies for the context active on this thread.
 * Identities must be reserved and a Scope opened before copying starts, so that a reference copied
 * ahead of its target already finds the target's new identity.
 */
#include "platform/core/CloneContext.h"

namespace ruckus::detail {

namespace {

thread_local CloneContext* active = nullptr;

} // namespace

void CloneContext::Reserve(const std::shared_ptr<Lifetime>& original) {
    copies.emplace(original.get(), std::make_shared<Lifetime>());
}

std::shared_ptr<Lifetime> CloneContext::Remap(const std::shared_ptr<Lifetime>& original) {
    if (active == nullptr || original == nullptr) {
        return original;
    }
    const auto found = active->copies.find(original.get());
    return found != active->copies.end() ? found->second : original;
}

// Unlike Remap, an unreserved original yields a new identity, since two objects must not share
// one.
std::shared_ptr<Lifetime> CloneContext::IdentityForCopy(const std::shared_ptr<Lifetime>& original) {
    if (active != nullptr) {
        const auto found = active->copies.find(original.get());
        if (found != active->copies.end()) {
            return found->second;
        }
    }
    return std::make_shared<Lifetime>();
}

CloneContext::Scope::Scope(CloneContext& context) : previous(active) {
    active = &context;
}

CloneContext::Scope::~Scope() {
    // Restoring the previous context lets copies nest.
    active = previous;
}

} // namespace ruckus::detail
