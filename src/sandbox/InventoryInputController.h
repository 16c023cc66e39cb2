#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

#include <optional>

namespace ruckus {

class GameObject;
class LongTapButton;
class PlayerInventaryManager;
class RectTransform;

/// The HUD's sandbox edit controls: pick up what the crosshair points at, drop, remove, the
/// hold-to-charge throw, the rotation drag area and the nearer and farther buttons. At a
/// desktop the keys do the same: Q picks up and drops, X removes, Z and C spin, the wheel moves
/// the object nearer or farther and the left button, held and let go, throws it.
class InventoryInputController : public ComponentBase<InventoryInputController> {
public:
    static constexpr float SpinKeyDegreesPerSecond = 120.0f;

    /// Set by the local character's manager.
    Ref<PlayerInventaryManager> inventoryManager;
    Ref<GameObject> selectItemBtn;
    Ref<GameObject> deselectItemBtn;
    Ref<GameObject> removeItemBtn;
    Ref<LongTapButton> throwBtn;
    Ref<GameObject> rotationPanel;
    Ref<GameObject> plusMinusButtonsPanel;
    /// The crosshair the pick-up ray goes through; the screen's middle without one.
    Ref<RectTransform> crosshair;

    /// The controls of the current engine's HUD, or none.
    static InventoryInputController* instance();
    static Vector2 ScreenCenter();
    Vector2 CrosshairScreenPoint() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SelectBtnClick();
    void DeselectBtnClick();
    void PlusBtnDown() { distanceSign = 1.0f; }
    void PlusBtnUp() { distanceSign = 0.0f; }
    void MinusBtnDown() { distanceSign = -1.0f; }
    void MinusBtnUp() { distanceSign = 0.0f; }
    void RemoveSelectedItemBtnClick();
    void RotationAreaDown();
    void RotationAreaUp();
    /// The throw button's release, with its hold progress.
    void OnThrowBtn(float strengthK);

    void ShowSelectBtn(bool show) const;
    void ShowDeselectBtn(bool show) const;
    /// The remove and the throw button together.
    void ShowRemoveItemButton(bool show) const;
    void ShowRotationPanel(bool show) const;
    /// The nearer and farther buttons stay as the HUD has them.
    void ShowDistanceButtons(bool) const {}

private:
    std::optional<Vector2> DragPosition() const;
    void FollowDrag();
    void DesktopKeys();
    PlayerInventaryManager* Manager() const;

    float distanceSign = 0.0f;
    int fingerId = -1;
    Vector2 previousPosition;
    /// Game time the left button went down for a throw; negative while it is up.
    double throwPressedAt = -1.0;
};

} // namespace ruckus
