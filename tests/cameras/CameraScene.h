#pragma once

#include "cameras/CarOrPlayerSwitcher.h"
#include "cameras/FPSCamera.h"
#include "cameras/KillerCamera.h"
#include "cameras/TPSCamera.h"
#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace ruckus {

/// An engine of its own with a floor, the local character of a match standing at the origin
/// facing +Z, and the main camera with the first- and third-person cameras, the kill camera and
/// the switcher, as
/// the camera template sets them up; stepped with fixed frame times. The content folder holds a
/// pistol's first-person look.
class CameraScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    /// Default, Vehicles and Props: what the template's cameras see.
    static constexpr uint32_t kWorldLayers = 5121;
    static constexpr int kPlayerLayer = 8;

    CameraScene();

    /// A third-person record of the mode with the distance and shoulder length, else defaults.
    static TPSCamSettings Record(CamMode mode, float distance, float shoulder = 0.9f) {
        TPSCamSettings record;
        record.mode = mode;
        record.normalDistanceFromPivotToCamera = distance;
        record.pivotShoulderLength = shoulder;
        return record;
    }

    /// A box of the world (layer Default).
    GameObject& Box(const std::string& name, Vector3 centre, Vector3 size);
    void Frames(int count) { engine.RunFrames(count, kFrame); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    /// Third person on, first person off, without the switcher's cycle.
    void UseThirdPerson();

    Transform& CameraPose() const { return camera->GetTransform(); }
    Transform& Pivot() const { return tps->pivot->GetTransform(); }

    static bool WriteContent(const test::TempDir& folder);

    test::TempDir content;
    bool contentWritten = WriteContent(content);
    Engine engine{{.name = "cameras", .contentDir = content.Path()}};
    CharacterMotor* player = nullptr;
    GameController* controller = nullptr;
    Camera* camera = nullptr;
    FPSCamera* fps = nullptr;
    TPSCamera* tps = nullptr;
    KillerCamera* killer = nullptr;
    CarOrPlayerSwitcher* switcher = nullptr;
};

} // namespace ruckus
