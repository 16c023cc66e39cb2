#include "platform/services/ImageDownload.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/Log.h"
#include "platform/render/PixelBuffer.h"
#include "platform/services/DownloadedImages.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace ruckus {
namespace {

class ImageDownloadTest : public ::testing::Test {
protected:
    std::string FileUrl(const std::string& name) const { return "file://" + (folder.Path() / name).string(); }

    /// A picture `width` pixels wide and 2 high, red at its bottom-left pixel.
    std::string SavePicture(const std::string& name, int width) const {
        PixelBuffer picture{width, 2,
                            std::vector<Pixel>(static_cast<size_t>(width) * 2, Pixel{0, 0, 255, 255})};
        picture.pixels[0] = Pixel{255, 0, 0, 255};
        EXPECT_TRUE(picture.SavePng(folder.Path() / name));
        return FileUrl(name);
    }

    // Polls as a routine would; the bound only keeps a broken build from hanging the suite.
    static void WaitDone(const ImageDownload& download) {
        // At least 1 ms per turn gives the download 30 seconds or more.
        for (int i = 0; i < 30000 && !download.Done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves only this helper, so the calling test goes on to its own checks.
        ASSERT_TRUE(download.Done());
    }

    test::TempDir folder;
    // The engine must be declared before the scope that refers to it, so that the scope is also
    // destroyed first.
    Engine engine{{.name = "images"}};
    EngineScope scope{engine};
};

TEST_F(ImageDownloadTest, APictureBecomesASpriteOfItsSize) {
    const std::string url = SavePicture("preview.png", 3);
    const auto download = ImageDownload::Start(url);
    WaitDone(*download);
    ASSERT_EQ(download->Sprite(), DownloadedImages::SpriteName(url));
    EXPECT_EQ(DownloadedImages::SizeOf(download->Sprite()), (std::pair{3, 2}));

    // Asked again in the same run (the menu comes back after a match), it is not fetched again.
    std::filesystem::remove(folder.Path() / "preview.png");
    // With the file gone, a second fetch would fail. Done must be true at once, without waiting,
    // because the sprite is already known by its URL.
    const auto again = ImageDownload::Start(url);
    EXPECT_TRUE(again->Done());
    EXPECT_EQ(again->Sprite(), download->Sprite());
}

TEST_F(ImageDownloadTest, WhatIsNoPictureLeavesNoSpriteAndALogLine) {
    std::vector<std::string> warnings;
    const Subscription logged = Log::MessageReceived().Add([&](std::string_view line, LogType type) {
        if (type == LogType::Warning) {
            warnings.emplace_back(line);
        }
    });
    // Begins with the real PNG signature, so a check of the first bytes alone would accept it.
    folder.Write("corrupt.png", "\x89PNG\r\n\x1a\n this is not the rest of a picture");
    folder.Write("text.png", R"({"Apps": []})");
    // Four ways to fail: no file, broken PNG data, no PNG at all, and a valid picture one pixel
    // wider than MaxSide.
    const std::vector<std::string> urls = {FileUrl("missing.png"), FileUrl("corrupt.png"),
                                           FileUrl("text.png"),
                                           SavePicture("huge.png", ImageDownload::MaxSide + 1)};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        const auto download = ImageDownload::Start(url);
        WaitDone(*download);
        EXPECT_EQ(download->Sprite(), "");
        // A size of 0 by 0 means that no sprite is registered under the name.
        EXPECT_EQ(DownloadedImages::SizeOf(DownloadedImages::SpriteName(url)), (std::pair{0, 0}));
    }
    EXPECT_EQ(warnings.size(), urls.size()) << "one line for each";
}

} // namespace
} // namespace ruckus
