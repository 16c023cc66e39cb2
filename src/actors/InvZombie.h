#pragma once

#include "actors/BotController.h"
#include "platform/core/ComponentBase.h"
#include "platform/math/Vector3.h"

namespace ruckus {

class CharacterController;

/// A zombie: a bot that walks on the map's navigation mesh where the arena has one, and otherwise
/// straight at its target with its character collider (the simple move), as the zombies that
/// players place in maps without a mesh must.
class InvZombie : public ComponentBase<InvZombie, BotController> {
public:
    /// Ground speed of the simple move, units per second.
    static constexpr float SimpleMoveSpeed = 4.0f;

    /// Its character collider, for the simple move.
    Ref<CharacterController> characterController;
    /// Whether the navigation agent moves it; from the arena on creation.
    bool useNavMesh = true;
    /// The last step of the simple move.
    Vector3 moveDelta;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SimpleMove();
};

} // namespace ruckus
