#pragma once

namespace ruckus {

/// Points of Engine::Step where subsystems outside the core plug in (see Engine::Step).
enum class FramePhase {
    FrameStart, ///< before anything else: input polling
    Network,    ///< 1: incoming network messages are dispatched
    Physics,    ///< 2: after the FixedUpdate of each fixed step: simulation and its callbacks
    Animation,  ///< 5: animators evaluate, animation events fire
    UI,         ///< 7: canvases lay out and route pointers
    Render,     ///< 7: the frame is drawn
    FrameEnd,   ///< after destruction and scene loading
};

inline constexpr int kFramePhaseCount = 7;

} // namespace ruckus
