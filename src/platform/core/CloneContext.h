#pragma once

#include "platform/core/Lifetime.h"

#include <memory>
#include <unordered_map>

namespace ruckus::detail {

/// While a template is copied, maps each original object's identity to the identity of its
/// copy, so references inside the copied tree point at the copies (a component that refers to
/// its own child keeps doing so in every instance) and references outside stay as they are.
class CloneContext {
public:
    CloneContext() = default;
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    /// Gives the original the identity its copy will take.
    void Reserve(const std::shared_ptr<Lifetime>& original);

    /// The identity of the copy of original, or original itself outside the copied tree.
    static std::shared_ptr<Lifetime> Remap(const std::shared_ptr<Lifetime>& original);
    /// The identity a new copy of original takes: the reserved one while copying, else a fresh one.
    static std::shared_ptr<Lifetime> IdentityForCopy(const std::shared_ptr<Lifetime>& original);

    /// Makes a context the one that copies consult, for the scope's lifetime.
    class Scope {
    public:
        explicit Scope(CloneContext& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CloneContext* previous;
    };

private:
    std::unordered_map<const Lifetime*, std::shared_ptr<Lifetime>> copies;
};

} // namespace ruckus::detail
