#pragma once

#include "RedisAddress.h"
#include "RedisReply.h"
#include "RedisScript.h"

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;

namespace ruckus {

/// One connection to Redis, blocking, used from one thread at a time. A lost connection is
/// logged once and made again by the next command, at most once per retry interval, so that a
/// Redis that is down costs a caller one failed attempt per interval, not one per command.
class RedisConnection {
public:
    using Clock = std::chrono::steady_clock;

    /// `role` names the connection in log lines ("commands", "signals").
    RedisConnection(RedisAddress address, std::string role);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    /// Connects unless connected. False, logged, when Redis cannot be reached or the last
    /// attempt was less than the retry interval ago.
    bool Connect();
    bool Connected() const { return context != nullptr; }
    const RedisAddress& Address() const { return address; }

    /// Sends one command and waits for its reply. None when there is no connection or it was
    /// lost on the way (logged). An error reply is returned as such and logged.
    std::optional<RedisReply> Command(std::span<const std::string> args);
    std::optional<RedisReply> Command(std::initializer_list<std::string_view> args);

    /// Runs a script by its digest, loading it first when Redis does not have it.
    std::optional<RedisReply> Run(RedisScript& script, std::span<const std::string> keys,
                                  std::span<const std::string> args);

    /// Turns this connection into a subscriber of `channels`, and returns once Redis confirmed
    /// them; it takes no other command after this. The subscription is made again whenever the
    /// connection is.
    bool Subscribe(std::vector<std::string> channels);
    /// Waits up to `timeout` for published messages and hands each to `onMessage` (channel,
    /// message). False when the connection is gone (logged); messages may have been missed then.
    bool ReadMessages(std::chrono::milliseconds timeout,
                      const std::function<void(std::string_view, std::string_view)>& onMessage);

    /// How long a command may wait for its reply before the connection counts as lost.
    void SetCommandTimeout(std::chrono::milliseconds timeout) { commandTimeout = timeout; }
    void SetRetryInterval(std::chrono::milliseconds interval) { retryInterval = interval; }

private:
    std::optional<RedisReply> Send(std::span<const std::string_view> args);
    std::optional<RedisReply> RunByDigest(RedisScript& script, std::span<const std::string> keys,
                                          std::span<const std::string> args);
    std::optional<RedisReply> LoadAndRun(RedisScript& script, std::span<const std::string> keys,
                                         std::span<const std::string> args);
    bool SendSubscribe();
    /// Hands every reply already read to `onMessage`; false when the stream is broken.
    bool TakeBufferedMessages(const std::function<void(std::string_view, std::string_view)>& onMessage);
    void Lose(std::string_view what);

    RedisAddress address;
    std::string role;
    redisContext* context = nullptr;
    std::vector<std::string> channels;
    std::chrono::milliseconds commandTimeout{2000};
    std::chrono::milliseconds retryInterval{1000};
    std::optional<Clock::time_point> lastAttempt;
    /// Whether the failure to reach Redis was logged already (logged once until it is back).
    bool failureLogged = false;
};

} // namespace ruckus
