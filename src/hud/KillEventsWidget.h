#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace ruckus {

class AudioSource;

/// The banners that cheer the local player's kills, assists and revenges (a kill of the player
/// who last killed them), each with its sound, shown for a moment. It follows the match
/// controller's kill notifications.
class KillEventsWidget : public ComponentBase<KillEventsWidget> {
public:
    /// Seconds a banner stays.
    static constexpr float BannerSeconds = 1.3f;

    Ref<GameObject> kill;
    Ref<GameObject> killAssist;
    Ref<GameObject> revenge;
    std::shared_ptr<const AudioClip> killSoundFX;
    std::shared_ptr<const AudioClip> killAssistSoundFX;
    std::shared_ptr<const AudioClip> revengeSoundFX;
    /// The widget's own, taken on start.
    Ref<AudioSource> audioSource;

    void Awake() override;
    void Start() override;

    void OnPlayerMakeKill();
    void OnPlayerMakeKillAssist();
    void OnPlayerMakeRevenge();

private:
    void ShowBanner(const Ref<GameObject>& banner, const std::shared_ptr<const AudioClip>& sound,
                    const std::string& key);
    void OnKillCredited();
    void OnOurPlayerKilled();

    Subscription playerKilled;
    Subscription ourPlayerKilled;
    Subscription playerMakeKill;
    Subscription playerMakeKillAssist;
    /// The view id of the last character that died, and of the one that last killed the local
    /// player (0: none to take revenge on).
    int lastVictimViewId = 0;
    int myKillerViewId = 0;
};

} // namespace ruckus
