#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace ruckus {

class Button;
class GameObject;
class InventoryObject;
class RectTransform;
struct InventoryCategory;

/// The catalogue window of the HUD: a tab for each category the map allows and a button for
/// each of its objects; a tap creates the object in the local character's hands.
class InventaryWidget : public ComponentBase<InventaryWidget> {
public:
    /// How long the window stays locked after a creation: pets take longer to settle.
    static constexpr float PetsLockSeconds = 3.0f;
    static constexpr float LockSeconds = 0.9f;

    Ref<RectTransform> categoriesTabsContainer;
    Ref<RectTransform> itemsContainer;
    Ref<GameObject> tabTemplate;
    Ref<GameObject> itemButtonTemplate;
    Ref<GameObject> window;
    Ref<Button> mainCallBtn;
    Ref<GameObject> loadingLockPanel;
    /// The grid the item buttons are laid out in, and the step between tabs.
    int itemsPerRow = 6;
    Vector2 itemCellSize{150.0f, 150.0f};
    float tabStep = 150.0f;

    /// Whether the catalogue window of this engine's HUD is open.
    static bool IsOpen();

    void Start() override;
    void OnDestroy() override;

    /// Opens or closes the window; it never opens in a team fight.
    void Show();
    void CloseWidget();
    void ShawInventoryCallBtn(bool show);
    void ShawAllInventoryWidgetUI(bool show);
    void OnItemClick(const InventoryObject& item);
    void HideLoadingLock();
    /// The category listed now.
    int ListedCategory() const { return listed; }
    void ListCategory(int index);

private:
    void BuildTabs();
    Ref<GameObject> AddButton(const GameObject& original, RectTransform& container, Vector2 position) const;
    void ClearItems();

    std::vector<Ref<GameObject>> tabs;
    std::vector<Ref<GameObject>> items;
    std::vector<Subscription> clicks;
    std::vector<Subscription> tabClicks;
    Subscription callClick;
    int listed = -1;
};

} // namespace ruckus
