#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {

/// Writes every trigger and collision call its object gets to a shared list, as
/// "<receiver> <event> <other>".
class ContactRecorder : public ComponentBase<ContactRecorder> {
public:
    std::vector<std::string>* calls = nullptr;

    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }
    void OnCollisionEnter(const Collision& collision) override { Write("hit", *collision.collider); }
    void OnCollisionExit(const Collision& collision) override { Write("part", *collision.collider); }

private:
    void Write(const char* event, const Collider& other) {
        calls->push_back(Name() + " " + event + " " + other.Name());
    }
};

/// An engine of its own with helpers that build simple scenery.
class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() { Log::SetPrintLevel(LogType::Warning); }

    GameObject& Box(const std::string& name, Vector3 position, Vector3 size) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        return object;
    }

    /// A 40 x 1 x 40 floor whose top is at height 0.
    GameObject& Floor() { return Box("floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); }

    GameObject& Sphere(const std::string& name, Vector3 position, float radius) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<SphereCollider>().SetRadius(radius);
        return object;
    }

    GameObject& Trigger(const std::string& name, Vector3 position, Vector3 size) {
        GameObject& object = Box(name, position, size);
        object.GetComponent<BoxCollider>()->SetTrigger(true);
        return object;
    }

    /// A dynamic box body of the given size.
    Rigidbody& Crate(const std::string& name, Vector3 position, Vector3 size = Vector3::One) {
        GameObject& object = Box(name, position, size);
        return object.AddComponent<Rigidbody>();
    }

    /// A character standing with its feet at feet: height 2, radius 0.5, centre 1 above the feet.
    CharacterController& Character(const std::string& name, Vector3 feet) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(feet);
        CharacterController& controller = object.AddComponent<CharacterController>();
        controller.SetCenter({0.0f, 1.0f, 0.0f});
        return controller;
    }

    ContactRecorder& Record(GameObject& object) {
        ContactRecorder& recorder = object.AddComponent<ContactRecorder>();
        recorder.calls = &calls;
        return recorder;
    }

    /// Frames of 0.02 s: one physics step each.
    void Steps(int count) { engine.RunFrames(count, 0.02f); }

    // Declared first so that it outlives the engine, whose teardown still reports exits.
    std::vector<std::string> calls;
    Engine engine{{.name = "physics"}};
};

} // namespace ruckus
