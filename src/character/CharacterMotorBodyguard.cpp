/*
 * Spawns a networked bodyguard beside the character and removes it again. MyBodyguard carries the
 * current guard from one call to the other.
 */
#include "character/CharacterMotor.h"

#include "match/DataModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/Network.h"

namespace ruckus {

namespace {

constexpr float AheadOfCharacter = 3.0f;
constexpr float LeftOfCharacter = 2.0f;

} // namespace

void CharacterMotor::CallBodyguard(const std::string& guardId) {
    const DataModel* catalogue = DataModel::instance();
    const std::string resource =
        catalogue != nullptr ? catalogue->BodyguardPrefabName(guardId) : std::string();
    if (resource.empty()) {
        Log::Error("character", "'{}': no bodyguard '{}' in the catalogue", Name(), guardId);
        return;
    }
    const Transform& body = GetTransform();
    // The offsets follow the body's own axes: at the origin and facing +Z, the guard stands at x
    // -2, z 3.
    const Vector3 position =
        body.Position() + body.Forward() * AheadOfCharacter - body.Right() * LeftOfCharacter;
    GameObject* guard = Network::Instantiate(resource, position, body.Rotation(), 0);
    // A failed spawn leaves the reference empty, so DestroyCurrentBodyguard then has nothing to
    // destroy.
    MyBodyguard = guard != nullptr ? Ref<GameObject>(guard) : Ref<GameObject>();
}

void CharacterMotor::DestroyCurrentBodyguard() {
    if (GameObject* guard = MyBodyguard.Get()) {
        Network::Destroy(*guard);
    }
    MyBodyguard.Reset();
}

} // namespace ruckus
