#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <string>

namespace ruckus {

class Text;

/// The on-screen message line of the match (jetpack fuel, sandbox limits, flag events).
class GameMessageLogger : public ComponentBase<GameMessageLogger> {
public:
    static constexpr float MessageSeconds = 3.0f;

    /// The message line of the current scene, or none.
    static GameMessageLogger* instance();

    Ref<Text> messageText;

    void Awake() override;
    void OnDestroy() override;

    /// Shows text and clears it MessageSeconds later; a newer message restarts the wait.
    void LogMessage(const std::string& text);
};

} // namespace ruckus
