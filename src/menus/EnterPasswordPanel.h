#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/net/RoomClient.h"

#include <optional>
#include <string>

namespace ruckus {

class GameConnectionScreen;
class InputField;
class Text;

/// The password dialog of the room browser for a locked room. The typed password goes to the
/// room server, which checks it; a refusal shows the server's reason and keeps the dialog open.
class EnterPasswordPanel : public ComponentBase<EnterPasswordPanel> {
public:
    /// Characters a typed password may have (passwords are made no longer).
    static constexpr size_t kPasswordLength = 16;

    Ref<InputField> passInput;
    /// The room it was opened for; none while closed.
    std::optional<RoomInfo> room;
    Ref<GameObject> passwordIsIncorrect;
    /// Inside passwordIsIncorrect: the server's reason.
    Ref<Text> incorrectReasonLbl;
    /// The title of the room, above the field.
    Ref<Text> roomTitleLbl;
    Ref<GameConnectionScreen> gameConnectionScreen;

    /// Remembers the room and shows the panel with an empty field.
    void Show(const RoomInfo& lockedRoom);
    /// Forgets the room and hides the panel.
    void CloseWindow();
    /// Joins the room with the typed password.
    void OnJoinBtnClick();
    /// The server refused the password: its reason shows and the panel stays open.
    void ShowIncorrectPassword(const std::string& reason);
    bool IsOpen() const { return room.has_value() && GetGameObject().ActiveSelf(); }

    /// A password as it may be sent: no control characters, at most kPasswordLength characters and
    /// the wire's bound in bytes.
    static std::string BoundedPassword(const std::string& typed);
};

} // namespace ruckus
