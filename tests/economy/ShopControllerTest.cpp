#include "economy/ShopController.h"

#include "character/CharacterAnimation.h"
#include "character/CharacterMotor.h"
#include "economy/ShopItem.h"
#include "economy/StorageController.h"
#include "match/DataModel.h"
#include "menus/MenuRig.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputState.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::MenuRig;

// The turntable of the shipped menu scene, with the shipped characters.
class ShopControllerTest : public ::testing::Test {
protected:
    explicit ShopControllerTest(std::string selected = "Hen")
        : rig(data.Path(), [selected] {
              // A player of earlier runs, whose first-launch selection is done.
              Settings::SetInt("FirstLaunch", 0);
              Settings::SetInt("IsFirstLaunch", 1);
              Settings::SetString("SelectedPlayer", selected);
          }) {}

    GameObject& Preview() const { return *ShopController::instance()->playerShopPreview; }
    static std::string ShopId(const GameObject& character) { return character.GetComponent<ShopItem>()->id; }
    test::TempDir data;
    MenuRig rig;
};

TEST_F(ShopControllerTest, TheSelectedCharacterStandsStillOnTheTurntableWithItsBodyShown) {
    ASSERT_NE(ShopController::instance(), nullptr);
    ASSERT_TRUE(ShopController::instance()->playerShopPreview);
    GameObject& character = Preview();
    EXPECT_EQ(ShopId(character), "Hen");
    EXPECT_EQ(character.GetTransform().Parent(), ShopController::instance()->menuPlayerPivot.Get());
    EXPECT_EQ(character.GetComponent<CharacterMotor>(), nullptr) << "nothing drives it";
    EXPECT_FALSE(character.GetComponent<CharacterAnimation>()->Enabled());
    EXPECT_FLOAT_EQ(character.GetComponentInChildren<Animator>()->speed, 0.0f);
    rig.Frames(2);
    const std::vector<MeshRenderer*>& drawn = MeshRenderer::Enabled();
    for (MeshRenderer* renderer : character.GetComponentsInChildren<MeshRenderer>()) {
        EXPECT_NE(std::ranges::find(drawn, renderer), drawn.end()) << renderer->Name() << " is drawn";
    }

    // The controls do not reach it.
    const Vector3 before = character.GetTransform().Position();
    InputState::Current().KeyDown(KeyCode::W);
    rig.Frames(30);
    EXPECT_EQ(character.GetTransform().Position(), before);
}

TEST_F(ShopControllerTest, ASecondCallKeepsTheCharacterThere) {
    GameObject* first = &Preview();
    ShopController::instance()->CreateMenuPlayer();
    EXPECT_EQ(&Preview(), first);
    EXPECT_EQ(ShopController::instance()->menuPlayerPivot->ChildCount(), 1);
}

class ShopControllerUnknownCharacterTest : public ShopControllerTest {
protected:
    ShopControllerUnknownCharacterTest() : ShopControllerTest("NoSuchChicken") {}
};

TEST_F(ShopControllerUnknownCharacterTest, AnUnknownSelectionShowsTheFirstCharacter) {
    EXPECT_EQ(ShopId(Preview()), ShopId(*DataModel::instance()->Players.front().Get()));
}

} // namespace
} // namespace ruckus
