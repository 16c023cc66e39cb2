/*
 * Decides which banner and sound answer a credited kill or assist. Two view ids carry the state:
 * the last victim's, stored on PlayerKilled, and that of the character who last killed the local
 * player. When a kill is credited, OnKillCredited compares them to choose between revenge and a
 * plain kill. All three outcomes end in ShowBanner, which plays the sound, swaps the banners and
 * schedules the hiding.
 */
#include "hud/KillEventsWidget.h"

#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"

namespace ruckus {

namespace {

const ComponentType<KillEventsWidget> type{
    "KillEventsWidget",
    {Field("kill", &KillEventsWidget::kill), Field("killAssist", &KillEventsWidget::killAssist),
     Field("revenge", &KillEventsWidget::revenge), Field("killSoundFX", &KillEventsWidget::killSoundFX),
     Field("killAssistSoundFX", &KillEventsWidget::killAssistSoundFX),
     Field("revengeSoundFX", &KillEventsWidget::revengeSoundFX)},
    {Method("OnPlayerMakeKill", &KillEventsWidget::OnPlayerMakeKill),
     Method("OnPlayerMakeKillAssist", &KillEventsWidget::OnPlayerMakeKillAssist),
     Method("OnPlayerMakeRevenge", &KillEventsWidget::OnPlayerMakeRevenge)}};

} // namespace

void KillEventsWidget::Awake() {
    // The match controller raises PlayerKilled with the victim before it credits the kill.
    playerKilled = GameController::PlayerKilled().Add(
        [this](CharacterMotor& victim) { lastVictimViewId = victim.ViewId(); });
    ourPlayerKilled = GameController::OurPlayerKilled().Add([this] { OnOurPlayerKilled(); });
    playerMakeKill = GameController::PlayerMakeKill().Add([this] { OnKillCredited(); });
    playerMakeKillAssist = GameController::PlayerMakeKillAssist().Add([this] { OnPlayerMakeKillAssist(); });
}

void KillEventsWidget::Start() {
    audioSource = Ref<AudioSource>(GetComponent<AudioSource>());
}

void KillEventsWidget::OnOurPlayerKilled() {
    const CharacterMotor* local = GameController::LocalPlayer();
    const CharacterMotor* killer = local != nullptr ? local->LastKiller() : nullptr;
    // A suicide or a death without a killer stores 0, which also drops an older revenge target.
    myKillerViewId = killer != nullptr && killer != local ? killer->ViewId() : 0;
}

void KillEventsWidget::OnKillCredited() {
    // The zero test keeps "no target" from matching a victim id that is still at its initial 0. If
    // character 7 killed the player and is now the last victim, this is a revenge.
    if (myKillerViewId != 0 && lastVictimViewId == myKillerViewId) {
        // Spent once: killing character 7 again counts as a plain kill unless it has killed the
        // player in between.
        myKillerViewId = 0;
        OnPlayerMakeRevenge();
    } else {
        OnPlayerMakeKill();
    }
}

void KillEventsWidget::OnPlayerMakeKill() {
    ShowBanner(kill, killSoundFX, "kill");
}

void KillEventsWidget::OnPlayerMakeKillAssist() {
    ShowBanner(killAssist, killAssistSoundFX, "killAssist");
}

void KillEventsWidget::OnPlayerMakeRevenge() {
    ShowBanner(revenge, revengeSoundFX, "revenge");
}

void KillEventsWidget::ShowBanner(const Ref<GameObject>& banner,
                                  const std::shared_ptr<const AudioClip>& sound, const std::string& key) {
    // The sound does not depend on the banner, so it plays even when no banner object is set.
    // Before Start has found the audio source, the banner appears silently.
    if (AudioSource* source = audioSource.Get(); source != nullptr && sound) {
        source->PlayOneShot(sound);
    }
    if (!banner) {
        return;
    }
    // The banners share their place on the screen: the newest covers the others.
    for (const Ref<GameObject>* other : {&kill, &killAssist, &revenge}) {
        // Compares the objects rather than the fields, so a banner object shared by two fields is
        // not switched off here.
        if (*other && other->Get() != banner.Get()) {
            (*other)->SetActive(false);
        }
    }
    banner->SetActive(true);
    // A second kill within the banner's time keeps it up for the full time again.
    CancelInvoke(key);
    // Each kind of banner has its own key, so restarting one timer leaves the others running. A
    // leftover timer merely hides a banner that is already covered. The lambda holds its own Ref
    // and checks it, because the banner may be gone when the time is up.
    Invoke(
        key,
        [banner] {
            if (banner) {
                banner->SetActive(false);
            }
        },
        BannerSeconds);
}

} // namespace ruckus
