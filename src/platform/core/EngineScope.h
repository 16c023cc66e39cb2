#pragma once

namespace ruckus {

class Engine;

/// Makes an engine the current one (what Engine::Current() and the static facades resolve to)
/// while the scope lives, then restores the previous one.
class EngineScope {
public:
    explicit EngineScope(Engine& engine);
    ~EngineScope();
    EngineScope(const EngineScope&) = delete;
    EngineScope& operator=(const EngineScope&) = delete;

private:
    Engine* previous;
};

} // namespace ruckus
