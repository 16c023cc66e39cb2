#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <string>

namespace ruckus {

/// Asks the player to rate the game every askingLauchPeriod-th start of the main menu, until the
/// player answers Never. Starts are counted in the profile ("MenuLaunchesCount").
class ReviewGameWidget : public ComponentBase<ReviewGameWidget> {
public:
    Ref<GameObject> window;
    /// Every how many menu starts it asks; 0 never asks.
    int askingLauchPeriod = 5;

    void Start() override;

    void OnBtnYes();
    void OnBtnLater();
    void OnBtnNever();

    /// The store page of this platform's build; a desktop build points at the Android one.
    static std::string StoreLink();

private:
    void ShowWindow(bool show) const;
};

} // namespace ruckus
