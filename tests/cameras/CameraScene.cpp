/*
 * Builds the scene the camera tests share: a floor, a local character, a match controller that
 * points to it, and one camera object that carries both views, the kill camera and the switcher.
 * The constructor only creates and links these; nothing is stepped here, so a test can still
 * change the scene before the first frame.
 */
#include "CameraScene.h"

#include "character/DamageReciver2.h"
#include "match/MultiplayerController.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

namespace ruckus {

CameraScene::CameraScene() {
    Log::SetPrintLevel(LogType::Warning);
    // A team fight waits for the team panel, so the controller spawns no character of its own.
    MultiplayerController::gameType() = GameMode::TeamFight;
    // Centred half a unit down and one unit high, so its top face lies at y = 0, where the
    // character stands.
    Box("floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});

    GameObject& body = GameObject::Create("Rooster");
    body.SetTag("Player");
    body.SetLayer(kPlayerLayer);
    CharacterController& collider = body.AddComponent<CharacterController>();
    collider.SetCenter({0.0f, 1.0f, 0.0f});
    player = &body.AddComponent<CharacterMotor>();
    player->characterController = Ref<CharacterController>(collider);
    player->SpeedValue = 6.0f;
    body.AddComponent<DamageReciver2>();

    controller = &GameObject::Create("GameController").AddComponent<GameController>();
    controller->OurPlayer = Ref<CharacterMotor>(*player);

    GameObject& cameraObject = GameObject::Create("MainCamera");
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<Camera>();
    fps = &cameraObject.AddComponent<FPSCamera>();
    fps->layerMask = kWorldLayers;
    tps = &cameraObject.AddComponent<TPSCamera>();
    tps->LayerCast = kWorldLayers;
    tps->currentSettings.mode = CamMode::TPSnear;
    killer = &cameraObject.AddComponent<KillerCamera>();
    switcher = &cameraObject.AddComponent<CarOrPlayerSwitcher>();
}

// Returns a value only so that it can initialise a member. That member is declared between the
// folder and the engine, so the template is on disk before the engine is built on the folder.
bool CameraScene::WriteContent(const test::TempDir& folder) {
    folder.Write("templates/ViewModels/PistolView.json", R"({
        "name": "PistolView",
        "position": [0.2, -0.2, 0.6],
        "components": [{"type": "MeshRenderer", "shape": "Box"}]
    })");
    return true;
}

GameObject& CameraScene::Box(const std::string& name, Vector3 centre, Vector3 size) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().SetPosition(centre);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
}

void CameraScene::UseThirdPerson() {
    fps->Disable();
    tps->Enable();
}

} // namespace ruckus
