#pragma once

#include "match/Map.h"
#include "menus/BaseScreen.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ruckus {

class DataModel;
class GameObject;
class MapItemButton;
class RectTransform;

/// The menu screen that starts an empty sandbox map alone: a button for each sandbox map of the
/// catalogue (its free-for-all maps when it has none), highest order first.
class OfflineSandboxMapSelector : public ComponentBase<OfflineSandboxMapSelector, BaseScreen> {
public:
    /// A map button (MapItemButton) to copy for each map.
    Ref<GameObject> mapRowTemplate;
    Ref<RectTransform> mapsContainer;
    /// The step between the buttons, left to right.
    float rowStep = 210.0f;
    /// Gives the advert controller its menu chance each time the screen shows (within its pause).
    bool callAdsOnShow = false;
    std::vector<Ref<MapItemButton>> mapItems;

    /// The maps the screen lists, in the order it lists them.
    static std::vector<Map> ListedMaps(const DataModel& catalogue);

    void OnShow() override;
    void Rebuild();
    /// Marks the map's button and starts the map alone in the sandbox mode.
    void StartMap(size_t index);

private:
    std::vector<Map> listed;
    std::vector<Subscription> clicks;
};

} // namespace ruckus
