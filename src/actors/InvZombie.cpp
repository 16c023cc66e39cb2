/*
 * Settles at creation which of two ways a zombie moves and strips it of the components of the
 * other. Awake takes the choice from the arena into useNavMesh, and Start and Update branch on
 * that flag. On a mesh the base bot's update is all that runs; without one, Update follows it with
 * SimpleMove, which steps the character collider towards the target and turns the zombie to face
 * it.
 */
#include "actors/InvZombie.h"

#include "character/CharacterMotor.h"
#include "modes/ArenaScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace ruckus {

namespace {

const ComponentType<InvZombie> type = BotController::ContentType<InvZombie>(
    "InvZombie", Field("characterController", &InvZombie::characterController));

/// Takes a component out at once (it stops taking part now) and for good at the frame's end.
void Remove(Component* component) {
    if (component != nullptr) {
        component->SetEnabled(false);
        Object::Destroy(component);
    }
}

} // namespace

void InvZombie::Awake() {
    if (const ArenaScript* arena = ArenaScript::instance()) {
        useNavMesh = arena->isNavMeshArena;
    }
    if (useNavMesh) {
        Remove(characterController.Get());
        // Remove destroys the collider only at the frame's end, so the reference is emptied here
        // for later tests to find it gone at once.
        characterController.Reset();
        Remove(GetComponent<Rigidbody>());
    } else {
        Remove(agent.Get());
        agent.Reset();
        if (characterController) {
            characterController->SetEnabled(true);
        }
    }
    // The base runs last, when useNavMesh is settled and the references to removed components are
    // empty.
    BotController::Awake();
}

void InvZombie::Start() {
    BotController::Start();
    if (useNavMesh) {
        return;
    }
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        // The character collider moves this zombie, so gravity and physics forces must not move
        // the body as well.
        body->SetUseGravity(false);
        body->SetKinematic(true);
    }
}

void InvZombie::Update() {
    BotController::Update();
    if (!useNavMesh) {
        SimpleMove();
    }
}

void InvZombie::SimpleMove() {
    Vector3 target;
    if (!TargetPosition(target) || Health() <= 0.0f) {
        return;
    }
    Transform& transform = GetTransform();
    Vector3 toTarget = target - transform.Position();
    // Dropping the height keeps the zombie upright and its speed level. A target straight above or
    // below leaves a zero vector, which has no direction, so the length tests below skip it.
    toTarget.y = 0.0f;
    if (!isAttacking && characterController && toTarget.SqrMagnitude() > 0.0f) {
        const Vector3 before = transform.Position();
        characterController->SimpleMove(toTarget.Normalized() * SimpleMoveSpeed);
        // Measured from the positions, so a zombie held up by a wall records the step it really
        // made.
        moveDelta = transform.Position() - before;
    }
    // Outside the attack test, so that an attacking zombie still turns with its target.
    if (toTarget.SqrMagnitude() > 0.0f) {
        transform.SetRotation(Quaternion::LookRotation(toTarget.Normalized()));
    }
}

} // namespace ruckus
