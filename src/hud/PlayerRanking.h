#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace ruckus {

class CharacterMotor;
class Transform;

/// The order and totals the scoreboards share.
class PlayerRanking {
public:
    /// The live characters of list (empty entries skipped), most kills first; equal counts keep
    /// the list's order.
    static std::vector<CharacterMotor*> ByFrags(const std::vector<Ref<CharacterMotor>>& list);
    /// The sum of the characters' kills, each counted as 0 or more.
    static int64_t TotalFrags(const std::vector<CharacterMotor*>& characters);
    /// Places the active children of container one below the other, from its top, in sibling
    /// order, spacing canvas units apart; each keeps its own height.
    static void StackRows(const Transform& container, float spacing = 4.0f);
    /// Hides and destroys every child of container, the last first.
    static void ClearRows(const Transform& container);
};

} // namespace ruckus
