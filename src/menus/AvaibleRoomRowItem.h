#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/net/RoomClient.h"
#include "shared/GameEnums.h"

#include <optional>
#include <string>

namespace ruckus {

class Button;
class Image;
class Text;

/// One row of the room browser: the room's title, its players and maximum, its mode and map, and
/// a lock for a room with a password. The room's properties come from other clients: an unknown
/// mode or map reads "?" and the row cannot be tapped; the title is shown as plain text.
class AvaibleRoomRowItem : public ComponentBase<AvaibleRoomRowItem> {
public:
    /// Characters of a room title the browser shows (titles are made no longer).
    static constexpr size_t kTitleLength = 22;

    Ref<Text> roomName;
    Ref<Text> maxPlayersCount;
    Ref<Text> currentPlayersCount;
    Ref<Text> mode;
    Ref<Text> mapTitle;
    Ref<Image> mapIcon;
    Ref<GameObject> passswordLockImg;
    /// The tap on the row; not interactable for a room that cannot be joined.
    Ref<Button> button;
    /// The row's face, dimmed for a room that cannot be joined.
    Ref<Image> background;

    void SetData(const RoomInfo& room);
    /// Whether a tap may join the room: a mode and a map of this game and a free seat.
    void SetJoinable(bool joinable);

    /// The room's "mode", when it is one of the game's modes.
    static std::optional<GameMode> ModeOf(const RoomInfo& room);
    /// The room's "map", when it is one of the game's maps.
    static std::optional<MapID> MapOf(const RoomInfo& room);
    static bool IsFull(const RoomInfo& room);
    /// A room title as the player may see it: no control characters, at most kTitleLength characters.
    static std::string TitleText(const std::string& name);
};

} // namespace ruckus
