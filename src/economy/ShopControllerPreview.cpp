/*
 * Keeps one display copy of a character on the turntable and shows the clicked item on it or on a
 * stand. CreateMenuPlayer and ReplaceMenuPlayer both end in PlaceCharacter, which copies a
 * template, stills it, parents it to the pivot and stores it in playerShopPreview, the reference
 * the dressing and turning code works on. Preview goes by productMode: guns and clothing change
 * the standing copy, a character replaces it, and the other categories go to ShowOnStand.
 * MoveCamera uses the same mode to choose its anchor.
 */
#include "economy/ShopController.h"

#include "character/BoneRotation.h"
#include "character/CharacterAnimation.h"
#include "character/CharacterLook.h"
#include "character/CharacterMotor.h"
#include "character/PlayerClothingManager.h"
#include "economy/ShopItem.h"
#include "economy/StorageController.h"
#include "match/DataModel.h"
#include "menus/GunPropsWidget.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"

namespace ruckus {

namespace {

constexpr std::string_view Tag = "shop";

/// Wears the item of a clothing category.
void Wear(PlayerClothingManager& clothing, ProductMode mode, const std::string& id) {
    using C = PlayerClothingManager;
    // A mode other than Hats, Shoes or Eyes falls through to WearSmile, so only clothing
    // categories may be passed in. Preview keeps to that by calling this from its four clothing
    // cases.
    void (C::*const wear)(const std::string&) = mode == ProductMode::Hats    ? &C::WearHat
                                                : mode == ProductMode::Shoes ? &C::WearShoes
                                                : mode == ProductMode::Eyes  ? &C::WearEyes
                                                                             : &C::WearSmile;
    (clothing.*wear)(id);
}

} // namespace

GameObject* ShopController::SelectedCharacterTemplate() {
    const DataModel* catalogue = DataModel::instance();
    const StorageController* storage = StorageController::instance();
    if (catalogue == nullptr) {
        return nullptr;
    }
    // Without a storage, or when the stored id finds no character, the catalogue is asked a second
    // time without the stored id. That answer can be null too, so the caller has to test it.
    GameObject* selected = storage != nullptr ? catalogue->GetPlayerId(storage->SelectedPlayer()) : nullptr;
    return selected != nullptr ? selected : catalogue->GetPlayerId("");
}

void ShopController::CreateMenuPlayer() {
    if (playerShopPreview) {
        return;
    }
    GameObject* original = SelectedCharacterTemplate();
    // The pivot is tested here because PlaceCharacter dereferences it without a check.
    if (original == nullptr || !menuPlayerPivot) {
        Log::Error(Tag, "no character or no turntable for the menu character");
        return;
    }
    PlaceCharacter(*original, true);
}

// Passes false for dress, so the new character appears in its template's own clothing and only its
// gun is equipped.
void ShopController::ReplaceMenuPlayer(GameObject& original) {
    if (playerShopPreview) {
        // Gone from the turntable at once; the object itself goes at the end of the frame.
        playerShopPreview->SetActive(false);
        Destroy(*playerShopPreview);
        // Cleared by hand because PlaceCharacter may not run: without a pivot the reference would
        // still name the character that is being destroyed.
        playerShopPreview = {};
    }
    if (menuPlayerPivot) {
        PlaceCharacter(original, false);
    }
}

void ShopController::PlaceCharacter(GameObject& original, bool dress) {
    Transform& pivot = *menuPlayerPivot;
    GameObject& character = Instantiate(original, pivot.Position(), pivot.Rotation());
    // Must follow the copy directly, before the motor gets a frame to start in.
    MakeStill(character);
    character.GetTransform().SetParent(&pivot);
    // Local values count from the parent, so they are reset after SetParent; the character then
    // stands exactly on the pivot and faces its way.
    character.GetTransform().SetLocalPosition({});
    character.GetTransform().SetLocalRotation(Quaternion::Identity);
    // Stored before the dressing step, because ApplyLastBoughtParams works on playerShopPreview
    // and would return at once if it were empty.
    playerShopPreview = Ref<GameObject>(character);
    // Outside the dress test, so a character put up by ReplaceMenuPlayer gets its gun as well.
    if (auto* loadout = character.GetComponent<PlayerWeaponManager>()) {
        loadout->EquipSelectedGun();
    }
    if (dress) {
        ApplyLastBoughtParams();
    }
}

// The weapon and clothing managers are left alone, because Preview and ApplyLastBoughtParams still
// call them on the stilled copy.
void ShopController::MakeStill(GameObject& character) {
    // Disabled at once, so it never starts; its object is gone at the end of the frame.
    if (auto* motor = character.GetComponent<CharacterMotor>()) {
        motor->SetEnabled(false);
        Destroy(motor);
    }
    if (auto* animation = character.GetComponent<CharacterAnimation>()) {
        animation->SetEnabled(false);
    }
    // The body shows as the template draws it, with no character to follow.
    for (auto* look : character.GetComponentsInChildren<CharacterLook>(true)) {
        look->SetEnabled(false);
    }
    for (auto* bone : character.GetComponentsInChildren<BoneRotation>(true)) {
        bone->SetEnabled(false);
    }
    // The animator stays enabled at speed 0, which holds the pose instead of advancing it.
    if (auto* animator = character.GetComponentInChildren<Animator>()) {
        animator->speed = 0.0f;
    }
}

void ShopController::ApplyLastBoughtParams() const {
    if (!playerShopPreview) {
        return;
    }
    if (auto* loadout = playerShopPreview->GetComponent<PlayerWeaponManager>()) {
        loadout->EquipSelectedGun();
    }
    auto* clothing = playerShopPreview->GetComponent<PlayerClothingManager>();
    if (clothing == nullptr) {
        return;
    }
    // These getters are static and read the store directly, so dressing needs no live
    // StorageController. The ids are passed on untested, an empty one included.
    clothing->WearEyes(StorageController::SelectedEyes());
    clothing->WearHat(StorageController::SelectedHat());
    clothing->WearSmile(StorageController::SelectedSmile());
    clothing->WearShoes(StorageController::SelectedShoes());
}

// The category comes from productMode and not from the item, so the mode must already be the
// item's own when this is called.
void ShopController::Preview(ShopItem& item) {
    const DataModel* catalogue = DataModel::instance();
    auto* clothing = playerShopPreview ? playerShopPreview->GetComponent<PlayerClothingManager>() : nullptr;
    switch (productMode) {
    case ProductMode::WeaponsCat1:
    case ProductMode::WeaponsCat2:
        if (auto* loadout =
                playerShopPreview ? playerShopPreview->GetComponent<PlayerWeaponManager>() : nullptr) {
            loadout->EquipGun(item.id);
        }
        // The figures come from the catalogue item, not from the gun in the character's hands, so
        // the panel is filled even when no character stands there.
        if (auto* gun = item.GetGameObject().GetComponent<BaseWeaponScript>();
            gun != nullptr && gunPropsWidget) {
            gunPropsWidget->SetGun(*gun);
        }
        break;
    case ProductMode::Players:
        ReplaceMenuPlayer(item.GetGameObject());
        break;
    case ProductMode::Hats:
    case ProductMode::Shoes:
    case ProductMode::Eyes:
    case ProductMode::Smiles:
        if (clothing != nullptr) {
            Wear(*clothing, productMode, item.id);
        }
        break;
    case ProductMode::Vehicles:
    case ProductMode::OtherVehicles:
        // Vehicles, pets and horses share shopCarHolder, so showing one removes the other even
        // though their pivots differ.
        ShowOnStand(item, shopCarHolder, shopCarPivot.Get(),
                    catalogue != nullptr ? catalogue->GetInvObjectByShopId(item.id) : nullptr);
        break;
    case ProductMode::Pets:
    case ProductMode::Horses:
        // Shop ids are unique only within a category, so the lookup is told whether a pet or a
        // horse is meant.
        ShowOnStand(item, shopCarHolder, shopPetPivot.Get(),
                    catalogue != nullptr
                        ? catalogue->GetPetByShopId(item.id, productMode == ProductMode::Pets
                                                                 ? InventoryCategoryType::Pets
                                                                 : InventoryCategoryType::Horses)
                        : nullptr);
        break;
    case ProductMode::Bodyguards:
        // With a holder of its own, the bodyguard leaves the character on the turntable visible.
        ShowOnStand(item, guardHolder, shopBogyguardPivot.Get(),
                    catalogue != nullptr ? catalogue->GetGuardByShopId(item.id) : nullptr);
        break;
    }
}

void ShopController::MoveCamera() const {
    const Transform* anchor = IsVehicleLike(productMode)               ? mainCamPosForVehicleMode.Get()
                              : productMode == ProductMode::Bodyguards ? mainCamPosForGuardMode.Get()
                                                                       : mainCamPosForGeneralMode.Get();
    Camera* camera = Camera::Main();
    // While the shop is closed the camera stays where it is, whatever category is set.
    if (anchor == nullptr || camera == nullptr || !open) {
        return;
    }
    Transform& transform = camera->GetTransform();
    transform.SetParent(nullptr);
    transform.SetRotation(anchor->Rotation());
    // A tab changed within the 0.4 seconds of the last move would otherwise leave two tweens
    // pulling at the same transform. The rotation above is set at once; only the position glides.
    cameraMove.Kill();
    cameraMove = Tween::Move(transform, anchor->Position(), CameraMoveSeconds);
}

void ShopController::Update() {
    if (open) {
        // Scaled by frame time, so the speed does not depend on the frame rate: a frame of 0.02
        // seconds turns 0.6 degrees, and a full turn takes 12 seconds.
        TurnStands(TurntableSpeed * Time::DeltaTime());
    }
}

} // namespace ruckus
