/*
 * Checks which maps the offline sandbox selector lists and in what order, comparing ids only. Each
 * test fills a catalogue by hand and passes it to the static ListedMaps, so no selector object is
 * needed.
 */
#include "sandbox/OfflineSandboxMapSelector.h"

#include "match/DataModel.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

Map MapOf(MapID id, int order, bool sandbox, bool pvp) {
    Map map;
    map.mapID = id;
    map.order = order;
    map.sandboxCompatible = sandbox;
    map.PvPCompatible = pvp;
    return map;
}

std::vector<MapID> Ids(const std::vector<Map>& maps) {
    std::vector<MapID> ids;
    for (const Map& map : maps) {
        ids.push_back(map.mapID);
    }
    return ids;
}

class OfflineSandboxMapSelectorTest : public ::testing::Test {
protected:
    Engine engine{{.name = "sandbox maps"}};
    EngineScope scope{engine};
    // Declared after scope, so the object is created while the test's engine is in force.
    DataModel& catalogue = GameObject::Create("Catalogue").AddComponent<DataModel>();
};

TEST_F(OfflineSandboxMapSelectorTest, ListsTheSandboxMapsHighestOrderFirst) {
    // Dust has the highest order, 100, but lacks the sandbox flag and drops out; 90 then comes
    // before 85.
    catalogue.Maps = {MapOf(MapID::Polygon, 85, true, false), MapOf(MapID::Dust, 100, false, true),
                      MapOf(MapID::TovelHouse, 90, true, true)};
    EXPECT_EQ(Ids(OfflineSandboxMapSelector::ListedMaps(catalogue)),
              (std::vector<MapID>{MapID::TovelHouse, MapID::Polygon}));
}

TEST_F(OfflineSandboxMapSelectorTest, ACatalogueWithoutSandboxMapsListsItsFreeForAllMaps) {
    // With no sandbox flag set, the PvP flag decides: Battle leads with 10 but has neither,
    // leaving 7 before 5.
    catalogue.Maps = {MapOf(MapID::Battle, 10, false, false), MapOf(MapID::Dust, 5, false, true),
                      MapOf(MapID::City, 7, false, true)};
    EXPECT_EQ(Ids(OfflineSandboxMapSelector::ListedMaps(catalogue)),
              (std::vector<MapID>{MapID::City, MapID::Dust}));
}

} // namespace
} // namespace ruckus
