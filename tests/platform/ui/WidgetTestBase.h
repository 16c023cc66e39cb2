#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace ruckus::test {

/// An engine with one active UI object to put widgets on.
class WidgetTest : public testing::Test {
protected:
    WidgetTest() { Log::SetPrintLevel(LogType::Error); }

    Engine engine;
    GameObject& object = GameObject::Create("Widget");
};

} // namespace ruckus::test
