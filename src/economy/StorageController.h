#pragma once

#include "platform/core/ComponentBase.h"

#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

/// The player's profile in the settings store: identity, selections, launch flags and small
/// counters. Every member reads or writes the store at the moment it is used; nothing is cached.
/// Lives for the whole run; a second copy (the first scene loaded again) removes itself.
class StorageController : public ComponentBase<StorageController> {
public:
    /// The live profile storage, or none.
    static StorageController* instance();

    /// Development switch: free coins at every coin-store start, the frame counter, all rooms listed.
    bool isDevelopmentBuild = false;
    std::vector<std::string> RandomNamesEN{"KoKoKo", "General KoKoKo", "Angry Rooster", "Boss", "Tibbo"};
    std::vector<std::string> RandomNamesRU{"Петушок",    "Генерал КоКоКо",    "Сержант Кукареку",
                                           "Злой Петух", "Апасный тип",       "Перелетный Петух",
                                           "Босс",       "Директор курятника"};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// True exactly when the first launch has not been handled yet (the key is stored inverted).
    bool IsFirstLaunch() const;
    void SetIsFirstLaunch(bool value) const;
    std::string SelectedArenaId() const;
    void SetSelectedArenaId(std::string_view value) const;
    int IsVibroAllowed() const;
    void SetIsVibroAllowed(int value) const;

    /// The chosen name; a fresh default name is stored by the first read.
    std::string PlayerName() const;
    void SetPlayerName(std::string_view value) const;
    /// The name shown to other players; the player name when empty.
    std::string PlayerNickname() const;
    void SetPlayerNickname(std::string_view value) const;
    /// The identity sent with the character; the device id when empty.
    std::string PlayerId() const;
    void SetPlayerId(std::string_view value) const;
    /// Per-installation identity: 32 lower-case hex digits, made and stored on first use.
    std::string DeviceId() const;

    std::string SelectedPlayer() const;
    static void SetSelectedPlayer(std::string_view shopId);
    static std::string SelectedHat();
    static void SetSelectedHat(std::string_view shopId);
    static std::string SelectedEyes();
    static void SetSelectedEyes(std::string_view shopId);
    static std::string SelectedSmile();
    static void SetSelectedSmile(std::string_view shopId);
    static std::string SelectedShoes();
    static void SetSelectedShoes(std::string_view shopId);
    std::string SelectedGun() const;
    void SetSelectedGun(std::string_view gunId) const;

    int survivalScore() const;
    /// Keeps the best score: a value not above the stored one is ignored.
    void SetSurvivalScore(int value) const;
    static bool AutoshootEnabled();
    static void SetAutoshootEnabled(bool enabled);

    /// One default name, in the system's language.
    std::string GetRandoName() const;

    void SetTempWeaponAmmo(std::string_view weaponId, int value) const;
    int GetTempWeaponAmmo(std::string_view weaponId) const;
    void IncreaseWinsCount() const;
    std::string GetPlayerSelectedGun(std::string_view playerId) const;
    void SetPlayerSelectedGun(std::string_view playerId, std::string_view gunId) const;
    static void SetGunUpgradeLevel(std::string_view gunId, int level);
    static int GetGunUpgradeLevel(std::string_view gunId);
    static int GetPlayerTextureIndex(std::string_view playerId);
    /// Keyed by the shop id of the character object's ShopItem.
    static void SetPlayerTextureIndex(const GameObject& player, int value);

    /// Earlier installations kept the player id in the nickname as "[id] name"; moves it out once.
    void TryFixPlayerIdFromNicknameOnce() const;
};

} // namespace ruckus
