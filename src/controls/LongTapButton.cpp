/*
 * Times a press and reports it both while held and on release. OnTouchDown starts the Hold
 * routine, which advances progress frame by frame and announces completion; OnTouchUp stops it,
 * reports the result and clears the display.
 */
#include "controls/LongTapButton.h"

#include "controls/ILongBtnTapUIUpdater.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace ruckus {

namespace {

const ComponentType<LongTapButton> type{
    "LongTapButton",
    {Field("PeriodTime", &LongTapButton::PeriodTime),
     Field("OnLongTapUpIncomplete", &LongTapButton::OnLongTapUpIncomplete),
     Field("OnLongTapComplete", &LongTapButton::OnLongTapComplete)},
    {Method("OnTouchDown", &LongTapButton::OnTouchDown), Method("OnTouchUp", &LongTapButton::OnTouchUp)}};

} // namespace

void LongTapButton::Start() {
    // A display assigned beforehand is kept.
    if (progressListener) {
        return;
    }
    const auto displays = GetComponentsInChildren<ILongBtnTapUIUpdater>(true);
    if (!displays.empty()) {
        progressListener = Ref<Component>(dynamic_cast<Component*>(displays.front()));
    }
}

void LongTapButton::OnTouchDown() {
    holdTime = Time::GameTime();
    TouchDown.Raise();
    // Stops an earlier hold, so two routines never advance progress together.
    StopRoutine(holding);
    holding = StartRoutine(Hold());
}

void LongTapButton::OnTouchUp() {
    // Must come before progress is cleared below, or listeners would get 0.
    OnLongTapUpIncomplete.Invoke(progress);
    StopRoutine(holding);
    // A period of 0 (bad content) would divide by zero: such a hold counts as complete.
    const float held = PeriodTime > 0.0f ? (Time::GameTime() - holdTime) / PeriodTime : 1.0f;
    TouchUp.Raise(held);
    progress = 0.0f;
    ShowProgress(0.0f);
}

// The last frame can overshoot: with a period of 1.8, reaching 1.81 seconds shows about 1.006. A
// period of 0 skips the loop and completes without waiting.
Routine LongTapButton::Hold() {
    float t = 0.0f;
    while (t < PeriodTime) {
        co_await NextFrame{};
        t += Time::DeltaTime();
        progress = t / PeriodTime;
        ShowProgress(progress);
    }
    OnLongTapComplete.Invoke();
}

void LongTapButton::ShowProgress(float value) const {
    if (auto* display = dynamic_cast<ILongBtnTapUIUpdater*>(progressListener.Get())) {
        display->SetValue(value);
    }
}

} // namespace ruckus
