#pragma once

#include "menus/BaseScreen.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/Event.h"
#include "platform/math/Vector2.h"
#include "shared/GameEnums.h"

#include <string>
#include <vector>

namespace ruckus {

class GameModeSelectionMenu;
class InputField;
class MapItemButton;
class RectTransform;
class Text;
struct Map;

/// The create-game screen: the mode, the map list of that mode, the player count, the title and
/// the password of the room to create. A refused creation, or a connection that fails or drops,
/// shows the reason and leaves the player here.
class GameTypeSelectScreen : public ComponentBase<GameTypeSelectScreen, BaseScreen> {
public:
    /// Seconds the refused-creation panel stays.
    static constexpr float kCreationFailedSeconds = 2.5f;

    Ref<Text> playersCountLabel;
    Ref<InputField> gameTitleInput;
    Ref<InputField> passwordInput;
    TemplateRef MapItemButtonPrefab;
    Ref<RectTransform> mapsContainer;
    Ref<GameModeSelectionMenu> gameModeSelectionMenu;
    /// Shows the server's reason when a creation is refused.
    Ref<GameObject> creationFailedPanel;
    Ref<Text> creationFailedReasonLbl;

    int playersCount = 10;
    int maxPlayersCount = 10;
    std::vector<Ref<MapItemButton>> mapItems;
    /// Map buttons fill a row, then the next row.
    int mapsPerRow = 2;
    /// From one map button to the next in a row (x) and from one row to the next (y).
    Vector2 mapStep{210.0f, -170.0f};

    void Start() override;
    void OnShow() override;

    void GameModeSelected(GameMode mode);
    void PlusUpPlayersCount();
    void MinusUpPlayersCount();
    void CreateGameBtnClick();
    void CreateMapsList();

    /// The room name a title gives: the title without control characters, cut to 22 characters
    /// (and to the wire's bound in bytes); "Game" and a number from 1 to 9998 when it is empty.
    static std::string RoomName(const std::string& title);
    /// The catalogue's maps a room of the mode may have, in the catalogue's order.
    static std::vector<const Map*> MapsFor(GameMode mode);

private:
    void ShowPlayersCount() const;
    /// The room was not made: the loading indicator goes and the reason shows for a moment.
    void ShowFailure();
    void AddMapButton(const Map& map, int slot);
    void SelectMap(MapItemButton& button, MapID map);

    std::vector<Subscription> failures;
    std::vector<Subscription> mapClicks;
};

} // namespace ruckus
