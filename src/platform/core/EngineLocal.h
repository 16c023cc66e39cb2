#pragma once

#include "platform/core/Engine.h"

namespace ruckus {

/// One T per engine: the current engine's instance, created on first use and destroyed with the
/// engine (after its scene objects, in reverse order of creation). This is where services and the
/// game's "static" state live, so that several engines in one process never share it:
///
///     struct GameControllerStatics { Ref<GameController> instance; Event<> MatchFinidhed; };
///     EngineLocal<GameControllerStatics>().MatchFinidhed.Raise();
template <class T>
T& EngineLocal() {
    return Engine::Current().Local<T>();
}

} // namespace ruckus
