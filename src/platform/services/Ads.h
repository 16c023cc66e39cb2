#pragma once

#include "platform/services/AdsProvider.h"

#include <functional>
#include <memory>
#include <string_view>

namespace ruckus {

/// Video adverts of the current engine, for game code. An empty placement is the default one.
/// Without a real advert service nothing is ever ready and a shown video fails.
class Ads {
public:
    static bool IsReady(std::string_view placement = {});
    /// Shows a video; no result is reported.
    static void Show(std::string_view placement = {});
    /// Shows a video; `done` gets the result.
    static void Show(std::string_view placement, std::function<void(AdResult)> done);
    /// Replaces the current engine's advert service.
    static void SetProvider(std::unique_ptr<AdsProvider> provider);

private:
    static AdsProvider& Provider();
};

} // namespace ruckus
