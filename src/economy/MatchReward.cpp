#include "economy/MatchReward.h"

#include "economy/LocalStore.h"
#include "match/StatisticsManager.h"
#include "platform/math/Mathf.h"

#include <algorithm>

namespace ruckus {

int MatchReward::FragShare(int ownFrags, int64_t totalFrags, int players) {
    const float own = static_cast<float>(std::max(ownFrags, 0));
    const float total = static_cast<float>(std::max<int64_t>(totalFrags, 1));
    const float pool = static_cast<float>(PerPlayer) * static_cast<float>(std::max(players, 0));
    return std::max(Mathf::CeilToInt(own / total * pool), 1);
}

void MatchReward::Pay(int coins, int exp) {
    // The experience is only written here; the coins' flush makes both durable together.
    if (exp > 0) {
        StatisticsManager::AddExp(exp);
    }
    LocalStore::GiveMoney(std::max(coins, 0));
}

} // namespace ruckus
