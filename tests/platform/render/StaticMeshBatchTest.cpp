/*
 * Builds a parent with child shapes, adds a batch to it, runs one engine step and then reads the
 * merged parts. The first test covers which shapes share a part and what happens to their
 * renderers, the second how distance splits them and how each part is bounded. Shapes are added
 * before the batch, and results are read only after the step.
 */
#include "platform/render/StaticMeshBatch.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ruckus {
namespace {

class StaticMeshBatchTest : public ::testing::Test {
protected:
    // The position is relative to the parent: with the parent at x 10, a shape given x 6 stands at
    // x 16 in the world.
    MeshRenderer& AddShape(GameObject& parent, PrimitiveType shape, Vector3 position, Color color,
                           const std::string& texture = "") {
        GameObject& part = GameObject::Create("Part");
        part.GetTransform().SetParent(&parent.GetTransform(), false);
        part.GetTransform().SetLocalPosition(position);
        auto& renderer = part.AddComponent<MeshRenderer>();
        renderer.shape = shape;
        renderer.color = color;
        renderer.texture = texture;
        return renderer;
    }

    Engine engine;
};

TEST_F(StaticMeshBatchTest, MergesTheOpaqueShapesByTextureAndOutlineAndSwitchesThemOff) {
    GameObject& props = GameObject::Create("Props");
    props.GetTransform().SetPosition({10, 0, 0});
    AddShape(props, PrimitiveType::Box, {0, 1, 0}, Color::Red);
    AddShape(props, PrimitiveType::Box, {2, 1, 0}, Color::Blue);
    AddShape(props, PrimitiveType::Box, {4, 1, 0}, Color::White, "textures/planks");
    AddShape(props, PrimitiveType::Sphere, {6, 1, 0}, Color::Green);
    // Half transparent, so it must stay out of the merge and go on being drawn by its own
    // renderer.
    MeshRenderer& glass = AddShape(props, PrimitiveType::Box, {8, 1, 0}, Color::White.WithAlpha(0.5f));
    auto& batch = props.AddComponent<StaticMeshBatch>();
    engine.Step(0.01f);

    EXPECT_EQ(batch.Merged(), 4);
    // Four shapes give three parts: the two untextured boxes share one, the planks box has its own
    // because of its texture, and the sphere because of its outline style.
    ASSERT_EQ(batch.Parts().size(), 3u);
    const StaticMeshBatch::Part& plain = batch.Parts()[0];
    EXPECT_EQ(plain.outline, OutlineStyle::Edges);
    EXPECT_TRUE(plain.texture.empty());
    ASSERT_EQ(plain.Mesh().positions.size(), 2 * MeshData::Box().positions.size());
    EXPECT_EQ(plain.Mesh().colors.front(), Color::Red);
    EXPECT_EQ(plain.Mesh().colors.back(), Color::Blue);
    // Placed in the world: the first box is centred at (10, 1, 0).
    float low = 100.0f;
    float high = -100.0f;
    // The first box's vertices come first in the merged mesh, so this range covers that box alone:
    // centre x 10, half a unit to each side.
    for (size_t i = 0; i < MeshData::Box().positions.size(); ++i) {
        low = std::min(low, plain.Mesh().positions[i].x);
        high = std::max(high, plain.Mesh().positions[i].x);
    }
    EXPECT_FLOAT_EQ(low, 9.5f);
    EXPECT_FLOAT_EQ(high, 10.5f);
    const StaticMeshBatch::Part& round = batch.Parts()[2];
    EXPECT_EQ(round.outline, OutlineStyle::Silhouette);
    // Far away the sphere is drawn coarsely cut, in the same place.
    const MeshData& coarse = round.meshes[static_cast<size_t>(MeshDetail::Low)];
    EXPECT_EQ(coarse.positions.size(),
              MeshData::Primitive(PrimitiveType::Sphere, MeshDetail::Low).positions.size());
    EXPECT_LT(coarse.positions.size(), round.Mesh().positions.size());
    // The sphere's centre is at x 10 + 6 = 16, and no vertex lies farther from it than the radius
    // of 0.5.
    EXPECT_NEAR(coarse.positions.front().x, 16.0f, 0.5f);
    const auto& drawn = MeshRenderer::Enabled();
    // The merged shapes have left the list of enabled renderers, otherwise they would be drawn
    // twice.
    EXPECT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(std::ranges::find(drawn, &glass) != drawn.end());
}

TEST_F(StaticMeshBatchTest, SplitsShapesFarApartIntoPartsBoundingTheirOwnTriangles) {
    GameObject& props = GameObject::Create("Props");
    AddShape(props, PrimitiveType::Box, {1, 1, 1}, Color::Red);
    AddShape(props, PrimitiveType::Box, {3, 1, 1}, Color::Red);
    // About 70 units from the other two, which are 2 apart and still share a part.
    AddShape(props, PrimitiveType::Box, {60, 1, -40}, Color::Red);
    auto& batch = props.AddComponent<StaticMeshBatch>();
    engine.Step(0.01f);

    ASSERT_EQ(batch.Parts().size(), 2u);
    for (const StaticMeshBatch::Part& part : batch.Parts()) {
        for (const Vector3 p : part.Mesh().positions) {
            EXPECT_LE(Vector3::Distance(p, part.centre), part.radius + 1e-4f);
        }
    }
    EXPECT_EQ(batch.Parts()[0].Mesh().positions.size(), 2 * MeshData::Box().positions.size());
    EXPECT_NEAR(batch.Parts()[1].centre.x, 60.0f, 1e-4f);
    // A part holding a single unit box is bounded by half the box's diagonal, sqrt(3) / 2, about
    // 0.866.
    EXPECT_NEAR(batch.Parts()[1].radius, 0.87f, 0.01f);
}

} // namespace
} // namespace ruckus
