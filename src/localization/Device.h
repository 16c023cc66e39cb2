#pragma once

#include "platform/services/Application.h"

namespace ruckus {

/// How much the game may ask of the device it runs on.
class Device {
public:
    /// Phones with less memory than this count as weak.
    static constexpr int WeakMemoryMB = 1800;

    /// An Android phone with less than WeakMemoryMB of memory, or a device forced to count as weak.
    static bool isWeakDevice();
    /// The weak-device rule itself.
    static bool IsWeak(RuntimePlatform platform, int memoryMB);
    /// Makes this engine's device count as weak, to try the thinned-out game on a desktop.
    static void ForceWeak(bool weak);
};

} // namespace ruckus
