/*
 * Forwards each game event to Analytics::CustomEvent with a single named parameter, and keeps no
 * state of its own.
 */
#include "match/AnaliticsManager.h"

#include "platform/services/Analytics.h"

#include <string>

namespace ruckus {

void AnaliticsManager::BuyGood(std::string_view goodId) {
    Analytics::CustomEvent("BuyGood", {{"goodId", std::string(goodId)}});
}

void AnaliticsManager::Currency(int balance) {
    Analytics::CustomEvent("Currency", {{"Currency", balance}});
}

} // namespace ruckus
