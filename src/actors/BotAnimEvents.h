#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

class BotController;

/// On a bot's animated model: the attack animation's hit moment calls AttackEvent by name.
class BotAnimEvents : public ComponentBase<BotAnimEvents> {
public:
    /// The bot in its parents or on its own object; found on creation when not set.
    Ref<BotController> myBot;

    void Awake() override;
    void AttackEvent();
};

} // namespace ruckus
