#include "match/NetworkManager.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"

#include "platform/services/LoopbackHttpServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace ruckus {
namespace {

/// One game run: its engine and the texts its NetworkManager handed out.
struct ConfigsRun {
    Engine engine{{.name = "configs"}};
    EngineScope scope{engine};
    std::vector<std::string> texts;
    Subscription loaded =
        NetworkManager::ConfigsLoaded().Add([this](const std::string& text) { texts.push_back(text); });

    void AddManager(const std::string& url) {
        GameObject::Create("Rooms").AddComponent<NetworkManager>().configsUrl = url;
    }

    /// Steps frames until the download has ended (the worker reads a local file).
    void RunUntilSettled() {
        for (int frame = 0; frame < 1000 && (frame == 0 || engine.RunningRoutineCount() > 0); ++frame) {
            engine.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(engine.RunningRoutineCount(), 0u) << "the download never ended";
    }
};

TEST(NetworkManagerTest, RaisesTheDownloadedTextOnce) {
    test::TempDir folder;
    folder.Write("configs.json", R"({"AdsPeriod": 120})");
    const std::string url = "file://" + (folder.Path() / "configs.json").string();
    ConfigsRun run;
    run.AddManager(url);
    run.RunUntilSettled();
    // The rooms object of a later visit to the first scene does not fetch again.
    run.AddManager(url);
    run.RunUntilSettled();
    ASSERT_EQ(run.texts.size(), 1u);
    EXPECT_EQ(run.texts[0], R"({"AdsPeriod": 120})");
    // The menu's widgets that wake later read it too.
    ASSERT_NE(NetworkManager::LoadedConfigs(), nullptr);
    EXPECT_EQ(*NetworkManager::LoadedConfigs(), run.texts[0]);
}

TEST(NetworkManagerTest, FailedOrMissingAddressRaisesNothing) {
    for (const std::string url : {"file:///no/such/ruckus/configs.json", "not an address", ""}) {
        SCOPED_TRACE(url);
        ConfigsRun run;
        run.AddManager(url);
        run.RunUntilSettled();
        EXPECT_TRUE(run.texts.empty());
        EXPECT_EQ(NetworkManager::LoadedConfigs(), nullptr);
    }
}

// Pictures the document names come over the network only, unless the document itself is a
// local file (tests and local set-ups).
TEST(NetworkManagerTest, ADocumentFromTheNetworkNamesNoFilesToFetch) {
    test::TempDir folder;
    folder.Write("configs.json", "{}");
    const test::LoopbackHttpServer server(
        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
    for (const auto& [url, fileAllowed] : std::vector<std::pair<std::string, bool>>{
             {"file://" + (folder.Path() / "configs.json").string(), true},
             {server.Url("/configs.json"), false}}) {
        SCOPED_TRACE(url);
        ConfigsRun run;
        run.AddManager(url);
        run.RunUntilSettled();
        ASSERT_EQ(run.texts.size(), 1u);
        EXPECT_EQ(NetworkManager::MayFetch("file:///tmp/preview.png"), fileAllowed);
        EXPECT_TRUE(NetworkManager::MayFetch("https://example.com/preview.png"));
        EXPECT_FALSE(NetworkManager::MayFetch("ftp://example.com/preview.png"));
    }
}

} // namespace
} // namespace ruckus
