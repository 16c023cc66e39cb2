#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace ruckus {

class CharacterMotor;
class GameObject;
class InventoryConnectionLine;
class InventoryInputController;
class InventoryObject;
class Transform;
struct RpcInfo;

/// A character's hands in the sandbox: it creates catalogue objects in front of the character,
/// holds one at a time along the gun's aim (spun, moved nearer or farther), drops, throws or
/// removes it, and picks up placed objects by aiming at them. The holding client owns the held
/// object and moves it; the other clients learn of every pick-up and drop by remote calls.
class PlayerInventaryManager : public ComponentBase<PlayerInventaryManager> {
public:
    static constexpr float PickRayLength = 20.0f;
    static constexpr float SpawnRayLength = 250.0f;
    static constexpr float HoldDistance = 3.0f;
    /// Objects longer than this are pushed forward by half their length when created.
    static constexpr float LongObjectSize = 3.0f;
    static constexpr float SpinDegreesPerPixel = 0.505f;
    static constexpr float FollowRate = 7.9f;
    static constexpr float NearerFartherSpeed = 1.5f;
    static constexpr float ThrowSpeed = 80.0f;
    static constexpr float MinThrowStrength = 0.12f;
    static constexpr int MaxPlacedZombies = 5;

    /// How a creation ended.
    enum class CreateResult {
        Created,
        AlreadyHolding,
        TooManyZombies,
        TooManyVehicles,
        TooManyObjects,
        Failed
    };

    Ref<InventoryObject> currentItemObject;
    /// In front of the character: where new objects appear and how they are turned.
    Ref<Transform> itemPivotContainer;
    /// The HUD's edit controls; the local character's manager only.
    Ref<InventoryInputController> inventoryInputController;
    Ref<InventoryConnectionLine> connectionLine;
    float distanceToSelectedItem = HoldDistance;
    /// From the muzzle to the selection point, in the muzzle's own frame.
    Vector3 dirToItem;
    /// The muzzle of the character's current weapon.
    Ref<Transform> bulletPivot;
    // Set on the template; the placement does not use them.
    Ref<Transform> bodyContainer;
    Ref<GameObject> sceneItem;
    int layerMaskForTarget = 0;

    /// The local character's manager, or none.
    static PlayerInventaryManager* Local();
    /// On the local client as its character starts or stops holding something (the HUD's use
    /// and get-in buttons follow).
    static Event<bool>& LocalHoldingChanged();

    CreateResult CreateItem(const InventoryObject& item);
    /// Picks up what the crosshair points at; false in every case, so the select button's own
    /// switching never runs.
    bool SelectItemInFront();
    /// Picks up the first placed object along the ray within PickRayLength; true when it did.
    bool SelectItemAlong(const Ray& ray);
    void DeselectCurrentItem();
    void RemoveSelectedItem();
    void UseSelectedItem();
    bool HasUsableItemSelected() const;
    /// While the plus (+1) or minus (-1) button is held, every frame.
    void UpdateDistance(float sign);
    /// A drag on the rotation area, in pixels: the held object turns about the pivot's up axis.
    void SetRotationDelta(Vector2 delta);
    /// Drops the held object and throws it along the connection line; strengthK is the throw
    /// button's hold progress (0..1).
    void ThrowItem(float strengthK);
    void RefreshInventoryUseButton() const;
    bool IsHolding() const;
    /// The selection point while holding, or none.
    Transform* SelectionPoint() const;

    void ItemSelectedRPC(int itemViewId, int selectorViewId, Vector3 hitPos, const RpcInfo& info);
    void DecelectItemRPC(int selectorViewId, const RpcInfo& info);
    void RemoveObject(int id, const RpcInfo& info);
    void UpdStateOnNew(int myCurrentItemId, Vector3 hitPoint);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    CharacterMotor* Character() const;
    int OwnViewId() const;
    /// This manager's character is the local player's.
    bool IsLocal() const;
    Transform* RefreshBulletPivot();
    CreateResult MakeRoomFor(const InventoryObject& item) const;
    bool ReplaceRandom(const std::vector<int>& candidates) const;
    Vector3 SpawnPosition(const InventoryObject& item) const;
    void HoldCreated(InventoryObject& created);
    void SelectItemSync(const InventoryObject& item, Vector3 hitPos) const;
    void ApplySelection(int itemViewId, int selectorViewId, Vector3 hitPos);
    void ApplyDeselection(int selectorViewId);
    void ShowHoldingControls(bool holding) const;
    void FollowAim();
    void DropSelectionPoint();
    void SendRemoveObject(int viewId) const;
    void OnPlayerJoined();

    Ref<GameObject> selectionPoint;
    /// The object held last frame, to notice one that another client destroyed.
    bool heldSomething = false;
    Subscription playerJoined;
    Subscription crashed;
};

} // namespace ruckus
