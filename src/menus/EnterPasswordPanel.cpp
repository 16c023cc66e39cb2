/*
 * Runs the password dialog for a locked room. Show stores a copy of the room, and the join button
 * sends that room's name with the bounded password to GameConnectionScreen. Joining does not close
 * the dialog here: the room stays stored until CloseWindow, so after ShowIncorrectPassword the
 * player can try again for the same room.
 */
#include "menus/EnterPasswordPanel.h"

#include "menus/AvaibleRoomRowItem.h"
#include "menus/GameConnectionScreen.h"
#include "menus/ScreenParts.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/services/Utf8.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<EnterPasswordPanel> type{
    "EnterPasswordPanel",
    {Field("passInput", &EnterPasswordPanel::passInput),
     Field("passwordIsIncorrect", &EnterPasswordPanel::passwordIsIncorrect),
     Field("incorrectReasonLbl", &EnterPasswordPanel::incorrectReasonLbl),
     Field("roomTitleLbl", &EnterPasswordPanel::roomTitleLbl),
     Field("gameConnectionScreen", &EnterPasswordPanel::gameConnectionScreen)},
    {Method("CloseWindow", &EnterPasswordPanel::CloseWindow),
     Method("OnJoinBtnClick", &EnterPasswordPanel::OnJoinBtnClick)}};

} // namespace

// Strips control characters first, then cuts by characters and last by bytes. The character cut
// alone does not bound the size, since a UTF-8 character takes up to four bytes: 16 of them can
// fill 64 bytes.
std::string EnterPasswordPanel::BoundedPassword(const std::string& typed) {
    return Utf8::LeftBytes(Utf8::Left(Utf8::WithoutControls(typed), kPasswordLength),
                           wire::limit::Password.maxBytes);
}

void EnterPasswordPanel::Show(const RoomInfo& lockedRoom) {
    // Keeps a copy, so the dialog does not depend on the caller's RoomInfo staying alive while it
    // is open.
    room = lockedRoom;
    if (passInput) {
        passInput->SetText({}, false);
    }
    if (roomTitleLbl) {
        roomTitleLbl->richText = false;
        roomTitleLbl->text = AvaibleRoomRowItem::TitleText(lockedRoom.name);
    }
    ScreenParts::SetShown(passwordIsIncorrect, false);
    GetGameObject().SetActive(true);
}

void EnterPasswordPanel::CloseWindow() {
    room.reset();
    GetGameObject().SetActive(false);
}

void EnterPasswordPanel::OnJoinBtnClick() {
    // Hides the previous refusal, so that an old reason is not taken for the answer to this
    // attempt.
    ScreenParts::SetShown(passwordIsIncorrect, false);
    // With no room stored there is nothing to join, so the press just closes the panel.
    if (!room) {
        CloseWindow();
        return;
    }
    const std::string typed = passInput ? BoundedPassword(passInput->GetText()) : std::string();
    if (gameConnectionScreen) {
        gameConnectionScreen->JoinRoom(room->name, typed);
    }
}

void EnterPasswordPanel::ShowIncorrectPassword(const std::string& reason) {
    if (incorrectReasonLbl) {
        incorrectReasonLbl->richText = false;
        incorrectReasonLbl->text = reason;
    }
    ScreenParts::SetShown(passwordIsIncorrect, true);
}

} // namespace ruckus
