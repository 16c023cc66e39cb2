#pragma once

#include "platform/services/AdsProvider.h"

namespace ruckus {

/// The advert service of a build without one: never ready, and a video asked for anyway fails at
/// once (the callback runs before Show returns), as a real service does when it is unavailable.
class LocalAdsProvider : public AdsProvider {
public:
    bool IsReady(std::string_view placement) override;
    void Show(std::string_view placement, std::function<void(AdResult)> done) override;
};

} // namespace ruckus
