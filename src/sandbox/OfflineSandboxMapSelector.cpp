/*
 * Lists the maps fit for the sandbox and starts the chosen one offline with nothing restored.
 * Showing the screen runs Rebuild, which replaces all buttons and stores the maps in listed; a
 * click then reaches StartMap with nothing but an index into that list. The subscriptions, buttons
 * and listed maps therefore have to be renewed together.
 */
#include "sandbox/OfflineSandboxMapSelector.h"

#include "economy/AdsController.h"
#include "match/DataModel.h"
#include "match/GameController.h"
#include "menus/MapItemButton.h"
#include "menus/OfflineMatchPanel.h"
#include "menus/ScreenManager.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/net/Network.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shared/EnumNames.h"

#include <algorithm>

namespace ruckus {

namespace {

const ComponentType<OfflineSandboxMapSelector> type{
    "OfflineSandboxMapSelector",
    {Field("mapRowTemplate", &OfflineSandboxMapSelector::mapRowTemplate),
     Field("mapsContainer", &OfflineSandboxMapSelector::mapsContainer),
     Field("rowStep", &OfflineSandboxMapSelector::rowStep),
     Field("callAdsOnShow", &OfflineSandboxMapSelector::callAdsOnShow)},
    {Method("OnBackButtonClick", &OfflineSandboxMapSelector::OnBackButtonClick),
     Method("MoveToPreviousScreen", &OfflineSandboxMapSelector::MoveToPreviousScreen)}};

} // namespace

std::vector<Map> OfflineSandboxMapSelector::ListedMaps(const DataModel& catalogue) {
    std::vector<Map> maps;
    std::ranges::copy_if(catalogue.Maps, std::back_inserter(maps),
                         [](const Map& map) { return map.sandboxCompatible; });
    // The fallback applies only when not a single map is marked for the sandbox; the two kinds are
    // not mixed.
    if (maps.empty()) {
        std::ranges::copy_if(catalogue.Maps, std::back_inserter(maps),
                             [](const Map& map) { return map.PvPCompatible; });
    }
    // A stable sort keeps maps of equal order as the catalogue has them: orders 1, 3a, 3b come out
    // as 3a, 3b, 1.
    std::ranges::stable_sort(maps, std::greater<>{}, &Map::order);
    return maps;
}

void OfflineSandboxMapSelector::OnShow() {
    BaseScreen::OnShow();
    if (AdsController* ads = AdsController::instance(); ads != nullptr && callAdsOnShow) {
        ads->ShowAdsOnMenuBtnsClick();
    }
    Rebuild();
}

void OfflineSandboxMapSelector::Rebuild() {
    // Old clicks go first, since they carry indices into the list that is about to be replaced.
    clicks.clear();
    for (const Ref<MapItemButton>& item : mapItems) {
        if (item) {
            Object::Destroy(&item->GetGameObject());
        }
    }
    mapItems.clear();
    const DataModel* catalogue = DataModel::instance();
    // Without a catalogue the screen is left with no buttons, the old ones being gone already.
    if (catalogue == nullptr) {
        return;
    }
    if (!mapRowTemplate || !mapsContainer) {
        Log::Warning("menus", "the sandbox map screen has no map button or container");
        return;
    }
    // The list is a copy, so a click does not depend on the catalogue staying as it was.
    listed = ListedMaps(*catalogue);
    for (size_t index = 0; index < listed.size(); ++index) {
        GameObject& row = Object::Instantiate(*mapRowTemplate, &mapsContainer->GetTransform());
        row.SetActive(true);
        if (auto* rect = row.GetComponent<RectTransform>()) {
            // With a step of 210 the buttons stand at 0, 210 and 420.
            rect->anchoredPosition = {rowStep * static_cast<float>(index), 0.0f};
        }
        MapItemButton* item = row.GetComponent<MapItemButton>();
        // A copy without a MapItemButton could show neither icon nor name, so it is removed again.
        if (item == nullptr) {
            Object::Destroy(&row);
            continue;
        }
        item->SetIcon(listed[index].icon);
        // A map without a name of its own is labelled with the name of its enum value.
        item->SetName(listed[index].name.empty() ? std::string(EnumName(listed[index].mapID))
                                                 : listed[index].name);
        item->Select(false);
        if (Button* button = row.GetComponent<Button>()) {
            clicks.push_back(button->onClick.AddListener([this, index] { StartMap(index); }));
        }
        mapItems.emplace_back(item);
    }
}

void OfflineSandboxMapSelector::StartMap(size_t index) {
    // The index comes from a stored click, so it is checked against the current list.
    if (index >= listed.size()) {
        return;
    }
    for (size_t each = 0; each < mapItems.size(); ++each) {
        if (mapItems[each]) {
            mapItems[each]->Select(each == index);
        }
    }
    if (ScreenManager* screens = ScreenManager::instance()) {
        screens->ShowLoading(true);
    }
    // An offline room still open from an earlier match is left before the new match starts.
    if (Network::OfflineMode() && Network::Client().CurrentRoom() != nullptr) {
        Network::Client().LeaveRoom();
    }
    // An empty map: nothing saved is restored.
    GameController::gameConfigData().savedGame = {};
    // The saved game has to be cleared before this call, or the map could start with the contents
    // of one loaded earlier.
    OfflineMatchPanel::StartOfflineMatch(GameMode::Sandbox, listed[index].mapID);
}

} // namespace ruckus
