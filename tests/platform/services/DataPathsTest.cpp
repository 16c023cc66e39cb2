/*
 * Checks how the data folder is chosen, that the folders for saved data and content exist, and
 * that DeleteContents empties a folder without touching anything outside it. The deletion tests
 * share a fixture that keeps a "files" folder to empty beside an "outside" folder that must
 * survive, both under one temporary root.
 */
#include "platform/services/DataPaths.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ruckus {
namespace {

namespace fs = std::filesystem;

// The first argument wins and is used as it stands. The second gets "ruckus" appended but counts
// only when absolute, so "relative" falls through to the home folder with .local/share/ruckus.
TEST(DataPathsTest, DataFolderChoice) {
    EXPECT_EQ(DataPaths::ChooseDataDir("/srv/r", "/x", "/home/a"), fs::path("/srv/r"));
    EXPECT_EQ(DataPaths::ChooseDataDir("", "/x/data", "/home/a"), fs::path("/x/data/ruckus"));
    EXPECT_EQ(DataPaths::ChooseDataDir("", "", "/home/a"), fs::path("/home/a/.local/share/ruckus"));
    EXPECT_EQ(DataPaths::ChooseDataDir("", "relative", "/home/a"), fs::path("/home/a/.local/share/ruckus"));
}

TEST(DataPathsTest, PersistentDataFolderIsCreatedInsideTheDataFolder) {
    const test::TempDir data;
    const fs::path files = DataPaths::PersistentDataDir(data.Path() / "new");
    EXPECT_EQ(files, data.Path() / "new" / "files");
    EXPECT_TRUE(fs::is_directory(files));
}

TEST(DataPathsTest, ContentFolderIsFoundNextToTheExecutable) {
    const fs::path content = DataPaths::ContentDir();
    EXPECT_TRUE(fs::is_directory(content)) << content;
}

class DeleteContentsTest : public ::testing::Test {
protected:
    // The parent folder must exist already: ofstream creates no folders and would fail here
    // without a sign.
    static void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

    // Must stay above the two paths, which are built from it in declaration order.
    test::TempDir root;
    const fs::path files = root.Path() / "files";
    const fs::path outside = root.Path() / "outside";
};

TEST_F(DeleteContentsTest, EmptiesTheFolderAndKeepsIt) {
    fs::create_directories(files / "saves" / "deep" / "deeper");
    Touch(files / "a.txt");
    Touch(files / "saves" / "b.txt");
    Touch(files / "saves" / "deep" / "deeper" / "c.txt");
    EXPECT_TRUE(DataPaths::DeleteContents(files));
    EXPECT_TRUE(fs::is_directory(files));
    EXPECT_TRUE(fs::is_empty(files));
}

TEST_F(DeleteContentsTest, NeverFollowsSymbolicLinks) {
    fs::create_directories(outside / "keep");
    Touch(outside / "precious.txt");
    Touch(outside / "keep" / "also.txt");
    fs::create_directories(files / "sub");
    fs::create_directory_symlink(outside, files / "link-to-folder");
    fs::create_symlink(outside / "precious.txt", files / "link-to-file");
    fs::create_directory_symlink(outside / "keep", files / "sub" / "nested-link");
    // A link whose target does not exist must be removed too, or the folder would not count as
    // empty.
    fs::create_symlink(root.Path() / "missing", files / "dangling");

    EXPECT_TRUE(DataPaths::DeleteContents(files));
    EXPECT_TRUE(fs::is_empty(files));
    EXPECT_TRUE(fs::exists(outside / "precious.txt"));
    EXPECT_TRUE(fs::exists(outside / "keep" / "also.txt"));
}

TEST_F(DeleteContentsTest, RefusesAFolderThatIsALink) {
    fs::create_directories(outside);
    Touch(outside / "precious.txt");
    // Here the folder to empty is itself a link, so emptying it would delete the files of its
    // target.
    fs::create_directory_symlink(outside, files);
    EXPECT_FALSE(DataPaths::DeleteContents(files));
    EXPECT_TRUE(fs::exists(outside / "precious.txt"));
}

TEST_F(DeleteContentsTest, MissingFolderIsAlreadyEmpty) {
    EXPECT_TRUE(DataPaths::DeleteContents(root.Path() / "none"));
}

} // namespace
} // namespace ruckus
