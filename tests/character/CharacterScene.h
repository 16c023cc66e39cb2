#pragma once

#include "character/CharacterMotor.h"
#include "character/DamageReciver2.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {

/// An engine of its own with box scenery and characters built the way the character templates
/// build them, stepped with fixed frame times.
class CharacterScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    CharacterScene() { Log::SetPrintLevel(LogType::Warning); }
    /// The same, with an engine set up for the scene's needs (its content folder, say).
    explicit CharacterScene(EngineConfig config) : engine(std::move(config)) {
        Log::SetPrintLevel(LogType::Warning);
    }

    GameObject& Box(const std::string& name, Vector3 position, Vector3 size) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        return object;
    }

    /// A box whose top face is at height top.
    GameObject& Block(const std::string& name, Vector3 topCentre, Vector3 size) {
        return Box(name, topCentre - Vector3{0.0f, size.y / 2.0f, 0.0f}, size);
    }

    GameObject& Trigger(const std::string& name, Vector3 position, Vector3 size) {
        GameObject& object = Box(name, position, size);
        object.GetComponent<BoxCollider>()->SetTrigger(true);
        return object;
    }

    /// A 200 x 1 x 200 floor whose top is at height 0.
    GameObject& Floor() { return Block("floor", Vector3::Zero, {200.0f, 1.0f, 200.0f}); }

    /// A character with its feet at feet: capsule of height 2 and radius 0.5, walking at 6 units per
    /// second, with its damage receiver.
    CharacterMotor& Character(Vector3 feet, const std::string& name = "Rooster") {
        GameObject& object = GameObject::Create(name);
        object.SetTag("Player");
        object.GetTransform().SetPosition(feet);
        CharacterController& controller = object.AddComponent<CharacterController>();
        controller.SetCenter({0.0f, 1.0f, 0.0f});
        CharacterMotor& motor = object.AddComponent<CharacterMotor>();
        motor.characterController = Ref<CharacterController>(controller);
        motor.SpeedValue = 6.0f;
        object.AddComponent<DamageReciver2>();
        return motor;
    }

    void Frames(int count, float frame = kFrame) { engine.RunFrames(count, frame); }

    /// Steps until the character stands on the ground again (at most limit frames); the frames taken.
    int FramesUntilLanded(const CharacterMotor& motor, int limit = 2000) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (motor.IsGrounded()) {
                return frame;
            }
        }
        return -1;
    }

    /// Steps until the character has left the ground and stands on it again.
    void UntilNextLanding(const CharacterMotor& motor) {
        for (int frame = 0; frame < 600 && motor.IsGrounded(); ++frame) {
            Frames(1);
        }
        FramesUntilLanded(motor);
    }

    static float Feet(const CharacterMotor& motor) { return motor.GetTransform().Position().y; }

    Engine engine{{.name = "character"}};
};

} // namespace ruckus
