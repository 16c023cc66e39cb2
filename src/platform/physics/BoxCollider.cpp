/*
 * Turns a size and a world scale into a Bullet box. Setters take changes at run time and
 * OnValidate repairs values in place, while BuildShape derives the shape from the current size.
 * The center is not part of the shape; it is handed out through LocalCenter.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/content/ComponentType.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/ShapeLimits.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace ruckus {

const ComponentType<BoxCollider> BoxCollider::contentType{
    "BoxCollider",
    {Field("isTrigger", &BoxCollider::isTrigger), Field("material", &BoxCollider::material),
     Field("center", &BoxCollider::center), Field("size", &BoxCollider::size)}};

void BoxCollider::SetCenter(Vector3 value) {
    SetPoint("center", center, value);
}

void BoxCollider::SetSize(Vector3 value) {
    // All three components must pass before size is written, so a refused one leaves the old size
    // whole.
    if (AcceptDimension("size x", value.x) && AcceptDimension("size y", value.y) &&
        AcceptDimension("size z", value.z)) {
        size = value;
        ShapeChanged();
    }
}

BulletPtr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) const {
    // The floor applies per axis, so a size of 0 still gives a box with some thickness.
    const Vector3 half =
        Vector3::Max(Vector3::Scale(size, scale) * 0.5f, Vector3::One * ShapeLimits::MinimumSize);
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(ShapeLimits::Margin, std::min({half.x, half.y, half.z}) * 0.5f));
    return BulletPtr<btCollisionShape>(box.release());
}

void BoxCollider::OnValidate() {
    FixPoint("center", center);
    FixDimension("size x", size.x, 1.0f);
    FixDimension("size y", size.y, 1.0f);
    FixDimension("size z", size.z, 1.0f);
}

} // namespace ruckus
