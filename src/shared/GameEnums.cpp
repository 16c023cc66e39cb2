/*
 * Pairs enum values with the text that content and scenes use for them, one table per enum.
 * Nothing in this file reads the constants again; they do their work when they are constructed,
 * during static initialization. The templates in EnumNames.h then find a table by the enum's C++
 * type and search its rows, in either direction. Because the type picks the table, the same text
 * may appear in several tables, but within one table each name has to be unique. A value without a
 * row turns into an empty string and cannot be reached by name.
 */
#include "shared/GameEnums.h"

#include "platform/content/EnumType.h"

namespace ruckus {

namespace {

// The strings are data, separate from the enumerators: renaming an enumerator leaves stored text
// valid, while changing a string here makes text written with the old one resolve to nothing.
// EnumFromAnyCase accepts "teamfight" for TeamFight by comparing letters without regard to case.
const EnumType<GameMode> gameModes{"GameMode",
                                   {{"PvPsandbox", GameMode::PvPsandbox},
                                    {"TeamFight", GameMode::TeamFight},
                                    {"Sandbox", GameMode::Sandbox},
                                    {"ZombieSurvival", GameMode::ZombieSurvival},
                                    {"CaptureFlag", GameMode::CaptureFlag},
                                    {"BattleRoyalePvP", GameMode::BattleRoyalePvP},
                                    {"BattleRoyaleTeams", GameMode::BattleRoyaleTeams},
                                    {"BattleGrd", GameMode::BattleGrd},
                                    {"RPGBattle", GameMode::RPGBattle},
                                    {"BHop", GameMode::BHop},
                                    {"ZombieApocalypse", GameMode::ZombieApocalypse},
                                    {"ShotgunsOnly", GameMode::ShotgunsOnly},
                                    {"Survival", GameMode::Survival}}};

// Names must match in full, since EnumFromAnyCase compares lengths first: "City" does not pick up
// City2, CityBig or CityMap. "Bhop" here and "BHop" among the game modes differ only in case, yet
// they cannot collide, because the caller's enum type chooses the table. Spellings such as
// "TovelHou1" have to stay as they are for existing text to resolve.
const EnumType<MapID> mapIds{"MapID",
                             {{"Dust", MapID::Dust},
                              {"TovelHouse", MapID::TovelHouse},
                              {"BattleHouse", MapID::BattleHouse},
                              {"Forest", MapID::Forest},
                              {"ForestDay", MapID::ForestDay},
                              {"Plane", MapID::Plane},
                              {"Battle", MapID::Battle},
                              {"City", MapID::City},
                              {"PvPMap", MapID::PvPMap},
                              {"Grass", MapID::Grass},
                              {"BattleGrenade", MapID::BattleGrenade},
                              {"TovelHou1", MapID::TovelHou1},
                              {"NeonMap", MapID::NeonMap},
                              {"WaterMap", MapID::WaterMap},
                              {"Polygon", MapID::Polygon},
                              {"Bhop", MapID::Bhop},
                              {"City2", MapID::City2},
                              {"MapMirror", MapID::MapMirror},
                              {"Forest2", MapID::Forest2},
                              {"BattleHouseZombie", MapID::BattleHouseZombie},
                              {"Farm", MapID::Farm},
                              {"Pool", MapID::Pool},
                              {"Island", MapID::Island},
                              {"CityBig", MapID::CityBig},
                              {"Grass2", MapID::Grass2},
                              {"Pool1", MapID::Pool1},
                              {"Desert", MapID::Desert},
                              {"FarmFull", MapID::FarmFull},
                              {"Road", MapID::Road},
                              {"BattleFull", MapID::BattleFull},
                              {"CityMap", MapID::CityMap},
                              {"Village", MapID::Village},
                              {"Menu", MapID::Menu},
                              {"Survival", MapID::Survival}}};

// "None" is a proper row, so EnumFromName returns TeamID::None for it. That differs from the empty
// optional returned for an unknown name, and callers have to keep the two apart.
const EnumType<TeamID> teamIds{"TeamID",
                               {{"None", TeamID::None}, {"TeamA", TeamID::TeamA}, {"TeamB", TeamID::TeamB}}};
const EnumType<BodyPart> bodyParts{"BodyPart", {{"Body", BodyPart::Body}, {"Head", BodyPart::Head}}};
// CameraMode and the CamMode table below are separate types with separate names. "TPS" resolves
// only as a CameraMode; asked for as a CamMode it gives no value, since that table holds
// "TPSnormal" and "TPSnear".
const EnumType<CameraMode> cameraModes{"CameraMode", {{"FPS", CameraMode::FPS}, {"TPS", CameraMode::TPS}}};
const EnumType<CamMode> camModes{"CamMode",
                                 {{"TPSnormal", CamMode::TPSnormal}, {"TPSnear", CamMode::TPSnear}}};

// "Plane" is also a MapID name. EnumFromName<VehicleType> and EnumFromName<MapID> each return
// their own value for it.
const EnumType<VehicleType> vehicleTypes{"VehicleType",
                                         {{"Car", VehicleType::Car},
                                          {"Moto", VehicleType::Moto},
                                          {"Heli", VehicleType::Heli},
                                          {"Plane", VehicleType::Plane},
                                          {"Horse", VehicleType::Horse}}};

// The underscore in "Missile_1" is part of the name, so "Missile1" finds nothing. "Grenade" is
// likewise matched whole and never stands for "GrenadeGunBullet".
const EnumType<BulletType> bulletTypes{"BulletType",
                                       {{"GunBullet", BulletType::GunBullet},
                                        {"Missile_1", BulletType::Missile_1},
                                        {"Grenade", BulletType::Grenade},
                                        {"Arrow", BulletType::Arrow},
                                        {"SmokeGrenade", BulletType::SmokeGrenade},
                                        {"MolotovGrenade", BulletType::MolotovGrenade},
                                        {"BlasterBullet", BulletType::BlasterBullet},
                                        {"GrenadeGunBullet", BulletType::GrenadeGunBullet}}};

// A new enumerator needs a row here as well; until it has one, EnumName returns an empty string
// for it and EnumNames leaves it out.
const EnumType<ShootType> shootTypes{"ShootType",
                                     {{"SingleOne", ShootType::SingleOne},
                                      {"AllAtOne", ShootType::AllAtOne},
                                      {"ByQueue", ShootType::ByQueue}}};
const EnumType<ShootBtnMode> shootBtnModes{
    "ShootBtnMode", {{"ShootOnDown", ShootBtnMode::ShootOnDown}, {"ShootOnUp", ShootBtnMode::ShootOnUp}}};
const EnumType<WeaponMenuCategory> weaponMenuCategories{
    "WeaponMenuCategory", {{"Cat1", WeaponMenuCategory::Cat1}, {"Cat2", WeaponMenuCategory::Cat2}}};

// Text is compared exactly as spelled, "Fhotes" included, so correcting a spelling here would cut
// off content that already uses it.
const EnumType<InventoryCategoryType> inventoryCategoryTypes{
    "InventoryCategoryType",
    {{"Props", InventoryCategoryType::Props},
     {"Vehicles", InventoryCategoryType::Vehicles},
     {"Buildings", InventoryCategoryType::Buildings},
     {"Pets", InventoryCategoryType::Pets},
     {"Memes", InventoryCategoryType::Memes},
     {"OtherVehicles", InventoryCategoryType::OtherVehicles},
     {"Horses", InventoryCategoryType::Horses},
     {"Food", InventoryCategoryType::Food},
     {"Fhotes", InventoryCategoryType::Fhotes}}};

// Vehicles, Pets, OtherVehicles and Horses are also inventory category names, but the two enums
// are distinct types; convert between them by name, not by casting the number. EnumNames lists
// rows in the order written, which puts WeaponsCat2 tenth, away from WeaponsCat1.
const EnumType<ProductMode> productModes{"ProductMode",
                                         {{"WeaponsCat1", ProductMode::WeaponsCat1},
                                          {"Players", ProductMode::Players},
                                          {"Hats", ProductMode::Hats},
                                          {"Shoes", ProductMode::Shoes},
                                          {"Eyes", ProductMode::Eyes},
                                          {"Smiles", ProductMode::Smiles},
                                          {"Vehicles", ProductMode::Vehicles},
                                          {"Pets", ProductMode::Pets},
                                          {"OtherVehicles", ProductMode::OtherVehicles},
                                          {"WeaponsCat2", ProductMode::WeaponsCat2},
                                          {"Bodyguards", ProductMode::Bodyguards},
                                          {"Horses", ProductMode::Horses}}};

const EnumType<LanguageKey> languageKeys{
    "LanguageKey", {{"English", LanguageKey::English}, {"Russian", LanguageKey::Russian}}};

// "NotVis" is an ordinary row, so it appears in the EnumNames list together with the wheels, and
// code that offers that list as choices has to expect it.
const EnumType<WheelType> wheelTypes{"WheelType",
                                     {{"Wheel1", WheelType::Wheel1},
                                      {"Wheel2", WheelType::Wheel2},
                                      {"Wheel3", WheelType::Wheel3},
                                      {"Wheel4", WheelType::Wheel4},
                                      {"Wheel5", WheelType::Wheel5},
                                      {"Wheel6", WheelType::Wheel6},
                                      {"WheelStockCar", WheelType::WheelStockCar},
                                      {"WheelMonster", WheelType::WheelMonster},
                                      {"WheelAPC4x4", WheelType::WheelAPC4x4},
                                      {"NotVis", WheelType::NotVis}}};

// The numbering in the names has gaps: "Location2" and "Arena1" have no row and give an empty
// optional, so names should not be built by counting.
const EnumType<ArenaID> arenaIds{
    "ArenaID",
    {{"Location1", ArenaID::Location1}, {"Location3", ArenaID::Location3}, {"Arena2", ArenaID::Arena2}}};

} // namespace

} // namespace ruckus
