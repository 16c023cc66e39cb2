#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <string>

namespace ruckus {

class Text;

/// One player of the kick list: its number in the list and its name.
class KickOutListRow : public ComponentBase<KickOutListRow> {
public:
    Ref<Text> indexText;
    Ref<Text> playerNameText;

    void SetIndex(int index);
    /// Shown as plain text: the player chose it.
    void SetPlayerName(const std::string& name);
};

} // namespace ruckus
