/*
 * Runs a real redis-server as a child process for the length of one test, and skips the test where
 * none is installed. SetUp finds the program, starts it and only then calls StartWithRedis for
 * whatever depends on it. Start picks a port and Launch runs the process until Answers can connect
 * to it. Restart reuses the stored program and port, so Start has to come first.
 */
#include "RedisTestServer.h"

#include "LoopbackPort.h"

#include "platform/core/Log.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace ruckus::test {

std::optional<std::string> RedisTestServer::FindBinary() {
    const char* path = std::getenv("PATH");
    // The fixed folders come after PATH, so a program found through PATH wins. With PATH unset the
    // list begins with an empty entry, which the loop passes over.
    std::stringstream folders(std::string(path != nullptr ? path : "") +
                              ":/usr/bin:/usr/sbin:/usr/local/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "redis-server";
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

bool RedisTestServer::Answers() const {
    // Redis listens once it is ready to serve; a plain connect asks without logging failures.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool answered = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return answered;
}

bool RedisTestServer::Launch() {
    // No snapshots and no append-only file: nothing of a test outlives it.
    process.Start({binary, "--port", std::to_string(port), "--bind", "127.0.0.1", "--save", "",
                   "--appendonly", "no", "--dir", dir.Path().string(), "--daemonize", "no"},
                  dir.Path() / "redis.log");
    // At most 250 waits of 20 ms, about five seconds. A process that exits early ends the wait at
    // once.
    for (int wait = 0; wait < 250 && process.Running(); ++wait) {
        if (Answers()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    process.Kill();
    return false;
}

bool RedisTestServer::Start(const std::string& program, std::string& error) {
    binary = program;
    // Another process can take a port between its choice and the bind, so each attempt picks a new
    // one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        port = FreeLoopbackPort(SOCK_STREAM);
        if (Launch()) {
            return true;
        }
    }
    error = "redis-server did not start: " + process.Output();
    return false;
}

bool RedisTestServer::Restart(std::string& error) {
    // The port stays as it was, so addresses handed out before the restart still hold.
    process.Kill();
    if (Launch()) {
        return true;
    }
    error = "redis-server did not start again: " + process.Output();
    return false;
}

RedisAddress RedisTestServer::Address() const {
    RedisAddress address;
    address.host = "127.0.0.1";
    address.port = port;
    return address;
}

void RedisTest::SetUp() {
    const std::optional<std::string> binary = RedisTestServer::FindBinary();
    if (!binary) {
        // GTEST_SKIP returns from SetUp, so neither StartWithRedis nor the test body runs, but
        // TearDown does.
        GTEST_SKIP() << "redis-server is not installed (tools/setup.sh installs it): the Redis tests "
                        "are skipped";
    }
    std::string error;
    ASSERT_TRUE(redis.Start(*binary, error)) << error;
    Log::SetPrintLevel(LogType::Warning);
    StartWithRedis();
}

void RedisTest::TearDown() {
    Log::SetPrintLevel(LogType::Info);
}

} // namespace ruckus::test
