#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <string>

namespace ruckus {

class Text;

/// One player in a team's list of the team panel.
class TeamJoiningPlayerRow : public ComponentBase<TeamJoiningPlayerRow> {
public:
    Ref<Text> playerName;
    Ref<Text> fragsCount;

    /// Shown as plain text: another player chose it.
    void SetPlayerName(const std::string& name);
    void SetFragsCount(int frags);
};

} // namespace ruckus
