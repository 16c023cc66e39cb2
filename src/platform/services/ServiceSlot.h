#pragma once

#include <memory>

namespace ruckus {

/// An engine's outside service of one kind (Provider): the local stand-in until a real one is set.
/// Kept with EngineLocal, so each engine in a process has its own.
template <class Provider, class Local>
struct ServiceSlot {
    std::unique_ptr<Provider> provider = std::make_unique<Local>();
};

} // namespace ruckus
