/*
 * Translates desktop keys and mouse buttons into calls on the touch controls, the game window and
 * the local character; on touch devices Update returns at once. Each frame it first settles
 * whether the pointer is locked, then handles typing, Escape and the chat key in that order, each
 * ending the frame's work. Commands of play come last and need InPlay. The pointer lock links the
 * steps: HoldPointer sets it, and FireAndAim ignores the mouse without it.
 */
#include "controls/KeyboardMouseControls.h"

#include "character/CharacterMotor.h"
#include "controls/GameInputController.h"
#include "hud/GameWindow.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "sandbox/InventaryWidget.h"
#include "sandbox/PlayerInventaryManager.h"
#include "weapons/PlayerWeaponManager.h"

#include <array>

namespace ruckus {

namespace {

const ComponentType<KeyboardMouseControls> type{
    "KeyboardMouseControls",
    {Field("controls", &KeyboardMouseControls::controls), Field("window", &KeyboardMouseControls::window)}};

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
constexpr int kGrenade = static_cast<int>(BulletType::Grenade);
constexpr int kSmokeGrenade = static_cast<int>(BulletType::SmokeGrenade);
constexpr int kMolotovGrenade = static_cast<int>(BulletType::MolotovGrenade);

// The position in this array is the weapon index passed on, so key 1 stands for index 0.
constexpr std::array kWeaponKeys{KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                 KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6,
                                 KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9};

// An object that is itself active but sits under an inactive parent counts as hidden, and so does
// an empty reference.
bool Shown(const Ref<GameObject>& object) {
    return object && object->ActiveInHierarchy();
}

PlayerWeaponManager* LocalLoadout() {
    const CharacterMotor* player = GameController::LocalPlayer();
    return player != nullptr ? player->GetComponent<PlayerWeaponManager>() : nullptr;
}

} // namespace

void KeyboardMouseControls::Update() {
    if (Input::IsMobile()) {
        return;
    }
    // Runs before the early returns below, so the pointer is also freed while typing, paused or
    // dead.
    HoldPointer();
    if (TouchScreenKeyboard::Current().Active()) {
        return;
    }
    // Checked before InPlay, because Escape must also close the pause window, where InPlay is
    // false.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Pause();
        return;
    }
    // ChatKeyPressed is true only with a window set, so the call below needs no check of its own.
    if (ChatKeyPressed()) {
        window->OnWriteChatMeesgeBtn();
        return;
    }
    if (!InPlay()) {
        return;
    }
    // Comes before the seat check so that the same key works both on foot and seated.
    if (Input::GetKeyDown(KeyCode::E)) {
        Use();
    }
    // Seated, the car panel has the keys; the character's own weapons wait.
    const CharacterMotor* player = GameController::LocalPlayer();
    if (player != nullptr && !player->isInCar) {
        // Holding a sandbox object, the left button throws it and the wheel moves it.
        const PlayerInventaryManager* hands = PlayerInventaryManager::Local();
        const bool holding = hands != nullptr && hands->IsHolding();
        if (!holding) {
            FireAndAim();
            ChooseWeapon();
        }
        Keys();
    }
}

// Update no longer runs on a disabled component, so the lock has to be released here.
void KeyboardMouseControls::OnDisable() {
    Cursor::SetLocked(false);
}

void KeyboardMouseControls::OnDestroy() {
    Cursor::SetLocked(false);
}

bool KeyboardMouseControls::InPlay() const {
    const CharacterMotor* player = GameController::LocalPlayer();
    if (player == nullptr || !player->IsAlive() || player->isInPauseMode || !window) {
        return false;
    }
    return Shown(window->MainUI) && !Shown(window->PausePanel);
}

bool KeyboardMouseControls::ChatKeyPressed() const {
    const bool pressed = Input::GetKeyDown(KeyCode::T) || Input::GetKeyDown(KeyCode::Return) ||
                         Input::GetKeyDown(KeyCode::KeypadEnter);
    // Dead players chat too; the pause window and the final tables keep the keys to themselves.
    return pressed && window && GameController::LocalPlayer() != nullptr && Shown(window->MainUI) &&
           !Shown(window->PausePanel);
}

void KeyboardMouseControls::HoldPointer() {
    const bool hold = InPlay() && !Input::GetKey(KeyCode::LeftAlt) &&
                      !TouchScreenKeyboard::Current().Active() && !InventaryWidget::IsOpen();
    // Together these tests are true only when a locked pointer is about to go free. The release
    // must be sent here, since FireAndAim ignores the button once the lock is gone.
    if (hold != Cursor::Locked() && controls && Cursor::Locked()) {
        // A shot or aim held when the pointer goes free would otherwise never be let go.
        controls->ShootBtnUp();
    }
    Cursor::SetLocked(hold);
}

void KeyboardMouseControls::FireAndAim() const {
    // With a free pointer, clicks belong to the HUD and must not fire as well.
    if (!Cursor::Locked() || !controls) {
        return;
    }
    if (Input::GetMouseButtonDown(kLeftButton)) {
        controls->ShootBtnDown();
    } else if (Input::GetMouseButtonUp(kLeftButton)) {
        controls->ShootBtnUp();
    }
    if (Input::GetMouseButtonDown(kRightButton)) {
        controls->EnterSniperModeBtnClick();
    }
}

void KeyboardMouseControls::Keys() const {
    if (controls && Input::GetKeyDown(KeyCode::R)) {
        controls->ReloadBtnClick();
    }
    if (controls && Input::GetKeyDown(KeyCode::G)) {
        controls->GrenadeThrowBtnClick(kGrenade);
    }
    // No test of controls is needed here, as ThrowOtherGrenade makes it.
    if (Input::GetKeyDown(KeyCode::F)) {
        ThrowOtherGrenade();
    }
    if (window && Input::GetKeyDown(KeyCode::V)) {
        window->OnCameraModeBtnClick();
    }
    if (window && window->inventaryWidget && Input::GetKeyDown(KeyCode::B)) {
        if (InventaryWidget* catalogue = window->inventaryWidget->GetComponent<InventaryWidget>()) {
            catalogue->Show();
        }
    }
}

void KeyboardMouseControls::Use() const {
    // E gets in when a vehicle is offered and out while seated; otherwise it uses what is aimed at.
    const CharacterMotor* player = GameController::LocalPlayer();
    // The seat is tested first, so a seated player gets out even if the get-in button is showing.
    if (controls && player != nullptr && player->isInCar) {
        controls->LeaveCarBtnClick();
    } else if (controls && window && Shown(window->getInCarButton)) {
        controls->EnterCarBtnClick();
    } else if (window) {
        window->OnUseInventoryItemButtonClick();
    }
}

void KeyboardMouseControls::ThrowOtherGrenade() const {
    const PlayerWeaponManager* loadout = LocalLoadout();
    if (!controls || loadout == nullptr) {
        return;
    }
    // With one molotov left it is thrown; with none the smoke grenade is requested, without
    // looking at its count here.
    controls->GrenadeThrowBtnClick(loadout->molotovGrenadesCount > 0 ? kMolotovGrenade : kSmokeGrenade);
}

void KeyboardMouseControls::ChooseWeapon() const {
    CharacterMotor* player = GameController::LocalPlayer();
    if (player == nullptr) {
        return;
    }
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    // Only the sign of the wheel matters: 0.1 and 0.3 both move one weapon forward. A turn of the
    // wheel also takes precedence over number keys pressed in the same frame.
    if (wheel != 0.0f) {
        // Away from the player is the next weapon, as in most shooters.
        player->SelectNextWeapon(wheel > 0.0f ? 1 : -1);
        return;
    }
    // The number keys pick the weapons in the order the weapon list shows them.
    for (size_t i = 0; i < kWeaponKeys.size(); ++i) {
        // If several number keys go down in one frame, the lowest wins; key 3 selects index 2.
        if (Input::GetKeyDown(kWeaponKeys[i])) {
            player->SelectMenuWeapon(static_cast<int>(i));
            return;
        }
    }
}

// Opening needs InPlay, so Escape does nothing for a dead player unless the pause window is
// already showing.
void KeyboardMouseControls::Pause() const {
    if (!window) {
        return;
    }
    if (Shown(window->PausePanel)) {
        window->OnPauseExit();
    } else if (InPlay()) {
        window->OnPause();
    }
}

} // namespace ruckus
