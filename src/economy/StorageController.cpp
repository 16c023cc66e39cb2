/*
 * Reads and writes the player's profile as single keys in Settings, keeping no copy in memory, so
 * a change is seen by the next read. Awake makes the first object the shared instance and keeps it
 * across scene loads; Start then fills in defaults and settles the player's identity. Names and
 * ids fall back from one key to another when empty, and values kept per gun or per character use
 * the id joined with a suffix.
 */
#include "economy/StorageController.h"

#include "economy/ShopItem.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/math/RandomGenerator.h"
#include "platform/services/Application.h"
#include "platform/services/Guid.h"
#include "platform/services/Settings.h"
#include "platform/services/Utf8.h"

#include <limits>
#include <random>

namespace ruckus {

namespace {

struct StorageControllerStatics {
    Ref<StorageController> instance;
};

const ComponentType<StorageController> type{
    "StorageController", {Field("isDevelopmentBuild", &StorageController::isDevelopmentBuild)}};

std::string Keyed(std::string_view prefix, std::string_view suffix) {
    std::string key(prefix);
    key += suffix;
    return key;
}

} // namespace

StorageController* StorageController::instance() {
    return EngineLocal<StorageControllerStatics>().instance.Get();
}

void StorageController::Awake() {
    auto& statics = EngineLocal<StorageControllerStatics>();
    // The first object wins. A later copy destroys itself before it touches the shared reference
    // or asks to outlive the scene.
    if (statics.instance && statics.instance.Get() != this) {
        Destroy(GetGameObject());
        return;
    }
    statics.instance = Ref<StorageController>(this);
    DontDestroyOnLoad(GetGameObject());
}

void StorageController::Start() {
    // Tests for the key and not its value, so a stored 0, the player's choice to switch it off,
    // survives the next start.
    if (!Settings::HasKey("IsVibroAllowed")) {
        Settings::SetInt("IsVibroAllowed", 1);
    }
    // Runs before the identity is settled and the name is logged, so both come after the id has
    // been moved out of the nickname.
    TryFixPlayerIdFromNicknameOnce();
    // Written at each start, so an arena chosen in an earlier run is not carried over.
    SetSelectedArenaId("Location1");
    // Settle the identity now, so that every later reader (menus, spawn data) sees the same one.
    DeviceId();
    // PlayerName also stores a default name if there is none yet, so this log line settles the
    // name as well.
    Log::Info("profile", "player '{}'{}", PlayerName(), IsFirstLaunch() ? " (first launch)" : "");
}

void StorageController::OnDestroy() {
    auto& statics = EngineLocal<StorageControllerStatics>();
    // A rejected second copy is destroyed too, and without this test it would clear the reference
    // to the live one.
    if (statics.instance.Get() == this) {
        statics.instance = {};
    }
}

bool StorageController::IsFirstLaunch() const {
    // Only 0 means a first launch; SetIsFirstLaunch(false) stores 1 to end it.
    return Settings::GetInt("IsFirstLaunch") == 0;
}
void StorageController::SetIsFirstLaunch(bool value) const {
    Settings::SetInt("IsFirstLaunch", value ? 0 : 1);
}
std::string StorageController::SelectedArenaId() const {
    return Settings::GetString("SelectedArenaId");
}
void StorageController::SetSelectedArenaId(std::string_view value) const {
    Settings::SetString("SelectedArenaId", value);
}
int StorageController::IsVibroAllowed() const {
    return Settings::GetInt("IsVibroAllowed");
}
void StorageController::SetIsVibroAllowed(int value) const {
    Settings::SetInt("IsVibroAllowed", value);
}

std::string StorageController::PlayerName() const {
    // Draws again until the stored name is not empty, so the name list must hold at least one
    // non-empty entry.
    while (Settings::GetString("PlayerName").empty()) {
        Settings::SetString("PlayerName", GetRandoName());
    }
    return Settings::GetString("PlayerName");
}

void StorageController::SetPlayerName(std::string_view value) const {
    Settings::SetString("PlayerName", value);
}

std::string StorageController::PlayerNickname() const {
    std::string nickname = Settings::GetString("PlayerNickname");
    // The fallback is not stored, so the nickname follows later changes of the player name until
    // one is set.
    return nickname.empty() ? PlayerName() : nickname;
}

void StorageController::SetPlayerNickname(std::string_view value) const {
    Settings::SetString("PlayerNickname", value);
}

std::string StorageController::PlayerId() const {
    std::string id = Settings::GetString("PlayerId");
    // The device id is returned but not copied into "PlayerId", so setting an empty player id goes
    // back to it.
    return id.empty() ? DeviceId() : id;
}

void StorageController::SetPlayerId(std::string_view value) const {
    Settings::SetString("PlayerId", value);
}

std::string StorageController::DeviceId() const {
    // Made only while the key is empty; later calls return the stored value, which keeps the
    // identity the same between runs.
    if (Settings::GetString("DeviceId").empty()) {
        Settings::SetString("DeviceId", Guid::NewHex32());
    }
    return Settings::GetString("DeviceId");
}

std::string StorageController::SelectedPlayer() const {
    return Settings::GetString("SelectedPlayer");
}
void StorageController::SetSelectedPlayer(std::string_view shopId) {
    Settings::SetString("SelectedPlayer", shopId);
}
std::string StorageController::SelectedHat() {
    return Settings::GetString("Hat");
}
void StorageController::SetSelectedHat(std::string_view shopId) {
    Settings::SetString("Hat", shopId);
}
std::string StorageController::SelectedEyes() {
    return Settings::GetString("Eyes");
}
void StorageController::SetSelectedEyes(std::string_view shopId) {
    Settings::SetString("Eyes", shopId);
}
std::string StorageController::SelectedSmile() {
    return Settings::GetString("Smile");
}
void StorageController::SetSelectedSmile(std::string_view shopId) {
    Settings::SetString("Smile", shopId);
}
std::string StorageController::SelectedShoes() {
    return Settings::GetString("Shoes");
}
void StorageController::SetSelectedShoes(std::string_view shopId) {
    Settings::SetString("Shoes", shopId);
}
std::string StorageController::SelectedGun() const {
    return Settings::GetString("SelectedGun");
}
void StorageController::SetSelectedGun(std::string_view gunId) const {
    Settings::SetString("SelectedGun", gunId);
}

int StorageController::survivalScore() const {
    return Settings::GetInt("survival_score");
}

void StorageController::SetSurvivalScore(int value) const {
    // With 40 stored, 35 and 40 change nothing and 41 is written. The store has to be read first
    // because no copy of the score is held.
    if (value > survivalScore()) {
        Settings::SetInt("survival_score", value);
    }
}

bool StorageController::AutoshootEnabled() {
    return Settings::GetInt("Autoshoot") == 1;
}
void StorageController::SetAutoshootEnabled(bool enabled) {
    Settings::SetInt("Autoshoot", enabled ? 1 : 0);
}

std::string StorageController::GetRandoName() const {
    const auto& names =
        Application::SystemLanguage() == SystemLanguage::Russian ? RandomNamesRU : RandomNamesEN;
    // Drawn from the device, not from the game's seeded draws, which every installation starts
    // alike: each new player gets a name of its own, not the same first draw as everyone else.
    static RandomGenerator device(std::random_device{}());
    // The generator is static, so it is seeded once and later draws continue its sequence. The
    // index is used unchecked, so the chosen list must not be empty.
    return names[static_cast<size_t>(device.Range(0, static_cast<int>(names.size())))];
}

void StorageController::SetTempWeaponAmmo(std::string_view weaponId, int value) const {
    // The bare weapon id is the key. For an id "gun" the ammunition is under "gun", the upgrade
    // level under "gun_level" and the ownership mark under "gun_", so the three do not overwrite
    // one another.
    Settings::SetInt(weaponId, value);
}
int StorageController::GetTempWeaponAmmo(std::string_view weaponId) const {
    return Settings::GetInt(weaponId);
}

void StorageController::IncreaseWinsCount() const {
    const int wins = Settings::GetInt("mult_score");
    // Stops at the largest int, because adding one there would be signed overflow, which is
    // undefined in C++.
    Settings::SetInt("mult_score", wins < std::numeric_limits<int>::max() ? wins + 1 : wins);
}

std::string StorageController::GetPlayerSelectedGun(std::string_view playerId) const {
    // Each character remembers a gun of its own: the id "hero" uses the key "hero_gun", apart from
    // the single "SelectedGun" key.
    return Settings::GetString(Keyed(playerId, "_gun"));
}

void StorageController::SetPlayerSelectedGun(std::string_view playerId, std::string_view gunId) const {
    Settings::SetString(Keyed(playerId, "_gun"), gunId);
}

void StorageController::SetGunUpgradeLevel(std::string_view gunId, int level) {
    Settings::SetInt(Keyed(gunId, "_level"), level);
}
int StorageController::GetGunUpgradeLevel(std::string_view gunId) {
    return Settings::GetInt(Keyed(gunId, "_level"));
}

int StorageController::GetPlayerTextureIndex(std::string_view playerId) {
    return Settings::GetInt(Keyed(playerId, "TextureIndex"));
}

void StorageController::SetPlayerTextureIndex(const GameObject& player, int value) {
    // The key needs the shop id, which only the object's ShopItem holds. GetPlayerTextureIndex
    // takes that id directly and must be given the same one to find the value.
    const auto* item = player.GetComponent<ShopItem>();
    if (item == nullptr) {
        Log::Warning("profile", "'{}' has no shop item; its texture index is not stored", player.Name());
        return;
    }
    Settings::SetInt(Keyed(item->id, "TextureIndex"), value);
}

// For "[ab12] Tom" the closing bracket is at index 5, so the four characters from index 1, "ab12",
// become the player id, and the rest is trimmed to "Tom" as the nickname.
void StorageController::TryFixPlayerIdFromNicknameOnce() const {
    if (Settings::GetInt("ResetPlayerIdFromNicknameOnce") != 0) {
        return;
    }
    const std::string nickname = Utf8::Trim(Settings::GetString("PlayerNickname"));
    // The early returns leave the flag unset, so a nickname without an id is looked at again on
    // the next start.
    if (nickname.empty() || nickname.front() != '[') {
        return;
    }
    const size_t close = nickname.find(']');
    // A bracket at index 1 means "[]", which holds no id to move.
    if (close == std::string::npos || close < 2) {
        return;
    }
    const std::string id = nickname.substr(1, close - 1);
    if (id.empty()) {
        return;
    }
    Settings::SetString("PlayerId", id);
    Settings::SetString("PlayerNickname", Utf8::TrimStart(std::string_view(nickname).substr(close + 1)));
    // Set only after a move has been made. From then on a nickname that begins with a bracket is
    // left as the player typed it.
    Settings::SetInt("ResetPlayerIdFromNicknameOnce", 1);
}

} // namespace ruckus
