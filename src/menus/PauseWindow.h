#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

/// The in-match pause window: back to the match, or leave it for the main menu. It sits on the
/// match HUD's pause panel, which shows and hides it.
class PauseWindow : public ComponentBase<PauseWindow> {
public:
    /// The pause window of the match, or none (also before it was first shown).
    static PauseWindow* instance();

    /// The panel that saves a sandbox game.
    Ref<GameObject> saveGamePanel;

    void Awake() override;
    void OnDestroy() override;

    /// Leaves the match for the main menu.
    void OnLoadMenu();
    /// Hides the pause window; the match goes on.
    void OnResume();
    void ShowSaveGamePanel(bool show);
};

} // namespace ruckus
