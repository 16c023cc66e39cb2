#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <ctime>
#include <string>

namespace ruckus {

class InputField;

/// The pause window's panel that saves the current map under a title.
class SaveGamePanel : public ComponentBase<SaveGamePanel> {
public:
    Ref<InputField> gameNameInput;

    /// The typed title, a space, "game_" and the local time on a 12-hour clock: "Base game_03:07:45".
    static std::string TitleFor(const std::string& typed, const std::tm& localTime);

    void OnSaveBtnClick();
};

} // namespace ruckus
