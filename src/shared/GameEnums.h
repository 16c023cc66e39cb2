#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace ruckus {

// The game's shared enumerations. Their numbers travel in room properties, remote calls and saved
// games, so they never change.

enum class GameMode : int32_t {
    PvPsandbox = 0,
    TeamFight = 1,
    Sandbox = 2,
    ZombieSurvival = 3,
    CaptureFlag = 4,
    BattleRoyalePvP = 5,
    BattleRoyaleTeams = 6,
    BattleGrd = 7,
    RPGBattle = 8,
    BHop = 9,
    ZombieApocalypse = 10,
    ShotgunsOnly = 11,
    Survival = 12,
};

enum class MapID : int32_t {
    Dust = 0,
    TovelHouse = 1,
    BattleHouse = 2,
    Forest = 3,
    ForestDay = 4,
    Plane = 5,
    Battle = 6,
    City = 7,
    PvPMap = 8,
    Grass = 9,
    BattleGrenade = 10,
    TovelHou1 = 11,
    NeonMap = 12,
    WaterMap = 13,
    Polygon = 14,
    Bhop = 15,
    City2 = 16,
    MapMirror = 17,
    Forest2 = 18,
    BattleHouseZombie = 19,
    Farm = 20,
    Pool = 21,
    Island = 22,
    CityBig = 23,
    Grass2 = 24,
    Pool1 = 25,
    Desert = 26,
    FarmFull = 27,
    Road = 28,
    BattleFull = 29,
    CityMap = 30,
    Village = 31,
    Menu = 32,
    Survival = 33,
};

enum class TeamID : int32_t { None = 0, TeamA = 1, TeamB = 2 };

enum class BodyPart : int32_t { Body = 0, Head = 1 };
enum class CameraMode : int32_t { FPS = 0, TPS = 1 };
enum class CamMode : int32_t { TPSnormal = 0, TPSnear = 1 };

enum class VehicleType : int32_t { Car = 0, Moto = 1, Heli = 2, Plane = 3, Horse = 4 };

enum class BulletType : int32_t {
    GunBullet = 0,
    Missile_1 = 1,
    Grenade = 2,
    Arrow = 3,
    SmokeGrenade = 4,
    MolotovGrenade = 5,
    BlasterBullet = 6,
    GrenadeGunBullet = 7,
};

enum class ShootType : int32_t { SingleOne = 0, AllAtOne = 1, ByQueue = 2 };
enum class ShootBtnMode : int32_t { ShootOnDown = 0, ShootOnUp = 1 };
enum class WeaponMenuCategory : int32_t { Cat1 = 0, Cat2 = 1 };

enum class InventoryCategoryType : int32_t {
    Props = 0,
    Vehicles = 1,
    Buildings = 2,
    Pets = 3,
    Memes = 4,
    OtherVehicles = 5,
    Horses = 6,
    Food = 7,
    Fhotes = 8,
};

enum class ProductMode : int32_t {
    WeaponsCat1 = 0,
    Players = 1,
    Hats = 2,
    Shoes = 3,
    Eyes = 4,
    Smiles = 5,
    Vehicles = 6,
    Pets = 7,
    OtherVehicles = 8,
    WeaponsCat2 = 9,
    Bodyguards = 10,
    Horses = 11,
};

enum class LanguageKey : int32_t { English = 0, Russian = 1 };

enum class WheelType : int32_t {
    Wheel1 = 0,
    Wheel2 = 1,
    Wheel3 = 2,
    Wheel4 = 3,
    Wheel5 = 4,
    Wheel6 = 5,
    WheelStockCar = 6,
    WheelMonster = 7,
    WheelAPC4x4 = 8,
    NotVis = 9,
};

/// The arena enumeration of the profile; only its first value is ever stored.
enum class ArenaID : int32_t { Location1 = 0, Location3 = 1, Arena2 = 2 };

/// A team number from the wire: anything outside 0..2 counts as no team.
constexpr TeamID TeamFromWire(int32_t value) {
    return value >= 0 && value <= 2 ? static_cast<TeamID>(value) : TeamID::None;
}
/// How a remote call's team argument is read.
constexpr TeamID EnumFromWire(std::type_identity<TeamID>, int32_t value) {
    return TeamFromWire(value);
}

/// The modes where players fight in two teams.
constexpr bool IsTeamMode(GameMode mode) {
    return mode == GameMode::TeamFight || mode == GameMode::CaptureFlag ||
           mode == GameMode::BattleRoyaleTeams || mode == GameMode::ZombieSurvival;
}

} // namespace ruckus
