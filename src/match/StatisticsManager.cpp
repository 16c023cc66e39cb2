/*
 * Hands experience to DataModel first and raises the event second, so listeners run only after the
 * new amount has been passed on.
 */
#include "match/StatisticsManager.h"

#include "match/DataModel.h"
#include "platform/core/EngineLocal.h"

namespace ruckus {

namespace {

struct StatisticsManagerStatics {
    Event<> ExpChanged;
};

} // namespace

Event<>& StatisticsManager::ExpChanged() {
    return EngineLocal<StatisticsManagerStatics>().ExpChanged;
}

void StatisticsManager::AddExp(int val) {
    DataModel::AddExp(val);
    ExpChanged().Raise();
}

} // namespace ruckus
