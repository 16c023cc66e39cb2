#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ruckus {

class Text;

/// A debug view of the engine log: while enabled, every log line is appended to a label.
class LogListener : public ComponentBase<LogListener> {
public:
    Ref<Text> logText;

    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription messages;
};

} // namespace ruckus
