#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>

namespace ruckus {

class Text;

/// The battle royale's last screen: the survivor's name, then back to the menu.
class BattleRoyalePvPFinalTable : public ComponentBase<BattleRoyalePvPFinalTable> {
public:
    /// Seconds the winner shows before the game returns to the menu.
    static constexpr float MenuDelay = 2.5f;

    Ref<Text> winnerNameText;

    void Awake() override;
    void ShowTable();
    /// The match ended with this survivor; empty when nobody survived.
    void OnBattleRoyaleFinished(const std::string& winnerName);

private:
    Subscription battleRoyaleFinished;
};

} // namespace ruckus
