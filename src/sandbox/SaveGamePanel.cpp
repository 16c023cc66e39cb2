/*
 * Saves the current game under the typed name plus the local time, then hides the panel and logs a
 * localized message.
 */
#include "sandbox/SaveGamePanel.h"

#include "localization/LocalizatioManager.h"
#include "match/GameMessageLogger.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"
#include "sandbox/GameSavingManager.h"

#include <fmt/format.h>

namespace ruckus {

namespace {

const ComponentType<SaveGamePanel> type{"SaveGamePanel",
                                        {Field("gameNameInput", &SaveGamePanel::gameNameInput)},
                                        {Method("OnSaveBtnClick", &SaveGamePanel::OnSaveBtnClick)}};

std::tm LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this local struct, avoiding the static buffer that localtime shares
    // between callers.
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace

std::string SaveGamePanel::TitleFor(const std::string& typed, const std::tm& localTime) {
    // Hours 0 and 12 both become 12, and 15 becomes 3. No AM or PM is added, so 03:07:45 and
    // 15:07:45 give the same title.
    const int hour = localTime.tm_hour % 12 == 0 ? 12 : localTime.tm_hour % 12;
    return fmt::format("{} game_{:02}:{:02}:{:02}", typed, hour, localTime.tm_min, localTime.tm_sec);
}

void SaveGamePanel::OnSaveBtnClick() {
    // Without an input field the typed part is empty and the title starts with the space.
    const std::string typed = gameNameInput ? gameNameInput->GetText() : std::string();
    GameSavingManager::SaveCurrentGameWithName(TitleFor(typed, LocalTimeNow()));
    GetGameObject().SetActive(false);
    if (GameMessageLogger* logger = GameMessageLogger::instance()) {
        logger->LogMessage(LocalizatioManager::GetStringByKey("sb_saved"));
    }
}

} // namespace ruckus
