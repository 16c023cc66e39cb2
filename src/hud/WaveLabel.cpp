/*
 * Keeps a label in step with the zombie waves: Start subscribes to the wave event, shows the
 * current wave at once, and deactivates the object when it finds no manager.
 */
#include "hud/WaveLabel.h"

#include "actors/ZombieManager.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#include <string>

namespace ruckus {

namespace {

const ComponentType<WaveLabel> type{"WaveLabel", {Field("label", &WaveLabel::label)}};

} // namespace

void WaveLabel::Start() {
    waveChanged = ZombieManager::WaveChanged().Add([this](int wave) { Show(wave); });
    const ZombieManager* waves = Object::FindObjectOfType<ZombieManager>();
    GetGameObject().SetActive(waves != nullptr);
    if (waves != nullptr) {
        Show(waves->currentWave);
    }
}

void WaveLabel::OnDestroy() {
    waveChanged.Reset();
}

void WaveLabel::Show(int wave) {
    if (label) {
        // The manager's number counts from 0, so wave 2 reads "Wave 3".
        label->text = "Wave " + std::to_string(wave + 1);
    }
}

} // namespace ruckus
