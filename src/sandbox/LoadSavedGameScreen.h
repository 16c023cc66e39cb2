#pragma once

#include "menus/BaseScreen.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace ruckus {

class GameObject;
class RectTransform;
class Text;

/// The menu screen of saved sandbox maps: a row per title that plays the map again (alone, or
/// in a new room of the room server while connected to it) and a button that deletes it.
class LoadSavedGameScreen : public ComponentBase<LoadSavedGameScreen, BaseScreen> {
public:
    /// Child 0 shows the title, child 1 deletes; the row itself loads.
    Ref<GameObject> rowTemplate;
    Ref<RectTransform> container;
    /// Shown when there is nothing to list, and when a saved map cannot be played.
    Ref<Text> messageLabel;
    float rowStep = 84.0f;
    std::vector<Ref<GameObject>> rows;

    void OnShow() override;
    void BuildList();
    /// Plays the saved map; false (with a message) when it cannot be read or names no map.
    bool LoadGame(const std::string& title);

private:
    void ShowMessage(const std::string& key) const;

    std::vector<Subscription> clicks;
};

} // namespace ruckus
