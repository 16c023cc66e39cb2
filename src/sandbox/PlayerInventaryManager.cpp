/*
 * Lets a character create, pick up, carry, turn, throw, use and remove sandbox objects. CreateItem
 * and SelectItemAlong both lead to SelectItemSync, whose remote call names the item, the character
 * and the touched point; ApplySelection takes the same three values and sets up the hold, which
 * Update then keeps on the aim. DeselectCurrentItem and ApplyDeselection form the matching pair
 * for letting go. currentItemObject, selectionPoint and heldSomething describe one hold and have
 * to change together. On the local player's client the item hangs on the selection point, so it
 * must be detached before that point is destroyed.
 */
#include "sandbox/PlayerInventaryManager.h"

#include "actors/InvZombie.h"
#include "character/CharacterMotor.h"
#include "localization/LocalizatioManager.h"
#include "match/GameController.h"
#include "match/GameMessageLogger.h"
#include "modes/ArenaScript.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "sandbox/InventoryConnectionLine.h"
#include "sandbox/InventoryInputController.h"
#include "sandbox/InventoryObject.h"
#include "vehicles/Vehicle.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"

#include <algorithm>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "sandbox";
constexpr int kIgnoreRaycastLayer = 2;

const ComponentType<PlayerInventaryManager> type{
    "PlayerInventaryManager",
    {Field("itemPivotContainer", &PlayerInventaryManager::itemPivotContainer),
     Field("inventoryInputController", &PlayerInventaryManager::inventoryInputController),
     Field("connectionLine", &PlayerInventaryManager::connectionLine),
     Field("distanceToSelectedItem", &PlayerInventaryManager::distanceToSelectedItem),
     Field("bodyContainer", &PlayerInventaryManager::bodyContainer),
     Field("sceneItem", &PlayerInventaryManager::sceneItem),
     Field("layerMaskForTarget", &PlayerInventaryManager::layerMaskForTarget)}};

struct ManagerStatics {
    Event<bool> localHoldingChanged;
};

// The text goes to the log in any case, and to the players' message display when there is one.
void ShowMessage(const std::string& text) {
    Log::Info(Tag, "{}", text);
    if (GameMessageLogger* logger = GameMessageLogger::instance()) {
        logger->LogMessage(text);
    }
}

// ThrowItem asks this, because a concave mesh is not pushed as a moving body.
bool HasConcaveMesh(const InventoryObject& object) {
    const MeshCollider* mesh = object.GetComponentInChildren<MeshCollider>();
    return mesh != nullptr && !mesh->Convex();
}

} // namespace

PlayerInventaryManager* PlayerInventaryManager::Local() {
    CharacterMotor* player = GameController::LocalPlayer();
    // Null both when there is no local player and when that player has no manager.
    return player != nullptr ? player->GetComponent<PlayerInventaryManager>() : nullptr;
}

// The event belongs to no single manager, so listeners can subscribe before a local player exists.
Event<bool>& PlayerInventaryManager::LocalHoldingChanged() {
    return EngineLocal<ManagerStatics>().localHoldingChanged;
}

CharacterMotor* PlayerInventaryManager::Character() const {
    return GetComponent<CharacterMotor>();
}

int PlayerInventaryManager::OwnViewId() const {
    const NetView* view = GetComponent<NetView>();
    return view != nullptr ? view->ViewId() : 0;
}

bool PlayerInventaryManager::IsLocal() const {
    const CharacterMotor* character = Character();
    return character != nullptr && character->IsMine();
}

bool PlayerInventaryManager::IsHolding() const {
    // This turns false by itself when the held object is destroyed; Update relies on that to
    // notice the loss.
    return static_cast<bool>(currentItemObject);
}

Transform* PlayerInventaryManager::SelectionPoint() const {
    return selectionPoint ? &selectionPoint->GetTransform() : nullptr;
}

void PlayerInventaryManager::Start() {
    playerJoined = GameController::PlayerJoined().Add([this](CharacterMotor&) { OnPlayerJoined(); });
    if (CharacterMotor* character = Character()) {
        crashed = character->PlayerCrashed.Add([this](CharacterMotor&) {
            // The release goes out to everyone, so only the crashed character's own client sends
            // it; otherwise each client would send one.
            if (IsLocal() && IsHolding()) {
                DeselectCurrentItem();
            }
        });
    }
    // Controls assigned in the content take precedence over the shared instance.
    if (IsLocal() && !inventoryInputController) {
        inventoryInputController = Ref<InventoryInputController>(InventoryInputController::instance());
    }
    if (IsLocal()) {
        if (InventoryInputController* controls = inventoryInputController.Get()) {
            // The controls need the way back to this manager. Only the local character may
            // register, or another player's character would take over the buttons.
            controls->inventoryManager = Ref<PlayerInventaryManager>(this);
        }
        ShowHoldingControls(false);
    }
}

void PlayerInventaryManager::OnDestroy() {
    // The selection point is an object of its own, not part of the character, and would be left
    // behind in the scene.
    DropSelectionPoint();
}

// Finds the point that holding is measured from: the current weapon's first bullet pivot, or the
// weapon itself when that is missing. It is looked up afresh because the weapon can change during
// a hold. Null means no weapon, and then ApplySelection and FollowAim do nothing.
Transform* PlayerInventaryManager::RefreshBulletPivot() {
    const PlayerWeaponManager* loadout = GetComponent<PlayerWeaponManager>();
    const BaseWeaponScript* weapon = loadout != nullptr ? loadout->CurrentWeapon.Get() : nullptr;
    if (weapon == nullptr) {
        bulletPivot = {};
    } else if (!weapon->bulletPivots.empty() && weapon->bulletPivots.front()) {
        bulletPivot = weapon->bulletPivots.front();
    } else {
        bulletPivot = Ref<Transform>(&weapon->GetTransform());
    }
    return bulletPivot.Get();
}

// ---- Creating ------------------------------------------------------------------------------

PlayerInventaryManager::CreateResult PlayerInventaryManager::CreateItem(const InventoryObject& item) {
    if (IsHolding()) {
        return CreateResult::AlreadyHolding;
    }
    // Created here means only that there is room; the object itself is spawned further down.
    if (const CreateResult room = MakeRoomFor(item); room != CreateResult::Created) {
        return room;
    }
    const Transform* pivot = itemPivotContainer ? itemPivotContainer.Get() : &GetTransform();
    Quaternion rotation = pivot->Rotation();
    if (item.GetComponent<Vehicle>() != nullptr) {
        // Vehicles are turned a quarter turn about their upright axis relative to the pivot.
        rotation = rotation * Quaternion::Euler(0.0f, 90.0f, 0.0f);
    }
    GameObject* spawned = Network::Instantiate(item.prefabName(), SpawnPosition(item), rotation, 0);
    InventoryObject* created = spawned != nullptr ? spawned->GetComponent<InventoryObject>() : nullptr;
    if (created == nullptr) {
        Log::Warning(Tag, "could not create '{}'", item.prefabName());
        return CreateResult::Failed;
    }
    const Vector3 size = created->Size();
    // A long object is moved forward by half its depth so that it does not reach back into the
    // character; one 6 units deep moves 3. The size is measured on the spawned copy, after its
    // colliders exist in the scene.
    if (size.z > LongObjectSize) {
        created->GetTransform().SetPosition(created->GetTransform().Position() +
                                            pivot->Forward() * (size.z * 0.5f));
    }
    distanceToSelectedItem = HoldDistance;
    HoldCreated(*created);
    return CreateResult::Created;
}

PlayerInventaryManager::CreateResult PlayerInventaryManager::MakeRoomFor(const InventoryObject& item) const {
    // Zombies have a limit of their own and are refused at it rather than replaced. One that
    // passes still has to fit the general limit below.
    if (item.GetComponent<InvZombie>() != nullptr &&
        Object::FindObjectsOfType<InvZombie>().size() >= static_cast<size_t>(MaxPlacedZombies)) {
        ShowMessage("too many zombies");
        return CreateResult::TooManyZombies;
    }
    const ArenaScript* arena = ArenaScript::instance();
    const bool vehicle = item.category == InventoryCategoryType::Vehicles;
    // Without an arena the limits are 10 vehicles and 100 other objects. A negative setting is
    // raised to 0 first, because converted to size_t it would become a huge number and lift the
    // limit.
    const size_t limit =
        static_cast<size_t>(std::max(0, vehicle ? (arena != nullptr ? arena->maxVehiclesCount : 10)
                                                : (arena != nullptr ? arena->maxInvObjectsCount : 100)));
    std::vector<int> candidates;
    size_t count = 0;
    const bool master = Network::Client().IsMasterClient();
    if (vehicle) {
        for (Vehicle* placed : Object::FindObjectsOfType<Vehicle>()) {
            ++count;
            // A vehicle can be replaced when nobody's seat is lost, this client may remove it (as
            // master or owner), and it has a view id to name it by in the removal.
            if (placed->AreFreeForSitting() && (master || placed->IsMine()) && placed->ViewId() > 0) {
                candidates.push_back(placed->ViewId());
            }
        }
    } else {
        for (InventoryObject* placed : Object::FindObjectsOfType<InventoryObject>()) {
            ++count;
            // Objects that are held or are vehicles still count towards the limit, but they are
            // not offered for replacement.
            if (!placed->isSelected() && placed->GetComponent<Vehicle>() == nullptr &&
                (master || placed->IsMine()) && placed->ViewId() > 0) {
                candidates.push_back(placed->ViewId());
            }
        }
    }
    // Below the limit the second test is not run, so nothing is removed. With 100 objects and a
    // limit of 100, one candidate has to go for the new object to fit.
    if (count < limit || ReplaceRandom(candidates)) {
        return CreateResult::Created;
    }
    // Only what this client may remove is replaced, so a full map of other players' objects
    // takes no more.
    ShowMessage(LocalizatioManager::GetStringByKey(vehicle ? "too_many_vehicles" : "too_many_objects"));
    return vehicle ? CreateResult::TooManyVehicles : CreateResult::TooManyObjects;
}

bool PlayerInventaryManager::ReplaceRandom(const std::vector<int>& candidates) const {
    if (candidates.empty()) {
        return false;
    }
    // Which candidate goes is left to chance, and it is named by view id so that others' objects
    // can be removed too.
    SendRemoveObject(candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))]);
    return true;
}

Vector3 PlayerInventaryManager::SpawnPosition(const InventoryObject& item) const {
    const Transform* pivot = itemPivotContainer ? itemPivotContainer.Get() : &GetTransform();
    Vector3 position = pivot->Position();
    // Other items appear at the pivot itself; only zombies and items marked for it are put on the
    // ground.
    if (item.GetComponent<InvZombie>() == nullptr && !item.raycastGroundForSpawnPoint) {
        return position;
    }
    RaycastHit hit;
    if (Physics::Raycast(position, Vector3::Down, hit, SpawnRayLength,
                         LayerMask::All().Except(kIgnoreRaycastLayer), QueryTriggers::Ignore)) {
        position = hit.point;
        // Ground lower than the character is not used: with the character at height 5 and the hit
        // at 2, the item appears at 5. When the ray hits nothing, the pivot's position stands.
        position.y = std::max(position.y, GetTransform().Position().y);
    }
    return position;
}

void PlayerInventaryManager::HoldCreated(InventoryObject& created) {
    // Such an object is left where it was spawned and is never taken in hand.
    if (created.shouldDeselectAfterCreation) {
        return;
    }
    SelectItemSync(created, created.GetTransform().Position());
}

void PlayerInventaryManager::SelectItemSync(const InventoryObject& item, Vector3 hitPos) const {
    // Receivers can find the item only by its view id, so an item without one cannot be selected.
    if (const NetView* view = GetComponent<NetView>(); view != nullptr && item.ViewId() > 0) {
        view->Rpc("ItemSelectedRPC", RpcTarget::All, item.ViewId(), OwnViewId(), hitPos);
    }
}

// ---- Picking up ----------------------------------------------------------------------------

bool PlayerInventaryManager::SelectItemInFront() {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return false;
    }
    const InventoryInputController* controls = inventoryInputController.Get();
    // Without controls the middle of the screen serves as the aim.
    const Vector2 aim =
        controls != nullptr ? controls->CrosshairScreenPoint() : InventoryInputController::ScreenCenter();
    SelectItemAlong(camera->ScreenPointToRay(aim));
    return false;
}

bool PlayerInventaryManager::SelectItemAlong(const Ray& ray) {
    if (IsHolding()) {
        return false;
    }
    const CharacterMotor* own = Character();
    for (const RaycastHit& hit :
         Physics::RaycastAll(ray.origin, ray.direction, PickRayLength,
                             LayerMask::All().Except(kIgnoreRaycastLayer), QueryTriggers::Ignore)) {
        const GameObject* hitObject = hit.GetGameObject();
        // Only hits on the character's own body are passed over. The first other hit decides: if
        // it is not a free, selectable object, the search ends and nothing behind it is picked up.
        if (hitObject == nullptr ||
            (own != nullptr && hitObject->GetComponentInParent<CharacterMotor>() == own)) {
            continue;
        }
        InventoryObject* object = hitObject->GetComponentInParent<InventoryObject>();
        if (object == nullptr || object->isSelected() || !object->isSelectable) {
            return false;
        }
        // The selection is sent before ownership is requested. InventoryObject::FollowOwnership
        // leaves a selected object's body alone, so the change of owner does not make it fall out
        // of the hold.
        SelectItemSync(*object, hit.point);
        if (const NetView* view = object->GetComponent<NetView>(); view != nullptr && !view->IsMine()) {
            view->RequestOwnership();
        }
        return true;
    }
    return false;
}

void PlayerInventaryManager::ApplySelection(int itemViewId, int selectorViewId, Vector3 hitPos) {
    // This check comes before anything is changed, so without a weapon the state stays as it was.
    if (Transform* pivot = RefreshBulletPivot(); pivot == nullptr) {
        return;
    }
    // A point left from an earlier hold goes first, and an item still hanging on it is set free.
    DropSelectionPoint();
    GameObject& point = GameObject::Create("SelectionPoint");
    const Transform* itemPivot = itemPivotContainer ? itemPivotContainer.Get() : &GetTransform();
    point.GetTransform().SetPositionAndRotation(hitPos, itemPivot->Rotation());
    selectionPoint = Ref<GameObject>(&point);
    const Vector3 muzzle = bulletPivot->Position();
    // The direction is kept in the muzzle's own space, so FollowAim can turn it back with the
    // muzzle's current rotation and the item swings with the aim. With the muzzle at (0, 1, 0) and
    // the hit at (0, 1, 4), the distance is 4.
    dirToItem = bulletPivot->InverseTransformDirection((hitPos - muzzle).Normalized());
    distanceToSelectedItem = Vector3::Distance(muzzle, hitPos);
    const NetView* view = NetView::Find(itemViewId);
    InventoryObject* object = view != nullptr ? view->GetComponent<InventoryObject>() : nullptr;
    if (object == nullptr) {
        return;
    }
    currentItemObject = Ref<InventoryObject>(object);
    // The flag stays set when the object is destroyed and its reference goes empty. That
    // difference tells Update that the item was lost, not let go.
    heldSomething = true;
    object->Select(selectorViewId);
    object->tempHitPoint = Ref<Transform>(&point.GetTransform());
    if (IsLocal()) {
        // Only the holder's client hangs the item on the point; elsewhere the point is not moved,
        // so the item must not depend on it.
        object->GetTransform().SetParent(&point.GetTransform(), true);
    }
    // An object that is not a physics object may have been given a body by ThrowItem. It is taken
    // away on the next pick-up, and with rb cleared a later throw adds a new one.
    if (!object->isPhysicsObject && object->rb) {
        Object::Destroy(object->rb.Get());
        object->rb = {};
    }
    if (InventoryConnectionLine* line = connectionLine.Get()) {
        line->Show(true);
    }
    if (IsLocal()) {
        ShowHoldingControls(true);
    }
}

// ---- Holding -------------------------------------------------------------------------------

void PlayerInventaryManager::Update() {
    if (heldSomething && !currentItemObject) {
        // Another client destroyed what this character held.
        ApplyDeselection(OwnViewId());
        return;
    }
    if (IsHolding()) {
        FollowAim();
    }
}

void PlayerInventaryManager::FollowAim() {
    const Transform* muzzle = RefreshBulletPivot();
    if (muzzle == nullptr) {
        return;
    }
    InventoryConnectionLine* line = connectionLine.Get();
    // The local client moves the point and the item follows as its child. Other clients only draw
    // the line to wherever the item is now.
    if (IsLocal() && selectionPoint) {
        Transform& point = selectionPoint->GetTransform();
        const Transform* itemPivot = itemPivotContainer ? itemPivotContainer.Get() : &GetTransform();
        point.SetRotation(itemPivot->Rotation());
        const Vector3 target =
            muzzle->Position() + muzzle->TransformDirection(dirToItem) * distanceToSelectedItem;
        // Each frame covers a share of the remaining gap, so the item trails the aim softly: with
        // a share of 0.2, a gap of 5 shrinks to 4, then to 3.2.
        point.SetPosition(Vector3::Lerp(point.Position(), target, Time::DeltaTime() * FollowRate));
        if (line != nullptr) {
            line->endPos = point.Position();
        }
    } else if (line != nullptr) {
        line->endPos = currentItemObject->GetTransform().Position();
    }
}

void PlayerInventaryManager::UpdateDistance(float sign) {
    const Transform* muzzle = bulletPivot.Get();
    if (!selectionPoint || muzzle == nullptr) {
        return;
    }
    Transform& point = selectionPoint->GetTransform();
    const Vector3 away = (point.Position() - muzzle->Position()).Normalized();
    // A sign of 1 moves the point away from the muzzle and -1 towards it. Scaling by the frame
    // time keeps the speed the same at any frame rate when this is called each frame.
    point.SetPosition(point.Position() + away * (sign * NearerFartherSpeed * Time::DeltaTime()));
}

void PlayerInventaryManager::SetRotationDelta(Vector2 delta) {
    InventoryObject* object = currentItemObject.Get();
    // A delta that is not finite would leave the object with an unusable rotation.
    if (object == nullptr || !delta.IsFinite()) {
        return;
    }
    const Transform* itemPivot = itemPivotContainer ? itemPivotContainer.Get() : &GetTransform();
    // Only the sideways part of the drag counts, and it turns the object about the pivot's up
    // axis: 10 pixels to the right give -10 times SpinDegreesPerPixel.
    object->GetTransform().Rotate(itemPivot->Up(), -delta.x * SpinDegreesPerPixel, Space::World);
}

// ---- Letting go ----------------------------------------------------------------------------

void PlayerInventaryManager::DeselectCurrentItem() {
    // A character with a network identity lets go on all clients through the remote call; one
    // without it has nobody to tell and does so directly.
    if (const NetView* view = GetComponent<NetView>(); view != nullptr && view->ViewId() > 0) {
        view->Rpc("DecelectItemRPC", RpcTarget::All, OwnViewId());
    } else {
        ApplyDeselection(OwnViewId());
    }
}

void PlayerInventaryManager::ApplyDeselection(int selectorViewId) {
    // The object may be gone already, destroyed elsewhere or cleared by RemoveSelectedItem. The
    // character's side of the hold is cleaned up either way.
    if (InventoryObject* object = currentItemObject.Get()) {
        // The item is detached before the point is dropped, so it is not destroyed along with its
        // parent.
        object->GetTransform().SetParent(nullptr, true);
        object->Deselect(selectorViewId);
        object->tempHitPoint = {};
    }
    DropSelectionPoint();
    if (InventoryConnectionLine* line = connectionLine.Get()) {
        line->Show(false);
    }
    currentItemObject = {};
    heldSomething = false;
    if (IsLocal()) {
        ShowHoldingControls(false);
    }
}

void PlayerInventaryManager::ThrowItem(float strengthK) {
    InventoryObject* object = currentItemObject.Get();
    const InventoryConnectionLine* line = connectionLine.Get();
    if (object == nullptr || !std::isfinite(strengthK)) {
        return;
    }
    const Vector3 start = line != nullptr ? line->StartPosition() : GetTransform().Position();
    const Vector3 end =
        selectionPoint ? selectionPoint->GetTransform().Position() : object->GetTransform().Position();
    const Vector3 direction = (end - start).Normalized();
    // The release clears currentItemObject, so the throw needs a reference of its own.
    const Ref<InventoryObject> thrown = currentItemObject;
    DeselectCurrentItem();
    // The object is looked at again because the release may have cost it. A zero direction, with
    // start and end in the same place, gives nothing to throw along; in each of these cases the
    // object is simply let go.
    if (!thrown || HasConcaveMesh(*thrown) || direction.SqrMagnitude() == 0.0f) {
        return;
    }
    if (!thrown->rb) {
        // Objects that are not physics objects stand without a body and get one for the throw.
        thrown->rb = Ref<Rigidbody>(&thrown->GetGameObject().AddComponent<Rigidbody>());
    }
    // This comes after the release, because Deselect(int) makes the body kinematic on a client
    // that does not own it.
    thrown->rb->SetKinematic(false);
    thrown->rb->SetUseGravity(true);
    // A strength below MinThrowStrength, negative ones included, counts as that minimum, so the
    // object always leaves forwards.
    thrown->rb->SetVelocity(direction * (std::max(strengthK, MinThrowStrength) * ThrowSpeed));
}

void PlayerInventaryManager::RemoveSelectedItem() {
    InventoryObject* object = currentItemObject.Get();
    if (object == nullptr) {
        return;
    }
    object->GetTransform().SetParent(nullptr, true);
    // The owner destroys the object itself; for anyone else the removal goes out under the
    // object's view id.
    if (object->IsMine()) {
        Network::Destroy(object->GetGameObject());
    } else {
        SendRemoveObject(object->ViewId());
    }
    // Cleared before the release, so that here ApplyDeselection does not call Deselect and make an
    // object solid that is on its way out.
    currentItemObject = {};
    DeselectCurrentItem();
}

void PlayerInventaryManager::DropSelectionPoint() {
    if (GameObject* point = selectionPoint.Get()) {
        // The parent is compared first, because on other clients the item does not hang on this
        // point and must keep the parent it has.
        if (InventoryObject* object = currentItemObject.Get();
            object != nullptr && object->GetTransform().Parent() == &point->GetTransform()) {
            object->GetTransform().SetParent(nullptr, true);
        }
        Object::Destroy(point);
    }
    selectionPoint = {};
}

// ---- Using ---------------------------------------------------------------------------------

bool PlayerInventaryManager::HasUsableItemSelected() const {
    const InventoryObject* object = currentItemObject.Get();
    return object != nullptr && (object->isUsable || object->isFood);
}

void PlayerInventaryManager::UseSelectedItem() {
    const InventoryObject* object = currentItemObject.Get();
    const NetView* view = object != nullptr ? object->GetComponent<NetView>() : nullptr;
    // Effects travel through the item's own network view, so an item without one cannot be used.
    if (view == nullptr || !IsLocal()) {
        return;
    }
    // Food comes first: an object that is both food and usable gets eaten.
    if (object->isFood) {
        // The call goes by way of the server so that all clients see eaters in the same order; the
        // eaten check in RPC_UseAsFood needs that to pick the same winner everywhere.
        view->Rpc("RPC_UseAsFood", RpcTarget::AllViaServer, OwnViewId());
    } else if (object->isUsable) {
        view->Rpc("RPC_ApplyUseEffects", RpcTarget::All);
    }
}

void PlayerInventaryManager::RefreshInventoryUseButton() const {
    // All managers share the event, so another player's character must not raise it and change the
    // local player's button.
    if (IsLocal()) {
        LocalHoldingChanged().Raise(IsHolding());
    }
}

void PlayerInventaryManager::ShowHoldingControls(bool holding) const {
    if (InventoryInputController* controls = inventoryInputController.Get()) {
        // Select is offered only with empty hands; the other controls need something held.
        controls->ShowSelectBtn(!holding);
        controls->ShowDeselectBtn(holding);
        controls->ShowRemoveItemButton(holding);
        controls->ShowRotationPanel(holding);
    }
    // Listeners are told even when there are no controls to switch.
    RefreshInventoryUseButton();
}

} // namespace ruckus
