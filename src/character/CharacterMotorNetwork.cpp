#include "character/CharacterMotor.h"

#include "platform/core/GameObject.h"

namespace ruckus {

int CharacterMotor::ViewId() const {
    return 0;
}

bool CharacterMotor::IsMine() const {
    return true;
}

CharacterMotor* CharacterMotor::Find(int viewId) {
    for (CharacterMotor* motor : Object::FindObjectsOfType<CharacterMotor>(true)) {
        if (motor->ViewId() == viewId) {
            return motor;
        }
    }
    return nullptr;
}

void CharacterMotor::ReadInstantiationData() {}

void CharacterMotor::OnNewPlayerJoined() {}

void CharacterMotor::SendDamageRPC(float dmg, int fromWhom) {
    DamageRPC(dmg, fromWhom);
}

void CharacterMotor::SendUpdateHP(float newHP) {
    UpdateHP(newHP);
}

void CharacterMotor::SendRespawnRPC() {
    RespawnRPC();
}

void CharacterMotor::SendEnterPauseModeRPC() {
    EnterPauseModeRPC();
}

void CharacterMotor::SendOutFromPauseModeRPC() {
    OutFromPauseModeRPC();
}

void CharacterMotor::SendJetFlyingRPC(bool) {}

void CharacterMotor::SynsProps() {}

} // namespace ruckus
