#pragma once

#include <string_view>

namespace ruckus {

/// The game's analytics events, sent to the platform's analytics service.
class AnaliticsManager {
public:
    /// After a coin purchase in the shop: "BuyGood" with the bought item's shop id.
    static void BuyGood(std::string_view goodId);
    /// At the coin store's start: "Currency" with the coin balance.
    static void Currency(int balance);
};

} // namespace ruckus
