/*
 * Puts SettingsStore through normal use and through failures of the file beneath it. Setters
 * change values in memory, Flush writes them to the database and destroying the store saves what
 * is pending, so many tests close a store in an inner block and open a second one to see what
 * reached the disk. Damaged files must be moved aside and replaced by a fresh store. Tests that
 * need a killed writer, a file size limit or another user do that work in a forked child, so the
 * test process keeps its own state.
 */
#include "platform/services/SettingsStore.h"

#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ruckus {
namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.Path() / "settings.db"; }

    // Lists the damaged databases set aside in the folder. Their "-journal" companions are skipped
    // so that one damaged store counts as one.
    std::vector<std::filesystem::path> MovedAsideFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (entry.path().filename().string().starts_with("settings.db.damaged-") &&
                !entry.path().filename().string().ends_with("-journal")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    void WriteFile(const std::string& bytes) const {
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;
    }

    // Runs `body` in a child process and returns its exit code; the child never returns into the
    // test framework, so it may change its limits and identity freely.
    static int RunInChild(const std::function<int()>& body) {
        const pid_t child = fork();
        if (child == 0) {
            // _exit skips the exit handlers and buffered output that the child copied from the
            // test process.
            _exit(body());
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal gives 128 plus its number, for example 137 for signal 9, which
        // cannot be mistaken for the small codes the bodies return.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    test::TempDir folder;
    // Collects everything above Info. It is declared before the listener that writes to it.
    std::vector<std::string> warnings;
    Subscription logListener = Log::MessageReceived().Add([this](std::string_view line, LogType type) {
        if (type != LogType::Info) {
            warnings.emplace_back(line);
        }
    });
};

TEST_F(SettingsStoreTest, AbsentKeysReadAsTheCallersDefault) {
    const SettingsStore store(File());
    EXPECT_FALSE(store.HasKey("Currency"));
    EXPECT_EQ(store.GetInt("Currency"), 0);
    EXPECT_EQ(store.GetInt("Currency", -1), -1);
    EXPECT_EQ(store.GetFloat("Custom_FOV_Value"), 0.0f);
    EXPECT_EQ(store.GetFloat("Custom_FOV_Value", 65.0f), 65.0f);
    EXPECT_EQ(store.GetString("PlayerName"), "");
    EXPECT_EQ(store.GetString("AccountName", "Player"), "Player");
}

// Types are never converted, not even the string "12" to a number. The key still exists, and
// storing it again with another type replaces both value and type.
TEST_F(SettingsStoreTest, KeyStoredWithAnotherTypeReadsAsTheDefault) {
    SettingsStore store(File());
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "12");
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
    EXPECT_TRUE(store.HasKey("i") && store.HasKey("f") && store.HasKey("s"));

    store.SetString("i", "now a string");
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i"), "now a string");
}

// HasKey tells the two apart, but GetString gives the caller's default for both.
TEST_F(SettingsStoreTest, EmptyStringReadsLikeAnAbsentOne) {
    SettingsStore store(File());
    store.SetString("PlayerNickname", "");
    EXPECT_TRUE(store.HasKey("PlayerNickname"));
    EXPECT_EQ(store.GetString("PlayerNickname"), "");
    EXPECT_EQ(store.GetString("PlayerNickname", "KoKoKo"), "KoKoKo");
}

TEST_F(SettingsStoreTest, FlushedValuesSurviveReopening) {
    // A key that would end the statement and delete the table if it were pasted into SQL text.
    const std::string hostileKey = "x'); DELETE FROM settings; --";
    const std::string russian = "Генерал КоКоКо";
    {
        SettingsStore store(File());
        // The lowest int is written as a subtraction because 2147483648 does not fit in an int.
        store.SetInt("Currency", -2147483647 - 1);
        store.SetInt("PlayerExp", 2147483647);
        store.SetFloat("Custom_FOV_Value", 65.123456f);
        store.SetString("PlayerName", russian);
        store.SetString(hostileKey, "safe");
        // The length of 3 is needed to keep the zero byte. Without it the string would stop after
        // "a", and the test could not show that embedded zeros survive.
        store.SetString(russian, std::string("a\0b", 3));
        store.SetString("", "empty key");
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.HasPendingChanges());
    }
    const SettingsStore store(File());
    EXPECT_EQ(store.GetInt("Currency"), -2147483647 - 1);
    EXPECT_EQ(store.GetInt("PlayerExp"), 2147483647);
    // Compared exactly, so the float must come back without any rounding.
    EXPECT_EQ(store.GetFloat("Custom_FOV_Value"), 65.123456f);
    EXPECT_EQ(store.GetString("PlayerName"), russian);
    EXPECT_EQ(store.GetString(hostileKey), "safe");
    EXPECT_EQ(store.GetString(russian), std::string("a\0b", 3));
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsStoreTest, DeletionsAreDurable) {
    {
        SettingsStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.Flush();
        // These deletions are not flushed. Closing the store has to write them, and deleting an
        // absent key must do no harm.
        store.DeleteKey("b");
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("b"));
    }
    {
        SettingsStore store(File());
        EXPECT_EQ(store.GetInt("a"), 1);
        EXPECT_FALSE(store.HasKey("b"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        // Set after DeleteAll and before the flush, so the store must keep the order: the old keys
        // go and this one stays.
        store.SetInt("after", 4);
        EXPECT_TRUE(store.Flush());
    }
    const SettingsStore store(File());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 4);
}

TEST_F(SettingsStoreTest, NaNIsRefusedAndTheOldValueKept) {
    SettingsStore store(File());
    store.SetFloat("Custom_FOV_Value", 70.0f);
    // NaN never equals itself, so a stored one could not be compared later. The refusal logs one
    // warning and leaves 70 in place.
    store.SetFloat("Custom_FOV_Value", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store.GetFloat("Custom_FOV_Value"), 70.0f);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SettingsStoreTest, FlushWithoutChangesHasNothingToDo) {
    SettingsStore store(File());
    EXPECT_FALSE(store.HasPendingChanges());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasPendingChanges());
    // With nothing pending, Flush still reports success.
    EXPECT_TRUE(store.Flush());
}

TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarted) {
    // The length of 16 takes in the closing zero byte, which is part of the SQLite header. With it
    // the file looks like a database until the pages behind the header are read.
    const std::string validHeader("SQLite format 3\0", 16);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"garbage", std::string(5000, '\x5a')},
        {"text", "PlayerName=Bob\nCurrency=10\n"},
        {"header then garbage", validHeader + std::string(8000, '\xff')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Clears what the previous case left, so that exactly one file is expected below.
        for (const auto& file : MovedAsideFiles()) {
            std::filesystem::remove(file);
        }
        WriteFile(bytes);
        warnings.clear();
        {
            SettingsStore store(File());
            EXPECT_FALSE(store.HasKey("PlayerName"));
            store.SetString("PlayerName", "Bob");
            EXPECT_TRUE(store.Flush());
        }
        // Counted after the store has closed, so saving the new values must not move a second file
        // aside.
        EXPECT_EQ(MovedAsideFiles().size(), 1u);
        EXPECT_FALSE(warnings.empty());
        const SettingsStore reopened(File());
        EXPECT_EQ(reopened.GetString("PlayerName"), "Bob");
    }
}

TEST_F(SettingsStoreTest, TruncatedFileIsMovedAside) {
    {
        SettingsStore store(File());
        // About 100,000 bytes of values make the file many pages long, so cutting it in half
        // removes real data while the header stays intact.
        for (int i = 0; i < 500; ++i) {
            store.SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
        }
        store.Flush();
    }
    std::filesystem::resize_file(File(), std::filesystem::file_size(File()) / 2);
    {
        SettingsStore store(File());
        // Not flushed here: closing the store must save it into the fresh file.
        store.SetInt("Currency", 10);
    }
    EXPECT_EQ(MovedAsideFiles().size(), 1u);
    const SettingsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("Currency"), 10);
}

// The child rewrites all keys with the round number, flushes and reports the round through a pipe.
// The parent kills it at an arbitrary moment after round 20. Whatever round is then on disk, all
// 200 keys must carry the same one, which proves that a flush is stored as a whole or not at all.
TEST_F(SettingsStoreTest, KilledWriterLeavesTheLastFlushedStateIntact) {
    constexpr int KeyCount = 200;
    constexpr int RoundsBeforeKill = 20;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        SettingsStore store(File());
        for (int round = 0;; ++round) {
            for (int key = 0; key < KeyCount; ++key) {
                store.SetInt("key" + std::to_string(key), round);
            }
            // The size changes with the round, 1000 bytes in round 0 and 1740 in round 20, so
            // flushes do not keep writing a value of the same length.
            store.SetString("padding", std::string(static_cast<size_t>(1000 + round * 37 % 5000), 'p'));
            store.Flush();
            // Sent only after the flush, so a round the parent has read should already be on disk.
            if (write(pipeEnds[1], &round, sizeof(round)) != sizeof(round)) {
                _exit(1);
            }
        }
    }
    // The parent must close its copy of the write end. Otherwise read would wait forever if the
    // child died early, instead of returning 0.
    close(pipeEnds[1]);
    int flushedRound = -1;
    while (flushedRound < RoundsBeforeKill && read(pipeEnds[0], &flushedRound, sizeof(flushedRound)) > 0) {
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(pipeEnds[0]);
    ASSERT_EQ(flushedRound, RoundsBeforeKill);

    const SettingsStore store(File());
    const int round = store.GetInt("key0", -1);
    // The child may have finished more rounds between its report and the kill, so the round can be
    // higher than 20 but not lower.
    EXPECT_GE(round, RoundsBeforeKill);
    for (int key = 0; key < KeyCount; ++key) {
        ASSERT_EQ(store.GetInt("key" + std::to_string(key), -1), round) << "key" << key;
    }
    EXPECT_TRUE(MovedAsideFiles().empty());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsStoreTest, FullDiskKeepsChangesInMemoryAndTheNextFlushRetries) {
    {
        SettingsStore store(File());
        store.SetString("PlayerName", "Bob");
    }
    const std::string big(1 << 20, 'x');
    const int result = RunInChild([&] {
        // Going over the file size limit raises this signal, which ends the process by default.
        // When it is ignored, the write fails with an error the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        SettingsStore store(File());
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit drops, to 64 KiB against a value of 1 MiB. The hard limit stays, so
        // the child may raise the soft one again later.
        const rlimit full{64 * 1024, limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        store.SetString("saved game", big);
        store.SetInt("Currency", 25);
        // Exit code 1 means the flush wrongly succeeded, 2 that values were lost from memory, and
        // 3 that the retry failed.
        if (store.Flush()) {
            return 1;
        }
        if (store.GetString("saved game") != big || store.GetInt("Currency") != 25) {
            return 2;
        }
        setrlimit(RLIMIT_FSIZE, &limit);
        return store.Flush() ? 0 : 3;
    });
    ASSERT_EQ(result, 0);
    const SettingsStore store(File());
    EXPECT_EQ(store.GetString("PlayerName"), "Bob");
    EXPECT_EQ(store.GetString("saved game"), big);
    EXPECT_EQ(store.GetInt("Currency"), 25);
    EXPECT_TRUE(MovedAsideFiles().empty());
}

TEST_F(SettingsStoreTest, ReadOnlyFolderKeepsTheProfileReadable) {
    {
        SettingsStore store(File());
        store.SetString("PlayerName", "Bob");
    }
    // Done before the child starts, because the child may give up the rights to change the folder.
    // Without write permission no new file can be created in it.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
    const int result = RunInChild([&] {
        // Root ignores permissions; act as an ordinary user.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            return 10;
        }
        SettingsStore store(File());
        if (store.GetString("PlayerName") != "Bob") {
            return 1;
        }
        store.SetInt("Currency", 25);
        if (store.Flush()) {
            return 2;
        }
        return store.GetInt("Currency") == 25 ? 0 : 3;
    });
    // Restored before the result is checked, so a failure does not leave a folder that cannot be
    // cleaned up.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    ASSERT_EQ(result, 0);
    const SettingsStore store(File());
    EXPECT_EQ(store.GetString("PlayerName"), "Bob");
    // The value lived only in the child's memory. Neither its flush nor closing its store could
    // write it.
    EXPECT_FALSE(store.HasKey("Currency"));
    EXPECT_TRUE(MovedAsideFiles().empty());
}

TEST_F(SettingsStoreTest, StoreWithoutAFileLivesInMemory) {
    // An empty path means no file. Flush then succeeds and clears the pending state without a
    // warning, though nothing is written.
    SettingsStore store({});
    store.SetInt("Currency", 10);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(store.GetInt("Currency"), 10);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsStoreTest, MissingFolderIsCreated) {
    // Two levels are missing, so creating just the last folder would not be enough.
    const std::filesystem::path file = folder.Path() / "a" / "b" / "settings.db";
    {
        SettingsStore store(file);
        store.SetInt("a", 1);
    }
    EXPECT_EQ(SettingsStore(file).GetInt("a"), 1);
}

} // namespace
} // namespace ruckus
