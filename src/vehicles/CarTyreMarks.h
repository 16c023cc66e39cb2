#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace ruckus {

class GameObject;
class Transform;

/// The dark marks a sliding car's back tyres leave on the ground, on every client: while the car
/// screeches (CarEngineSound), each back wheel lays a strip every markLength metres. The car keeps
/// a fixed number of strips and lays the oldest again, so a long drift costs nothing more.
class CarTyreMarks : public ComponentBase<CarTyreMarks> {
public:
    int markCount = 40;
    float markLength = 0.45f;
    /// Bits of the layers the marks lie on: the map's ground.
    uint32_t groundLayers = 1u;
    Color color{0.13f, 0.13f, 0.13f, 1.0f};

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// The strips laid so far (at most markCount).
    int LaidCount() const { return static_cast<int>(marks.size()); }

private:
    void Lay(size_t wheel, const Transform& body);

    /// Holds the strips in the map, where they stay while the car drives on.
    Ref<GameObject> holder;
    std::vector<Ref<GameObject>> marks;
    size_t nextMark = 0;
    /// Where each back wheel laid its last strip.
    std::vector<Vector3> lastLaid;
    std::vector<bool> laying;
};

} // namespace ruckus
