#pragma once

#include "character/IDamageReciver.h"
#include "platform/core/ComponentBase.h"

#include <string>

namespace ruckus {

/// A billboard in a map advertising one of our games: the first shot at it opens its link (web
/// links only) and takes it down; later hits and healing do nothing.
class AdsCanvas : public ComponentBase<AdsCanvas>, public IDamageReciver {
public:
    std::string url;
    bool hasOpened = false;

    void Damage(float val, int fromWhom) override;
    void Heal(float) override {}
};

} // namespace ruckus
