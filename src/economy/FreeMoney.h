#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// Pays coins for free: the free-coins screen's reward goes through it, and buttons or events of
/// a template may bind Get with the amount they give.
class FreeMoney : public ComponentBase<FreeMoney> {
public:
    /// Gives mod coins (a negative amount is refused by the coin store with a log line).
    void Get(int mod);
};

} // namespace ruckus
