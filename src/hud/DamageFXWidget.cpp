/*
 * Turns a hit on the local player into a direction mark or a full-screen flash. Start hooks the
 * local character's damage event, which runs through OnDamaged to AddMark when the attacker's view
 * is found and to Flash when it is not. LateUpdate then moves both effects on by frame time: the
 * marks in FXList are re-placed and faded, and the flash runs for as long as flashElapsed is not
 * negative.
 */
#include "hud/DamageFXWidget.h"

#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/net/NetView.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

const ComponentType<DamageFXWidget> type{
    "DamageFXWidget",
    {Field("fxPrefab", &DamageFXWidget::fxPrefab), Field("rangeDmgFXImg", &DamageFXWidget::rangeDmgFXImg),
     Field("radius", &DamageFXWidget::radius), Field("flashAlpha", &DamageFXWidget::flashAlpha)}};

void SetAlpha(Image& image, float alpha) {
    image.color.a = alpha;
}

} // namespace

void DamageFXWidget::Start() {
    if (CharacterMotor* local = GameController::LocalPlayer()) {
        ourPlayer = Ref<CharacterMotor>(local);
        Follow(*local);
    }
    // Covers a local character created after this Start. The damage subscription moves to the new
    // character, while ourPlayer is replaced only when it is empty.
    ourPlayerCreated = GameController::OurPlayerCreated().Add([this](CharacterMotor& local) {
        if (!ourPlayer) {
            ourPlayer = Ref<CharacterMotor>(&local);
        }
        Follow(local);
    });
}

void DamageFXWidget::Follow(CharacterMotor& player) {
    damaged = player.DamagedBySomeone.Add([this](CharacterMotor&, int fromWhom) { OnDamaged(fromWhom); });
}

void DamageFXWidget::OnDamaged(int fromWhom) {
    const NetView* attacker = NetView::Find(fromWhom);
    if (attacker == nullptr) {
        Flash();
        return;
    }
    AddMark(attacker->GetTransform().Position());
}

void DamageFXWidget::AddMark(Vector3 attacker) {
    if (!fxPrefab || !ourPlayer) {
        return;
    }
    GameObject& made = Object::Instantiate(*fxPrefab, &GetTransform(), false);
    made.GetTransform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
    made.SetActive(true);
    FXList.push_back({Ref<GameObject>(&made), attacker, 0.0f});
    PlaceMark(FXList.back());
    // The new mark is already in the list, so a sixth one pushes out the front entry, which is the
    // oldest.
    if (static_cast<int>(FXList.size()) > MaxMarks) {
        Object::Destroy(*FXList.front().object);
        FXList.erase(FXList.begin());
    }
}

void DamageFXWidget::PlaceMark(const Mark& mark) const {
    RectTransform* rect = mark.object ? mark.object->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || !ourPlayer) {
        return;
    }
    // The attacker in the player's own frame: ahead is up on the screen, to the right is right.
    const Vector3 local = ourPlayer->GetTransform().InverseTransformPoint(mark.from);
    // Height is left out. An attacker 3 to the right and 4 ahead gives length 5 and direction
    // (0.6, 0.8), so a radius of 150 puts the mark at (90, 120). One standing within 0.001 would
    // mean dividing by almost nothing, so his mark goes straight up.
    const float length = std::sqrt(local.x * local.x + local.z * local.z);
    const Vector2 direction =
        length > 0.001f ? Vector2{local.x / length, local.z / length} : Vector2{0.0f, 1.0f};
    rect->anchoredPosition = Vector2{direction.x * radius, direction.y * radius};
}

void DamageFXWidget::LateUpdate() {
    FadeMarks();
    if (flashElapsed < 0.0f || !rangeDmgFXImg) {
        return;
    }
    flashElapsed += Time::DeltaTime();
    if (flashElapsed >= 2.0f * FlashSeconds) {
        flashElapsed = -1.0f;
        SetAlpha(*rangeDmgFXImg, 0.0f);
        rangeDmgFXImg->GetGameObject().SetActive(false);
        return;
    }
    // Rises, then falls: with FlashSeconds at 0.3, an elapsed 0.15 gives 0.5, 0.3 gives 1 and 0.45
    // gives 0.5 again.
    const float rising = std::min(flashElapsed, 2.0f * FlashSeconds - flashElapsed) / FlashSeconds;
    SetAlpha(*rangeDmgFXImg, flashAlpha * std::clamp(rising, 0.0f, 1.0f));
}

void DamageFXWidget::FadeMarks() {
    // Walks backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = FXList.size(); i-- > 0;) {
        Mark& mark = FXList[i];
        mark.elapsed += Time::DeltaTime();
        if (mark.object && mark.elapsed >= MarkSeconds) {
            Object::Destroy(*mark.object);
        }
        if (!mark.object || mark.elapsed >= MarkSeconds) {
            FXList.erase(FXList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        PlaceMark(mark);
        if (Image* image = mark.object->GetComponent<Image>()) {
            SetAlpha(*image, 1.0f - mark.elapsed / MarkSeconds);
        }
    }
}

void DamageFXWidget::Flash() {
    if (!rangeDmgFXImg) {
        return;
    }
    // The alpha is zeroed before the image is switched on, so no frame shows an old value. A hit
    // during a flash starts it again from dark.
    SetAlpha(*rangeDmgFXImg, 0.0f);
    rangeDmgFXImg->GetGameObject().SetActive(true);
    flashElapsed = 0.0f;
}

} // namespace ruckus
