#pragma once

#include <functional>
#include <string_view>

namespace ruckus {

/// How a video advert ended.
enum class AdResult { Failed, Skipped, Finished };

/// What the game asks of a video advert service. An empty placement is the default one.
class AdsProvider {
public:
    virtual ~AdsProvider() = default;
    /// True when a video of `placement` can be shown now.
    virtual bool IsReady(std::string_view placement) = 0;
    /// Shows a video of `placement`; `done` (when set) gets the result.
    virtual void Show(std::string_view placement, std::function<void(AdResult)> done) = 0;
};

} // namespace ruckus
