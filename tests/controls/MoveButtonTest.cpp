/*
 * Checks that a button which jumps to random places stays within its parent and still uses all the
 * room there. Each case builds a panel and a button, calls Jump many times and records how far the
 * button came from the centre on each axis.
 */
#include "controls/MoveButton.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ruckus {
namespace {

// A button size and the farthest its centre may move on each axis: half of what the parent leaves
// free, (400 - 100) / 2 = 150. For a width of 500 that would be -50, and the limit is 0 instead.
struct HopCase {
    Vector2 button;
    float spreadX;
    float spreadY;
};

TEST(MoveButtonTest, HopsOnlyWhereItStaysInsideItsParent) {
    // A 400 x 300 panel: a 100 x 50 button moves up to 150 and 125 away from the centre; one wider
    // than the panel stays centred across.
    for (const HopCase& hop :
         {HopCase{{100.0f, 50.0f}, 150.0f, 125.0f}, HopCase{{500.0f, 50.0f}, 0.0f, 125.0f}}) {
        Engine engine;
        // A fixed seed makes the 200 hops the same in every run, so the check on their reach
        // cannot fail by chance.
        Random::InitState(7);
        GameObject& panel = GameObject::Create("Panel");
        panel.AddComponent<RectTransform>().sizeDelta = {400.0f, 300.0f};
        GameObject& button = GameObject::Create("Button");
        button.GetTransform().SetParent(&panel.GetTransform());
        auto& rect = button.AddComponent<RectTransform>();
        rect.sizeDelta = hop.button;
        auto& mover = button.AddComponent<MoveButton>();
        Vector2 reach;
        for (int i = 0; i < 200; ++i) {
            mover.Jump();
            ASSERT_LE(std::abs(rect.anchoredPosition.x), hop.spreadX);
            ASSERT_LE(std::abs(rect.anchoredPosition.y), hop.spreadY);
            reach = {std::max(reach.x, std::abs(rect.anchoredPosition.x)),
                     std::max(reach.y, std::abs(rect.anchoredPosition.y))};
        }
        // The farthest hop must come within a tenth of the limit, 135 of 150 across. With a limit
        // of 0 the check holds at once.
        EXPECT_GE(reach.x, hop.spreadX * 0.9f);
        EXPECT_GE(reach.y, hop.spreadY * 0.9f) << "the hops use the whole free room";
    }
}

} // namespace
} // namespace ruckus
