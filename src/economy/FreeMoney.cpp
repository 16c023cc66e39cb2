/*
 * Get hands the amount unchanged to LocalStore::GiveMoney, which saves the new balance and
 * announces it.
 */
#include "economy/FreeMoney.h"

#include "economy/LocalStore.h"
#include "platform/content/ComponentType.h"

namespace ruckus {

namespace {

const ComponentType<FreeMoney> type{"FreeMoney", {}, {Method("Get", &FreeMoney::Get)}};

} // namespace

void FreeMoney::Get(int mod) {
    LocalStore::GiveMoney(mod);
}

} // namespace ruckus
