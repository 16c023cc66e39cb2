/*
 * Checks two components that write to a Text: one shows a message for three seconds, the other
 * appends log lines while it is enabled. Time passes only through the engine's frames, so the
 * tests set the age of a message by the number of frames.
 */
#include "match/GameMessageLogger.h"
#include "match/LogListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

constexpr float Frame = 0.1f;

TEST(GameMessageLoggerTest, NewerMessageRestartsTheThreeSeconds) {
    Engine engine({.name = "messages"});
    GameObject& line = GameObject::Create("MessageLine");
    auto& text = line.AddComponent<Text>();
    auto& logger = line.AddComponent<GameMessageLogger>();
    logger.messageText = &text;
    EXPECT_EQ(GameMessageLogger::instance(), &logger);

    logger.LogMessage("no fuel");
    EXPECT_EQ(text.text, "no fuel");
    engine.RunFrames(20, Frame); // 2 s
    logger.LogMessage("limit reached");
    // 4.5 seconds after the first message, whose own limit passed at 3, the second must still be
    // visible.
    engine.RunFrames(25, Frame); // 2.5 s after the second message: the first one's time is long up
    EXPECT_EQ(text.text, "limit reached");
    // 3.1 seconds after the second message, just over its limit.
    engine.RunFrames(6, Frame);
    EXPECT_EQ(text.text, "");

    Object::Destroy(line);
    engine.Step(Frame);
    EXPECT_EQ(GameMessageLogger::instance(), nullptr);
}

TEST(LogListenerTest, AppendsLogLinesOnlyWhileEnabled) {
    Engine engine({.name = "log-view"});
    GameObject& view = GameObject::Create("LogView");
    auto& text = view.AddComponent<Text>();
    auto& listener = view.AddComponent<LogListener>();
    listener.logText = &text;
    listener.SetEnabled(false);
    // Switching off and on again must not subscribe twice, or the lines would appear doubled.
    listener.SetEnabled(true);
    Log::Info("test", "first");
    Log::Warning("test", "second");
    listener.SetEnabled(false);
    Log::Info("test", "unseen");
    EXPECT_EQ(text.text, "\n[test] first\n[test] second");
}

} // namespace
} // namespace ruckus
