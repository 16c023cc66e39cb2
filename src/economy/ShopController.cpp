#include "economy/ShopController.h"

#include "character/BoneRotation.h"
#include "character/CharacterAnimation.h"
#include "character/CharacterLook.h"
#include "character/CharacterMotor.h"
#include "character/PlayerClothingManager.h"
#include "economy/ShopItem.h"
#include "economy/StorageController.h"
#include "match/DataModel.h"
#include "platform/anim/Animator.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "weapons/PlayerWeaponManager.h"

namespace ruckus {

namespace {

constexpr std::string_view Tag = "shop";

struct ShopControllerStatics {
    Ref<ShopController> instance;
};

ShopControllerStatics& Statics() {
    return EngineLocal<ShopControllerStatics>();
}

const ComponentType<ShopController> type{"ShopController",
                                         {Field("menuPlayerPivot", &ShopController::menuPlayerPivot)}};

} // namespace

ShopController* ShopController::instance() {
    return Statics().instance.Get();
}

void ShopController::Awake() {
    Statics().instance = Ref<ShopController>(this);
}

void ShopController::OnDestroy() {
    if (Statics().instance.Get() == this) {
        Statics().instance = {};
    }
}

GameObject* ShopController::SelectedCharacterTemplate() {
    const DataModel* catalogue = DataModel::instance();
    const StorageController* storage = StorageController::instance();
    if (catalogue == nullptr) {
        return nullptr;
    }
    GameObject* selected = storage != nullptr ? catalogue->GetPlayerId(storage->SelectedPlayer()) : nullptr;
    return selected != nullptr ? selected : catalogue->GetPlayerId("");
}

void ShopController::CreateMenuPlayer() {
    if (playerShopPreview) {
        return;
    }
    GameObject* original = SelectedCharacterTemplate();
    if (original == nullptr || !menuPlayerPivot) {
        Log::Error(Tag, "no character or no turntable for the menu character");
        return;
    }
    Transform& pivot = *menuPlayerPivot;
    GameObject& character = Instantiate(*original, pivot.Position(), pivot.Rotation());
    MakeStill(character);
    if (auto* loadout = character.GetComponent<PlayerWeaponManager>()) {
        loadout->EquipSelectedGun();
    }
    character.GetTransform().SetParent(&pivot);
    ApplyLastBoughtParams(character);
    playerShopPreview = Ref<GameObject>(character);
}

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
    if (auto* animator = character.GetComponentInChildren<Animator>()) {
        animator->speed = 0.0f;
    }
}

void ShopController::ApplyLastBoughtParams(GameObject& character) {
    auto* clothing = character.GetComponent<PlayerClothingManager>();
    if (clothing == nullptr) {
        return;
    }
    clothing->WearEyes(StorageController::SelectedEyes());
    clothing->WearHat(StorageController::SelectedHat());
    clothing->WearSmile(StorageController::SelectedSmile());
    clothing->WearShoes(StorageController::SelectedShoes());
}

} // namespace ruckus
