#pragma once

#include "platform/core/ComponentBase.h"

#include <string>
#include <vector>

namespace ruckus::testing {

/// Records every life-cycle hook as "label.Hook" into a log the test owns.
class HookRecorder : public ComponentBase<HookRecorder> {
public:
    std::string label = "r";
    std::vector<std::string>* log = nullptr;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

    void Record(const std::string& hook) const {
        if (log != nullptr) {
            log->push_back(label + "." + hook);
        }
    }
};

/// Attaches a recorder before anything can run, so even Awake is logged.
inline HookRecorder& AddRecorder(GameObject& object, std::vector<std::string>& log, std::string label) {
    const bool wasActive = object.ActiveSelf();
    object.SetActive(false);
    HookRecorder& recorder = object.AddComponent<HookRecorder>();
    recorder.label = std::move(label);
    recorder.log = &log;
    object.SetActive(wasActive);
    return recorder;
}

} // namespace ruckus::testing
