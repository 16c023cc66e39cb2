#pragma once

#include "ChildProcess.h"
#include "RedisAddress.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ruckus::test {

/// A redis-server of the test's own on a free loopback port, saving nothing, gone at the end.
class RedisTestServer {
public:
    /// Where redis-server is installed; none when it is not.
    static std::optional<std::string> FindBinary();

    /// Starts it and waits until it answers; false with `error` when it does not.
    bool Start(const std::string& binary, std::string& error);
    /// Ends it as a crash would.
    void Kill() { process.Kill(); }
    /// Starts it again on the same port, empty (nothing was saved).
    bool Restart(std::string& error);

    RedisAddress Address() const;
    /// The address as the server's --directory option takes it.
    std::string Url() const { return Address().Text(); }

private:
    bool Answers() const;
    bool Launch();

    TempDir dir;
    ChildProcess process;
    std::string binary;
    uint16_t port = 0;
};

/// Tests against a real Redis; skipped, saying why, when redis-server is not installed. The log
/// prints only warnings and errors meanwhile.
class RedisTest : public ::testing::Test {
protected:
    void SetUp() final;
    void TearDown() override;
    /// What a test needs beside Redis, made once Redis runs.
    virtual void StartWithRedis() {}

    RedisTestServer redis;
};

} // namespace ruckus::test
