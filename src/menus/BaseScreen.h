#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// One full-screen menu screen of the menu scene. Screens are shown and hidden through the
/// screen manager, which links each shown screen back to the one it replaced, so the back button
/// walks the chain of screens in reverse order of showing. A bare BaseScreen serves as a
/// placeholder screen that only has a back button.
class BaseScreen : public ComponentBase<BaseScreen> {
public:
    BaseScreen() = default;

    /// True between showing and hiding.
    bool isActive = false;
    /// The screen that was current when this one was shown.
    Ref<BaseScreen> previousScreen;

    virtual void MoveToPreviousScreen();
    virtual void MoveToNextScreen() {}
    virtual void OnBackButtonClick();
    virtual void OnShow();
    virtual void OnHide();
    /// Activates the screen's object, puts its interface rectangle at local position zero, then
    /// runs OnShow.
    virtual void Show();
    /// Deactivates the screen's object, then runs OnHide.
    virtual void Hide();
};

} // namespace ruckus
