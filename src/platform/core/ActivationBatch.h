#pragma once

namespace ruckus {

class Engine;

/// Holds back Awake and OnEnable of the objects created or activated while it lives, so a loader
/// can build a tree and fill in field values first. When the outermost batch ends, all held
/// Awakes run (in creation order, each tree depth first), then all OnEnables. Scene builders
/// run inside one.
class ActivationBatch {
public:
    explicit ActivationBatch(Engine& engine);
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;

private:
    Engine& engine;
};

} // namespace ruckus
