/*
 * Raises hit and damage events by hand and checks what the HUD draws for them. A hit by the local
 * player puts a rising number from the pool where the bullet struck. Damage to him puts a mark on
 * a circle, turned towards its source, or flashes the screen when no object has the given view id.
 * The events carry only values and ids, so no shot is fired, and frames must run before the result
 * is read.
 */
#include "hud/DamageFXWidget.h"
#include "hud/HUDManager.h"

#include "character/CharacterMotor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/net/NetView.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "weapons/GunBullet.h"

#include "hud/HudRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruckus {
namespace {

using test::HudRig;

// Serves both as the id of the networked object and as the shooter in the events. It has to differ
// from the local player's own view id, or the hits would count as his.
constexpr int kAttackerView = 77;

/// The game's HUD over an offline match, a camera behind the player looking the way he faces,
/// and another player's networked object to his right.
class DamageFeedbackTest : public ::testing::Test {
protected:
    DamageFeedbackTest() {
        rig.AddEyeCamera();
        const Transform& player = rig.Player().GetTransform();
        GameObject& attacker = GameObject::Create("Attacker");
        // Kept inactive until its view id and position are set, so that the component does not
        // start up with a default id.
        attacker.SetActive(false);
        attacker.AddComponent<NetView>().viewId = kAttackerView;
        // Straight to the right, which makes the expected place of the mark exact: the full radius
        // across and nothing up.
        attacker.GetTransform().SetPosition(player.Position() + player.Right() * 8.0f);
        attacker.SetActive(true);
        rig.Frames(2);
    }

    // A point on the camera's axis projects to the centre of the screen, whatever its distance;
    // hence the x of 640 expected below.
    Vector3 InSight() const {
        const Transform& eye = Camera::Main()->GetTransform();
        return eye.Position() + eye.Forward() * 6.0f;
    }
    /// The damage numbers on screen: the texts right under the plates' layer (a plate's name sits
    /// deeper).
    std::vector<Text*> Numbers() const {
        std::vector<Text*> shown;
        const Transform& layer = rig.Find("WorldHUD").GetTransform();
        for (int i = 0; i < layer.ChildCount(); ++i) {
            const GameObject& child = layer.GetChild(i)->GetGameObject();
            // Hidden texts do not count, so an empty list is how a test sees that a number has
            // left the screen.
            if (Text* text = child.GetComponent<Text>(); text != nullptr && child.ActiveInHierarchy()) {
                shown.push_back(text);
            }
        }
        return shown;
    }
    DamageFXWidget& Marks() const { return *rig.Find("DamageFX").GetComponent<DamageFXWidget>(); }
    // Only the event is raised, so the player loses no health and can be hit any number of times.
    // The frame lets the HUD place its mark.
    void HitBy(int fromWhom) {
        rig.Player().DamagedBySomeone.Raise(rig.Player(), fromWhom);
        rig.Frames(1);
    }

    HudRig rig{GameMode::TeamFight, false};
};

TEST_F(DamageFeedbackTest, AHitOfThePlayersOwnRisesAndFadesAtThePointAndGoesBackToThePool) {
    GunBullet::BodyHit().Raise(12.5f, InSight(), rig.Player().ViewId());
    rig.Frames(1);
    std::vector<Text*> numbers = Numbers();
    ASSERT_EQ(numbers.size(), 1u);
    Text& number = *numbers.front();
    EXPECT_EQ(number.text, "12.5");
    // Copied by value, because the same object moves and grows in the following frames.
    const Vector2 start = number.GetComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(start.x, 640.0f, 5.0f) << "where the bullet hit, in the middle of the view";
    const int startSize = number.fontSize;
    rig.Frames(12);
    EXPECT_GT(number.GetComponent<RectTransform>()->anchoredPosition.y, start.y + 20.0f) << "it rises";
    EXPECT_GT(number.fontSize, startSize) << "it grows";
    EXPECT_LT(number.color.a, 0.9f) << "it fades";
    // This check has to fall before the 0.35 s are over; the 0.2 s run after it then carry the
    // number past its end.
    rig.Frames(6);
    EXPECT_LT(number.color.a, 0.5f) << "faster towards its end";
    rig.match.RunSeconds(0.2);
    EXPECT_TRUE(Numbers().empty()) << "back in the pool after 0.35 s";
}

TEST_F(DamageFeedbackTest, OnlyThePlayersOwnHitsShowAndFiveAtOnceComeFromThePool) {
    // The event is the same as for an own hit except for the shooter's id, which alone decides
    // that nothing is shown.
    GunBullet::BodyHit().Raise(20.0f, InSight(), kAttackerView);
    rig.Frames(1);
    EXPECT_TRUE(Numbers().empty()) << "another shooter's hit";
    // All five are raised within one frame, so none can return to the pool and be used twice. A
    // total still at 5 shows that the pool was filled beforehand.
    for (int i = 0; i < HUDManager::DamageTextPoolSize; ++i) {
        GunBullet::BodyHit().Raise(20.0f, InSight(), rig.Player().ViewId());
    }
    rig.Frames(1);
    EXPECT_EQ(Numbers().size(), 5u);
    EXPECT_EQ(ObjectPool::Current().CountAll(*TemplateRef("UI/DamageText").Get()), 5) << "no text made anew";
}

TEST_F(DamageFeedbackTest, AMarkPointsToTheAttackerAndASixthDropsTheOldest) {
    HitBy(kAttackerView);
    ASSERT_EQ(Marks().FXList.size(), 1u);
    const Vector2 at = Marks().FXList.front().object->GetComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(at.x, Marks().radius, 1.0f) << "the attacker stands to the right";
    EXPECT_NEAR(at.y, 0.0f, 1.0f);
    EXPECT_FALSE(rig.Find("DamageFlash").ActiveSelf()) << "a known attacker: no flash";

    // The player turns to face him: the mark moves to the top.
    rig.Player().GetTransform().SetForward(rig.Player().GetTransform().Right());
    rig.Frames(1);
    const Vector2 turned = Marks().FXList.front().object->GetComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(turned.x, 0.0f, 1.0f);
    EXPECT_NEAR(turned.y, Marks().radius, 1.0f);

    // Kept only to compare addresses and never dereferenced, since the object may be given back by
    // then.
    const GameObject* oldest = Marks().FXList.front().object.Get();
    // With the mark already there, MaxMarks more hits make six in all, one over the limit.
    for (int i = 0; i < DamageFXWidget::MaxMarks; ++i) {
        HitBy(kAttackerView);
    }
    ASSERT_EQ(Marks().FXList.size(), 5u);
    EXPECT_NE(Marks().FXList.front().object.Get(), oldest) << "the sixth mark took the oldest's place";
    rig.match.RunSeconds(2.1);
    EXPECT_TRUE(Marks().FXList.empty()) << "each fades in 2 s";
}

TEST_F(DamageFeedbackTest, DamageWithNoKnownSourceFlashesTheScreenAndLeavesNoMark) {
    // None of these ids belongs to a networked object in the scene. Each round waits until the
    // flash is gone, so the next one has to start it again.
    for (const int fromWhom : {-1, 0, 4242}) {
        HitBy(fromWhom);
        EXPECT_TRUE(Marks().FXList.empty()) << fromWhom;
        EXPECT_TRUE(rig.Find("DamageFlash").ActiveSelf()) << fromWhom;
        rig.match.RunSeconds(0.25);
        EXPECT_GT(rig.Find("DamageFlash").GetComponent<Image>()->color.a, 0.2f) << "it came up";
        // Together with the 0.25 s before, this makes 0.65 s, just past the flash's 0.6 s.
        rig.match.RunSeconds(0.4);
        EXPECT_FALSE(rig.Find("DamageFlash").ActiveSelf()) << "gone after 0.6 s";
    }
}

} // namespace
} // namespace ruckus
