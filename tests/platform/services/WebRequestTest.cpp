/*
 * Runs WebRequest::GetText against files in a temporary folder and against loopback servers with
 * canned answers, polling each request until it is done. A finished request has either its text
 * and no error, or an error and empty text. The rest covers the size limit, the timeout, and what
 * happens to a transfer whose request is dropped while running.
 */
#include "platform/services/WebRequest.h"

#include "LoopbackHttpServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>

namespace ruckus {
namespace {

// Polls as a routine would; the bound only keeps a broken build from hanging the suite.
bool WaitDone(const WebRequest& request) {
    // 30000 sleeps of at least 1 ms give 30 seconds or more, which is longer than the 15-second
    // timeouts set below.
    for (int i = 0; i < 30000 && !request.Done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request.Done();
}

std::string HttpResponse(std::string_view status, std::string_view headers, std::string_view body) {
    // Each extra header must bring its own \r\n, because Content-Length follows directly.
    return fmt::format("HTTP/1.1 {}\r\n{}Content-Length: {}\r\nConnection: close\r\n\r\n{}", status, headers,
                       body.size(), body);
}

class WebRequestTest : public ::testing::Test {
protected:
    std::string FileUrl(const std::string& name, const std::string& contents) const {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its address is handed out.
        std::ofstream(folder.Path() / name, std::ios::binary) << contents;
        return "file://" + (folder.Path() / name).string();
    }

    test::TempDir folder;
};

TEST_F(WebRequestTest, FileAddressGivesItsText) {
    const std::string config = R"({"Apps": [{"Id": "com.ruckus.game", "Name": "Руккус"}]})";
    const auto request = WebRequest::GetText(FileUrl("config.json", config));
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_FALSE(request->HasError()) << request->Error();
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Text(), config);
}

TEST_F(WebRequestTest, HttpAnswerGivesItsText) {
    const test::LoopbackHttpServer server(HttpResponse("200 OK", "", "hello"));
    const auto request = WebRequest::GetText(server.Url("/config.json"));
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_FALSE(request->HasError()) << request->Error();
    EXPECT_EQ(request->Text(), "hello");
}

TEST_F(WebRequestTest, FailuresReportAnErrorAndNoText) {
    const test::LoopbackHttpServer missing(HttpResponse("404 Not Found", "", "no such page"));
    // The redirect points to a file that exists, so the failure can't come from a missing target:
    // an HTTP answer must not lead to a local file.
    const test::LoopbackHttpServer redirectToFile(
        HttpResponse("302 Found", "Location: " + FileUrl("secret.txt", "secret") + "\r\n", ""));
    // The big file has 1001 bytes, one more than this limit allows.
    const WebRequest::Limits small{.maxBytes = 1000, .timeout = std::chrono::seconds(15)};
    const std::vector<std::pair<std::string, WebRequest::Limits>> cases = {
        {"file://" + (folder.Path() / "missing.json").string(), {}},
        {FileUrl("big.json", std::string(1001, 'x')), small},
        {missing.Url(), {}},
        {redirectToFile.Url(), {}},
        {"ftp://127.0.0.1/config.json", {}},
        {"not an address", {}},
        {"", {}},
    };
    for (const auto& [url, limits] : cases) {
        SCOPED_TRACE(url);
        const auto request = WebRequest::GetText(url, limits);
        ASSERT_TRUE(WaitDone(*request));
        EXPECT_TRUE(request->HasError());
        EXPECT_NE(request->Error(), "");
        EXPECT_EQ(request->Text(), "");
    }
}

TEST_F(WebRequestTest, TextAtTheSizeLimitIsAccepted) {
    // The limit is inclusive: 1000 bytes pass here, while 1001 fail in the test above.
    const auto request = WebRequest::GetText(FileUrl("exact.json", std::string(1000, 'x')),
                                             {.maxBytes = 1000, .timeout = std::chrono::seconds(15)});
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_FALSE(request->HasError()) << request->Error();
    EXPECT_EQ(request->Text().size(), 1000u);
}

TEST_F(WebRequestTest, SilentServerTimesOut) {
    const test::LoopbackHttpServer silent("");
    const auto request = WebRequest::GetText(silent.Url(), {.timeout = std::chrono::milliseconds(200)});
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_TRUE(request->HasError());
}

TEST_F(WebRequestTest, DroppingARunningRequestEndsItsTransfer) {
    const test::LoopbackHttpServer silent("");
    // Ten minutes keep the timeout out of the way, so the closed connection at the end comes from
    // dropping the request.
    auto request = WebRequest::GetText(silent.Url(), {.timeout = std::chrono::minutes(10)});
    // Without this wait the request could be dropped before it had connected, and there would be
    // no held connection to see closing.
    while (!silent.HoldsConnection()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A running request shows neither text nor error, so callers have to ask Done first.
    EXPECT_FALSE(request->Done());
    EXPECT_EQ(request->Text(), "");
    EXPECT_FALSE(request->HasError());
    request.reset();
    EXPECT_TRUE(silent.HeldConnectionClosed());
}

} // namespace
} // namespace ruckus
