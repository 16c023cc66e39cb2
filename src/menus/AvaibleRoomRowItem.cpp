/*
 * Fills one room row from a RoomInfo and decides whether it can be tapped. SetData writes the
 * labels, the icon and the lock, then passes its verdict to SetJoinable, which sets the button and
 * the background together. ModeOf and MapOf share one path: IntProperty reads the raw number, and
 * NamedValue accepts it only if the enum has a name for it. Widget references are tested before
 * use, so a row may leave some of them unset.
 */
#include "menus/AvaibleRoomRowItem.h"

#include "match/DataModel.h"
#include "platform/content/ComponentType.h"
#include "platform/math/Color.h"
#include "platform/services/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/EnumNames.h"

namespace ruckus {

namespace {

const ComponentType<AvaibleRoomRowItem> type{
    "AvaibleRoomRowItem",
    {Field("roomName", &AvaibleRoomRowItem::roomName),
     Field("maxPlayersCount", &AvaibleRoomRowItem::maxPlayersCount),
     Field("currentPlayersCount", &AvaibleRoomRowItem::currentPlayersCount),
     Field("mode", &AvaibleRoomRowItem::mode), Field("mapTitle", &AvaibleRoomRowItem::mapTitle),
     Field("mapIcon", &AvaibleRoomRowItem::mapIcon),
     Field("passswordLockImg", &AvaibleRoomRowItem::passswordLockImg),
     Field("button", &AvaibleRoomRowItem::button), Field("background", &AvaibleRoomRowItem::background)}};

constexpr float kDimmedAlpha = 0.55f;

/// An integer property of the room's listing.
std::optional<int32_t> IntProperty(const RoomInfo& room, std::string_view key) {
    const auto found = room.properties.find(std::string(key));
    if (found == room.properties.end()) {
        return std::nullopt;
    }
    // A property of another type gives a null pointer here, so a room that lists its mode as a
    // string reads as having no mode instead of raising an exception.
    const auto* value = std::get_if<int32_t>(&found->second);
    return value != nullptr ? std::optional<int32_t>(*value) : std::nullopt;
}

// Lets a number through only when EnumName has a name for it. If the enum names no value 99, for
// example, a room listing 99 gives an empty result, its label reads "?" and the row cannot be
// tapped.
template <class E>
std::optional<E> NamedValue(std::optional<int32_t> value) {
    if (!value || EnumName(static_cast<E>(*value)).empty()) {
        return std::nullopt;
    }
    return static_cast<E>(*value);
}

void SetLabel(const Ref<Text>& label, std::string text) {
    if (label) {
        label->text = std::move(text);
    }
}

} // namespace

std::optional<GameMode> AvaibleRoomRowItem::ModeOf(const RoomInfo& room) {
    return NamedValue<GameMode>(IntProperty(room, "mode"));
}

std::optional<MapID> AvaibleRoomRowItem::MapOf(const RoomInfo& room) {
    return NamedValue<MapID>(IntProperty(room, "map"));
}

bool AvaibleRoomRowItem::IsFull(const RoomInfo& room) {
    // A count above the maximum is also full: 8 of 8 and 9 of 8 are full, 7 of 8 is not.
    return room.playerCount >= room.maxPlayers;
}

std::string AvaibleRoomRowItem::TitleText(const std::string& name) {
    // Control characters are removed before the cut, so they do not use up any of the characters
    // that are kept.
    return Utf8::Left(Utf8::WithoutControls(name), kTitleLength);
}

void AvaibleRoomRowItem::SetData(const RoomInfo& room) {
    if (roomName) {
        // Another player chose the title: a '<' in it is a character, never markup.
        roomName->richText = false;
        roomName->text = TitleText(room.name);
    }
    SetLabel(maxPlayersCount, std::to_string(room.maxPlayers));
    SetLabel(currentPlayersCount, std::to_string(room.playerCount));
    const std::optional<GameMode> roomMode = ModeOf(room);
    SetLabel(mode, roomMode ? EnumName(*roomMode) : std::string("?"));
    const std::optional<MapID> map = MapOf(room);
    SetLabel(mapTitle, map ? EnumName(*map) : std::string("?"));
    if (mapIcon) {
        const DataModel* catalogue = DataModel::instance();
        const Map* entry = catalogue != nullptr && map ? catalogue->GetMap(*map) : nullptr;
        // An unknown map, or a missing catalogue, sets an empty sprite, which also replaces the
        // icon of a room shown earlier in this row.
        mapIcon->sprite = entry != nullptr ? entry->icon : std::string();
    }
    if (passswordLockImg) {
        passswordLockImg->SetActive(room.isLocked);
    }
    // The lock plays no part in this: a locked room with a known mode and map and a free seat can
    // still be tapped.
    SetJoinable(roomMode.has_value() && map.has_value() && !IsFull(room));
}

void AvaibleRoomRowItem::SetJoinable(bool joinable) {
    if (button) {
        button->interactable = joinable;
    }
    if (background) {
        // Changes the alpha alone, so the background keeps the red, green and blue it was given.
        Color face = background->color;
        face.a = joinable ? 1.0f : kDimmedAlpha;
        background->color = face;
    }
}

} // namespace ruckus
