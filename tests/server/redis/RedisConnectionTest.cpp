#include "RedisConnection.h"
#include "RedisTestServer.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace ruckus {
namespace {

using namespace std::chrono_literals;

class RedisConnectionTest : public test::RedisTest {
protected:
    void StartWithRedis() override { connection.emplace(redis.Address(), "commands"); }

    /// Made once Redis runs, on the port it was given.
    std::optional<RedisConnection> connection;
    std::vector<std::string> errors;
    Subscription logged = Log::MessageReceived().Add([this](std::string_view line, LogType type) {
        if (type == LogType::Error) {
            errors.emplace_back(line);
        }
    });
};

TEST_F(RedisConnectionTest, CarriesBinaryValuesBothWays) {
    const std::string value("a\0b\r\nc", 6);
    ASSERT_TRUE(connection->Command({"SET", "key", value}).has_value());
    const std::optional<RedisReply> read = connection->Command({"GET", "key"});
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->text, value);
    EXPECT_TRUE(connection->Command({"GET", "missing"})->IsNil());
    EXPECT_EQ(connection->Command({"INCR", "counter"})->Integer(), 1);
}

TEST_F(RedisConnectionTest, AnErrorReplyComesBackAndIsLogged) {
    const std::optional<RedisReply> reply = connection->Command({"NOSUCHCOMMAND", "x"});
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->IsError());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Redis refused NOSUCHCOMMAND"), std::string::npos) << errors[0];
}

TEST_F(RedisConnectionTest, ScriptsRunAgainAfterRedisForgetsThem) {
    RedisScript script{"add", "return tonumber(ARGV[1]) + redis.call('INCR', KEYS[1])", {}};
    const std::vector<std::string> keys{"counter"};
    const std::vector<std::string> args{"10"};
    EXPECT_EQ(connection->Run(script, keys, args)->Integer(), 11);
    EXPECT_FALSE(script.digest.empty());
    ASSERT_TRUE(connection->Command({"SCRIPT", "FLUSH"}).has_value());
    EXPECT_EQ(connection->Run(script, keys, args)->Integer(), 12);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RedisConnectionTest, ASubscriberHearsWhatIsPublished) {
    RedisConnection subscriber(redis.Address(), "signals");
    ASSERT_TRUE(subscriber.Subscribe({"news", "more"}));
    std::vector<std::string> heard;
    const auto hear = [&heard](std::string_view channel, std::string_view message) {
        heard.push_back(std::string(channel) + ":" + std::string(message));
    };
    // The subscription is in place once Redis counts the subscriber.
    for (int wait = 0; wait < 100; ++wait) {
        ASSERT_TRUE(subscriber.ReadMessages(10ms, hear));
        if (connection->Command({"PUBLISH", "news", "first"})->integer == 1) {
            break;
        }
    }
    connection->Command({"PUBLISH", "more", "second"});
    connection->Command({"PUBLISH", "elsewhere", "unheard"});
    for (int wait = 0; wait < 100 && heard.size() < 2; ++wait) {
        ASSERT_TRUE(subscriber.ReadMessages(10ms, hear));
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"news:first", "more:second"}));
}

TEST_F(RedisConnectionTest, ALostConnectionIsLoggedAndMadeAgainLater) {
    connection->SetRetryInterval(0ms);
    ASSERT_TRUE(connection->Command({"PING"}).has_value());
    redis.Kill();
    EXPECT_FALSE(connection->Command({"PING"}).has_value());
    EXPECT_FALSE(connection->Command({"PING"}).has_value());
    // Logged once while Redis stays away, not once per command.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Lost the connection to Redis at " + redis.Url() + " (commands) during PING"),
              std::string::npos)
        << errors[0];
    std::string error;
    ASSERT_TRUE(redis.Restart(error)) << error;
    EXPECT_EQ(connection->Command({"PING"})->text, "PONG");
}

} // namespace
} // namespace ruckus
