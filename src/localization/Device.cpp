/*
 * Decides whether the device is weak: the engine's forced flag wins, otherwise IsWeak judges
 * platform and memory.
 */
#include "localization/Device.h"

#include "platform/core/EngineLocal.h"

namespace ruckus {

namespace {

struct DeviceStatics {
    bool forcedWeak = false;
};

} // namespace

bool Device::isWeakDevice() {
    return EngineLocal<DeviceStatics>().forcedWeak ||
           IsWeak(Application::Platform(), Application::SystemMemorySizeMB());
}

bool Device::IsWeak(RuntimePlatform platform, int memoryMB) {
    // The limit itself is not weak: on Android 1799 MB is, 1800 MB is not.
    return platform == RuntimePlatform::Android && memoryMB < WeakMemoryMB;
}

void Device::ForceWeak(bool weak) {
    EngineLocal<DeviceStatics>().forcedWeak = weak;
}

} // namespace ruckus
