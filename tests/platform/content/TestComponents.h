#pragma once

#include "platform/content/BoundEvent.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/ComponentBase.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace ruckus::test {

enum class TestPartKind { Body = 0, Head = 1 };

/// A plain record with a reference inside, to show records and their references copy along.
struct TestSeat {
    std::string label;
    Ref<GameObject> anchor;
    float height = 0.0f;
};

/// Counts life-cycle calls so tests can see whether a loaded object woke.
struct TestLifeLog {
    static inline int awakes = 0;
};

class TestPart : public ComponentBase<TestPart> {
public:
    float damageMultiplier = 1.0f;
    TestPartKind bodyPart = TestPartKind::Body;
    void Awake() override { ++TestLifeLog::awakes; }
};

/// A component with a field of every supported kind.
class TestMotor : public ComponentBase<TestMotor> {
public:
    bool flag = false;
    int count = 0;
    uint8_t id = 0;
    float SpeedValue = 0.0f;
    double precise = 0.0;
    std::string title;
    TestPartKind kind = TestPartKind::Body;
    Vector2 size;
    Vector3 offset;
    Quaternion turn;
    Color tint = Color::White;
    Ref<GameObject> head;
    Ref<TestPart> headPart;
    Ref<Transform> pivot;
    TemplateRef bullet;
    std::vector<Ref<GameObject>> wheels;
    std::vector<int> numbers;
    std::vector<TestSeat> seats;
    TestSeat driver;
    std::string icon;

    void Awake() override { ++TestLifeLog::awakes; }
};

/// Records the calls that bindings and animation events make.
class TestReceiver : public ComponentBase<TestReceiver> {
public:
    std::vector<std::string> calls;

    void OnPlain() { calls.push_back("plain"); }
    void OnInt(int value) { calls.push_back("int " + std::to_string(value)); }
    void OnFloat(float value) { calls.push_back("float " + std::to_string(value)); }
    void OnText(const std::string& value) { calls.push_back("text " + value); }
    void OnBool(bool value) { calls.push_back(value ? "bool true" : "bool false"); }
    void OnKind(TestPartKind value) { calls.push_back("kind " + std::to_string(static_cast<int>(value))); }
};

/// A second receiver type with one method of the same name, for calls by name on a whole object.
class TestOtherReceiver : public ComponentBase<TestOtherReceiver> {
public:
    int plainCalls = 0;
    void OnPlain() { ++plainCalls; }
};

/// A widget-like component holding bound events.
class TestClicker : public ComponentBase<TestClicker> {
public:
    BoundEvent<> onClick;
    BoundEvent<float> onValue;
    BoundEvent<bool> onToggle;
};

} // namespace ruckus::test
