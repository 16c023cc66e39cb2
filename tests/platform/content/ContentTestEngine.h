#pragma once

#include "ContentFolder.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ruckus::test {

/// A test with a fixture content folder and an engine reading it (made once the files are written).
class ContentTest : public testing::Test {
protected:
    ContentTest() { Log::SetPrintLevel(LogType::Error); }

    Engine& MakeEngine() {
        EngineConfig config;
        config.name = "content";
        config.contentDir = folder.Dir();
        engine = std::make_unique<Engine>(config);
        return *engine;
    }

    /// Every content fault the engine has met, as "file: path: message" lines.
    static std::vector<std::string> ContentErrors() {
        std::vector<std::string> lines;
        for (const auto& error : ContentLibrary::Current().Errors()) {
            lines.push_back(error.ToString());
        }
        return lines;
    }

    ContentFolder folder;
    std::unique_ptr<Engine> engine;
};

} // namespace ruckus::test
