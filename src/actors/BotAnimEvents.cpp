/*
 * Hands the attack animation's event to the bot that owns the model; Awake looks the bot up when
 * myBot is unset, and without one the event is dropped.
 */
#include "actors/BotAnimEvents.h"

#include "actors/BotController.h"
#include "platform/content/ComponentType.h"

namespace ruckus {

namespace {

const ComponentType<BotAnimEvents> type{"BotAnimEvents",
                                        {Field("myBot", &BotAnimEvents::myBot)},
                                        {Method("AttackEvent", &BotAnimEvents::AttackEvent)}};

} // namespace

void BotAnimEvents::Awake() {
    if (!myBot) {
        myBot = Ref<BotController>(GetComponentInParent<BotController>(true));
    }
}

void BotAnimEvents::AttackEvent() {
    if (myBot) {
        myBot->DamageTarget();
    }
}

} // namespace ruckus
