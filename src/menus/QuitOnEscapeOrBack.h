#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ruckus {

/// The back key (Escape on desktop, back on phones) in the menu scene, as a player expects it:
/// it closes an open message panel first, then stops a wait for a connection, goes back from any
/// screen but the main menu, and quits the game from the main menu.
class QuitOnEscapeOrBack : public ComponentBase<QuitOnEscapeOrBack> {
public:
    /// Panels (messages) that the back key closes when shown, before anything else.
    std::vector<Ref<GameObject>> closeFirst;

    void Update() override;
    /// What one press of the back key does.
    void OnBackKey();
};

} // namespace ruckus
