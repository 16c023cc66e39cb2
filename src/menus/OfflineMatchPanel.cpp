/*
 * Keeps the player's offline match choice and turns it into a running match. The choice lives in
 * engine-local state, not in the panel, and the step methods change one part of it and refresh the
 * labels through Show. Chosen repairs the mode and the fighter count on access, while MapOf works
 * out the map on each read, so the stored choice may hold no map at all. Play hands the fighters
 * to ComputerFighters, then StartOfflineMatch sets up an offline room and loads the map's scene.
 */
#include "menus/OfflineMatchPanel.h"

#include "actors/ComputerFighters.h"
#include "localization/LocalizatioManager.h"
#include "match/DataModel.h"
#include "match/Map.h"
#include "match/MultiplayerController.h"
#include "menus/GameTypeSelectScreen.h"
#include "menus/ScreenManager.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/Network.h"
#include "platform/ui/Text.h"
#include "shared/EnumNames.h"

#include <algorithm>
#include <fmt/format.h>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "menus";

const ComponentType<OfflineMatchPanel> type{
    "OfflineMatchPanel",
    {Field("modeLabel", &OfflineMatchPanel::modeLabel), Field("mapLabel", &OfflineMatchPanel::mapLabel),
     Field("fightersLabel", &OfflineMatchPanel::fightersLabel),
     Field("difficultyLabel", &OfflineMatchPanel::difficultyLabel)},
    {Method("Open", &OfflineMatchPanel::Open), Method("Close", &OfflineMatchPanel::Close),
     Method("NextMode", &OfflineMatchPanel::NextMode),
     Method("PreviousMode", &OfflineMatchPanel::PreviousMode), Method("NextMap", &OfflineMatchPanel::NextMap),
     Method("PreviousMap", &OfflineMatchPanel::PreviousMap),
     Method("MoreFighters", &OfflineMatchPanel::MoreFighters),
     Method("FewerFighters", &OfflineMatchPanel::FewerFighters),
     Method("NextDifficulty", &OfflineMatchPanel::NextDifficulty),
     Method("PreviousDifficulty", &OfflineMatchPanel::PreviousDifficulty),
     Method("Play", &OfflineMatchPanel::Play), Method("OpenSavedGames", &OfflineMatchPanel::OpenSavedGames),
     Method("OpenSandboxMaps", &OfflineMatchPanel::OpenSandboxMaps)}};

// Kept apart from the component, so the choice is not lost when a panel is destroyed with its
// scene.
struct OfflineMatchPanelStatics {
    OfflineMatchPanel::Choice chosen;
};

// Wrapped yields 0, 1 or 2 for this count, and StepDifficulty casts that straight back, so the
// FighterDifficulty values must be exactly those numbers.
constexpr int kDifficulties = 3;

std::string_view DifficultyKey(FighterDifficulty difficulty) {
    switch (difficulty) {
    case FighterDifficulty::Easy:
        return "offline_easy";
    case FighterDifficulty::Hard:
        return "offline_hard";
    default:
        return "offline_normal";
    }
}

/// Steps index by step through count places, round the end.
int Wrapped(int index, int step, int count) {
    // In C++ the remainder keeps the sign of the dividend, hence the second addition: index 0,
    // step -1 and count 8 give -1, then (-1 + 8) % 8 = 7. The count must not be zero.
    return ((index + step) % count + count) % count;
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
    if (label) {
        label->text = text;
    }
}

} // namespace

OfflineMatchPanel::Choice& OfflineMatchPanel::Chosen() {
    Choice& chosen = EngineLocal<OfflineMatchPanelStatics>().chosen;
    if (std::find(kModes.begin(), kModes.end(), chosen.mode) == kModes.end()) {
        chosen.mode = kModes.front();
    }
    // A negative count means none has been set yet. The default depends on the mode, so it is
    // filled in after the mode has been repaired.
    if (chosen.fighters < 0) {
        chosen.fighters = DefaultFighters(chosen.mode);
    }
    return chosen;
}

int OfflineMatchPanel::DefaultFighters(GameMode mode) {
    return ComputerFighters::IsFightMode(mode) ? ComputerFighters::DefaultCount : 0;
}

std::vector<MapID> OfflineMatchPanel::MapsFor(GameMode mode) {
    std::vector<MapID> maps;
    for (const Map* map : GameTypeSelectScreen::MapsFor(mode)) {
        maps.push_back(map->mapID);
    }
    return maps;
}

std::optional<MapID> OfflineMatchPanel::MapOf(const Choice& choice) {
    const std::vector<MapID> maps = MapsFor(choice.mode);
    if (maps.empty()) {
        return std::nullopt;
    }
    // A stored map is honoured only while the mode still offers it; otherwise the first map is
    // used and the stored choice stays unchanged.
    if (choice.map && std::find(maps.begin(), maps.end(), *choice.map) != maps.end()) {
        return choice.map;
    }
    return maps.front();
}

void OfflineMatchPanel::Open() {
    GetGameObject().SetActive(true);
    // The labels are rewritten on each opening, because the choice outlives the panel and its
    // texts may be out of date.
    Show();
}

void OfflineMatchPanel::Close() {
    GetGameObject().SetActive(false);
}

void OfflineMatchPanel::StepMode(int step) {
    Choice& choice = Chosen();
    const auto at = std::find(kModes.begin(), kModes.end(), choice.mode);
    // Chosen guarantees a mode from kModes, so the search succeeds and the index is within the
    // array.
    const int index = static_cast<int>(at - kModes.begin());
    const GameMode next = kModes[static_cast<size_t>(Wrapped(index, step, static_cast<int>(kModes.size())))];
    // A fight brings its fighters back; a mode without one starts empty.
    if (ComputerFighters::IsFightMode(next) != ComputerFighters::IsFightMode(choice.mode)) {
        // Stepping between two modes of the same kind keeps the count the player set. The
        // comparison needs the old mode, so it comes before the assignment below.
        choice.fighters = DefaultFighters(next);
    }
    choice.mode = next;
    // Each change of mode goes back to the new mode's first map, even when that mode also offers
    // the old one.
    choice.map.reset();
    Show();
}

void OfflineMatchPanel::StepMap(int step) {
    Choice& choice = Chosen();
    const std::vector<MapID> maps = MapsFor(choice.mode);
    const std::optional<MapID> current = MapOf(choice);
    // Leaving here when the mode has no maps also keeps Wrapped from dividing by a zero count.
    if (!current) {
        return;
    }
    // MapOf returns a member of this same list, so the index is valid; with no map stored, the
    // first step moves on from the first map.
    const int index = static_cast<int>(std::find(maps.begin(), maps.end(), *current) - maps.begin());
    choice.map = maps[static_cast<size_t>(Wrapped(index, step, static_cast<int>(maps.size())))];
    Show();
}

void OfflineMatchPanel::StepFighters(int step) {
    Choice& choice = Chosen();
    // Unlike the other choices the count stops at its ends: one fewer than 0 stays 0, and one more
    // than MaxCount stays MaxCount.
    choice.fighters = std::clamp(choice.fighters + step, 0, ComputerFighters::MaxCount);
    Show();
}

void OfflineMatchPanel::StepDifficulty(int step) {
    Choice& choice = Chosen();
    choice.difficulty =
        static_cast<FighterDifficulty>(Wrapped(static_cast<int>(choice.difficulty), step, kDifficulties));
    Show();
}

void OfflineMatchPanel::Show() const {
    const Choice& choice = Chosen();
    SetLabel(modeLabel, LocalizatioManager::GetStringByKey(fmt::format("mode_{}", EnumName(choice.mode))));
    const std::optional<MapID> map = MapOf(choice);
    const DataModel* catalogue = DataModel::instance();
    // Without a map, a catalogue or a catalogue entry the label falls back to a dash.
    const Map* entry = map && catalogue != nullptr ? catalogue->GetMap(*map) : nullptr;
    SetLabel(mapLabel, entry != nullptr ? entry->name : std::string("-"));
    SetLabel(fightersLabel, choice.fighters == 0 ? LocalizatioManager::GetStringByKey("offline_no_fighters")
                                                 : std::to_string(choice.fighters));
    SetLabel(difficultyLabel, LocalizatioManager::GetStringByKey(DifficultyKey(choice.difficulty)));
}

void OfflineMatchPanel::Play() {
    const Choice& choice = Chosen();
    const std::optional<MapID> map = MapOf(choice);
    if (!map) {
        Log::Error(Tag, "no map of the catalogue can hold an offline {} match", EnumName(choice.mode));
        return;
    }
    // StartOfflineMatch does not set the fighters itself, so they are stored here, before the
    // scene loads.
    ComputerFighters::Requested() = {choice.fighters, choice.difficulty};
    StartOfflineMatch(choice.mode, *map);
}

void OfflineMatchPanel::OpenSavedGames() {
    OpenScreen(&ScreenManager::loadSavedGameScreen);
}

void OfflineMatchPanel::OpenSandboxMaps() {
    OpenScreen(&ScreenManager::offlineSandboxMapScreen);
}

// Takes a pointer to a ScreenManager member, so callers can name a screen without first finding
// the manager.
void OfflineMatchPanel::OpenScreen(Ref<BaseScreen> ScreenManager::*screen) {
    ScreenManager* screens = ScreenManager::instance();
    if (screens == nullptr || !(screens->*screen)) {
        return;
    }
    // The panel closes only once the target screen is known to exist; otherwise the player would
    // lose the panel and get nothing in its place.
    Close();
    screens->ShowScreen(*(screens->*screen));
}

void OfflineMatchPanel::StartOfflineMatch(GameMode mode, MapID map) {
    // The enumerator's name doubles as the scene name, so renaming a MapID value means renaming
    // its scene too.
    const std::string scene = EnumName(map);
    Log::Info(Tag, "offline {} in {}", EnumName(mode), scene);
    // Offline mode is switched on before the room is created, so that the request is made offline.
    // The mode is likewise set before the scene loads, ready for what runs there.
    Network::SetOfflineMode(true);
    Network::Client().CreateRoom(std::string("OfflineRoom"), RoomOptions{10, true, true, {}, {}});
    MultiplayerController::gameType() = mode;
    Network::LoadLevel(scene);
}

} // namespace ruckus
