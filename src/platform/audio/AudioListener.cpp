/*
 * Keeps a listener enrolled with its engine's audio system just while it is enabled, so enabling
 * order decides which one hears.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentType.h"

namespace ruckus {

namespace {

const ComponentType<AudioListener> type{"AudioListener"};

} // namespace

void AudioListener::OnEnable() {
    GetGameObject().GetEngine().Local<AudioSystem>().Add(*this);
}

void AudioListener::OnDisable() {
    GetGameObject().GetEngine().Local<AudioSystem>().Remove(*this);
}

} // namespace ruckus
