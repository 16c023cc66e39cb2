#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

class Text;

/// The frame-rate and ping counter in the top-left corner, over every scene. It starts disabled
/// unless the profile storage's development switch is set; the settings (or the command line)
/// enable it.
class FPSLogger : public ComponentBase<FPSLogger> {
public:
    /// Seconds between two updates of the shown rate.
    float FpsUpdateInterval = 1.0f;
    /// Time scale over frame time, summed over the frames of this interval.
    float accum = 0.0f;
    int frames = 0;
    float timeLeft = 0.0f;
    int currentFPS = 0;

    /// Makes a counter that survives scene loads, with its labels on a canvas of its own; shown
    /// from the start when asked (the command line), else as the development switch says.
    static FPSLogger& Create(bool shown);
    /// The counter of this game, or none.
    static FPSLogger* instance();

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Count();
    void Show() const;
    Text& AddLabel(const char* name, float right);

    bool shownFromStart = false;
    Ref<GameObject> labels;
    Ref<Text> fpsLabel;
    Ref<Text> pingLabel;
};

} // namespace ruckus
