#pragma once

#include "platform/content/BoundEvent.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ruckus {

/// A button that measures how long it is held: a hold of PeriodTime seconds is complete. Its
/// press and release are bound to OnTouchDown and OnTouchUp.
class LongTapButton : public ComponentBase<LongTapButton> {
public:
    /// Seconds of holding for a complete long tap.
    float PeriodTime = 1.8f;
    /// On every release, complete or not, with the hold progress.
    BoundEvent<float> OnLongTapUpIncomplete;
    /// Once, when the hold reaches PeriodTime.
    BoundEvent<> OnLongTapComplete;
    Event<> TouchDown;
    /// On release, with the seconds held / PeriodTime.
    Event<float> TouchUp;
    /// The progress display (an ILongBtnTapUIUpdater); the first one among the children on start.
    Ref<Component> progressListener;
    /// Game time of the press.
    float holdTime = 0.0f;
    float progress = 0.0f;

    void Start() override;

    void OnTouchDown();
    void OnTouchUp();

private:
    Routine Hold();
    void ShowProgress(float value) const;

    RoutineHandle holding;
};

} // namespace ruckus
