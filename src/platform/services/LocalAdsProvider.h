#pragma once

#include "platform/services/AdsProvider.h"

#include <optional>
#include <string_view>

namespace ruckus {

/// The advert service of a build without a real one. It logs every question it is asked, and
/// behaves as told: it never has a video ready (the default: tests and headless runs show none),
/// its videos fail at once (the callback runs before Show returns), or it plays a short
/// stand-in video (LocalAdVideo) that the player can watch to the end or skip.
class LocalAdsProvider : public AdsProvider {
public:
    enum class Behaviour { NeverReady, Fails, Plays };
    static constexpr float VideoSeconds = 3.0f;

    explicit LocalAdsProvider(Behaviour behaviour = Behaviour::NeverReady) : behaviour(behaviour) {}

    /// "never", "fail" or "play"; none for anything else.
    static std::optional<Behaviour> Parse(std::string_view name);

    bool IsReady(std::string_view placement) override;
    void Show(std::string_view placement, std::function<void(AdResult)> done) override;

private:
    Behaviour behaviour;
};

} // namespace ruckus
