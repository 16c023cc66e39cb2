#pragma once

#include "platform/core/Event.h"

namespace ruckus {

/// The experience entry point that tells listeners (the level widget) about the change.
class StatisticsManager {
public:
    static Event<>& ExpChanged();
    /// Adds experience to the profile, then raises ExpChanged.
    static void AddExp(int val);
};

} // namespace ruckus
