#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace ruckus {

class RectTransform;

/// The bodyguard call of the game window: its button opens the list of the bodyguards the player
/// owns, and a tap on one calls it to the local player's side. While it follows, its icon stands
/// in the button's place; a tap on the icon sends it away. When it dies the button comes back.
class BodyguardsWidget : public ComponentBase<BodyguardsWidget> {
public:
    /// Space between the list's buttons and around them, and the list's header, in canvas units.
    static constexpr float Gap = 8.0f;
    static constexpr float HeaderHeight = 52.0f;

    Ref<GameObject> callButton;
    /// The opened list.
    Ref<GameObject> scroll;
    /// Where the list's buttons go, one below the other from its top right corner.
    Ref<RectTransform> scrollContent;
    /// A button with an "Icon" image and a "Title" label.
    TemplateRef bodyguardButtonPrefab;
    /// Shown while a called bodyguard follows the player; its first child holds the icon image.
    Ref<GameObject> currentBodyguardIcon;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The call button: opens the list, or closes it; nothing opens while a bodyguard follows.
    void OnClickMe();
    void CloseWidget();
    /// Sends the following bodyguard away.
    void DestroyCurrentBodyguard();
    bool IsListOpen() const;

    /// The shop ids of the catalogue's bodyguards the player owns, in catalogue order.
    static std::vector<std::string> OwnedBodyguards();

private:
    void MakeButton(const std::string& guardId, int row);
    void ResizeList(int rows) const;
    void CallBodyguard(const std::string& guardId);
    void ShowFollowing(bool shown, const std::string& guardId = {});
    void ShowList(bool open) const;

    std::vector<Ref<GameObject>> buttons;
    std::vector<Subscription> clicks;
    /// Whether the icon stands for a bodyguard that this widget called.
    bool following = false;
};

} // namespace ruckus
