// The room list of the room browser: filtering, pages and rows.

#include "economy/StorageController.h"
#include "match/MultiplayerController.h"
#include "menus/AvaibleRoomRowItem.h"
#include "menus/GameConnectionScreen.h"
#include "menus/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/Network.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ruckus {

void GameConnectionScreen::PagingNextBtn(int sign) {
    // Stepping back from the first page stays there, while stepping past the end is left to
    // ShowAvaiableRooms. With three pages, +1 from index 2 gives 3, which becomes 0.
    pageIndex = std::max(0, pageIndex + sign);
    ShowAvaiableRooms();
}

std::vector<RoomInfo> GameConnectionScreen::ListedRooms() const {
    // A copy, so the filters below leave the client's own list whole.
    std::vector<RoomInfo> rooms = Network::Client().RoomList();
    const StorageController* storage = StorageController::instance();
    // With no storage controller the build counts as a normal one and full rooms are dropped.
    if (storage == nullptr || !storage->isDevelopmentBuild) {
        std::erase_if(rooms, [](const RoomInfo& room) { return AvaibleRoomRowItem::IsFull(room); });
    }
    if (MultiplayerController::gameType() == GameMode::ZombieApocalypse) {
        std::erase_if(rooms, [](const RoomInfo& room) {
            // ModeOf may give no value, which compares unequal to every mode, so rooms with an
            // unrecognised mode are dropped too.
            return AvaibleRoomRowItem::ModeOf(room) != GameMode::ZombieApocalypse;
        });
    }
    return rooms;
}

void GameConnectionScreen::ShowAvaiableRooms() {
    RemoveRows();
    const std::vector<RoomInfo> rooms = ListedRooms();
    Log::Info("menus", "rooms = {}", Network::Client().RoomList().size());
    const int perPage = std::max(1, listLength);
    const int count = static_cast<int>(rooms.size());
    // Rounds up: at 17 per page, 34 rooms give 50 / 17 = 2 pages and 35 give 51 / 17 = 3.
    const int pages = (count + perPage - 1) / perPage;
    // Beyond the last page the browser wraps to the first.
    if (pages < pageIndex + 1) {
        pageIndex = 0;
    }
    const int first = perPage * pageIndex;
    for (int index = first; index < std::min(count, first + perPage); ++index) {
        AddRow(rooms[static_cast<size_t>(index)], index - first);
    }
    if (roomsPageIndexLbl) {
        roomsPageIndexLbl->text = std::to_string(pageIndex + 1);
    }
    if (maxRoomsCountLbl) {
        maxRoomsCountLbl->text = std::to_string(pages);
    }
    if (noRoomsLabel) {
        noRoomsLabel->SetActive(count == 0);
    }
    // This build used the newest list, so a waiting one is covered as well.
    listPending = false;
    prevUpdTime = Time::GameTime();
}

void GameConnectionScreen::AddRow(const RoomInfo& room, int slot) {
    const GameObject* prototype = RoomRowPrefab.Get();
    if (prototype == nullptr || !avaiableRoomsScrollContent) {
        Log::Error("menus", "the room browser has no row template or no container for the rows");
        return;
    }
    // At least 1, as it divides the slot. With 9 per column, slot 10 is column 1, row 1, placed at
    // (610, -56).
    const int perColumn = std::max(1, rowsPerColumn);
    GameObject& row = ScreenParts::AddRow(
        *prototype, *avaiableRoomsScrollContent,
        {rowStep.x * static_cast<float>(slot / perColumn), rowStep.y * static_cast<float>(slot % perColumn)});
    AvaibleRoomRowItem* item = row.GetComponent<AvaibleRoomRowItem>();
    if (item == nullptr) {
        Log::Error("menus", "the room row template has no AvaibleRoomRowItem");
        return;
    }
    item->SetData(room);
    avaiableRoomsRowItems.emplace_back(item);
    if (item->button) {
        // The room is captured by value because the list it comes from is local to
        // ShowAvaiableRooms and is gone by the time of a tap.
        rowClicks.push_back(
            item->button->onClick.AddListener([this, room] { OnAvaiableRoomRowClick(room); }));
    }
}

void GameConnectionScreen::RemoveRows() {
    // Click subscriptions end before the buttons they listen to are removed.
    rowClicks.clear();
    for (const Ref<AvaibleRoomRowItem>& item : avaiableRoomsRowItems) {
        if (item) {
            ScreenParts::RemoveRow(item->GetGameObject());
        }
    }
    avaiableRoomsRowItems.clear();
}

} // namespace ruckus
