/*
 * Keeps one blocking hiredis link to Redis and reopens it when it is next needed. Commands,
 * scripts and message reading go through Connect first, and a failure on the link ends in Lose,
 * which frees the context so that a later call starts afresh. The channel list outlives the link,
 * so Connect subscribes again after a loss. Scripts run by digest and are loaded when Redis does
 * not know them. A subscribed link carries published messages, so ordinary commands belong on
 * another connection.
 */
#include "RedisConnection.h"

#include "platform/core/Log.h"

#include <hiredis/hiredis.h>
#include <poll.h>

#include <memory>
#include <thread>

namespace ruckus {
namespace {

constexpr std::string_view Tag = "redis";

// 1500 ms become 1 s and 500000 µs; the microseconds part has to stay below one million.
timeval ToTimeval(std::chrono::milliseconds duration) {
    const auto count = duration.count();
    return timeval{static_cast<time_t>(count / 1000), static_cast<suseconds_t>(count % 1000 * 1000)};
}

struct ReplyDeleter {
    void operator()(void* reply) const { freeReplyObject(reply); }
};
using ReplyPointer = std::unique_ptr<redisReply, ReplyDeleter>;

/// A published message is ["message", channel, text]; subscription confirmations are skipped.
void HandMessage(const redisReply& reply,
                 const std::function<void(std::string_view, std::string_view)>& onMessage) {
    // A subscription confirmation also has three elements, but its first is "subscribe" and its
    // third a number, so the checks below turn it away.
    if (reply.type != REDIS_REPLY_ARRAY || reply.elements != 3) {
        return;
    }
    const redisReply& kind = *reply.element[0];
    const redisReply& channel = *reply.element[1];
    const redisReply& text = *reply.element[2];
    if (kind.type != REDIS_REPLY_STRING || std::string_view(kind.str, kind.len) != "message" ||
        channel.type != REDIS_REPLY_STRING || text.type != REDIS_REPLY_STRING) {
        return;
    }
    // The views point into the reply, which the caller frees afterwards: onMessage must copy what
    // it wants to keep.
    onMessage(std::string_view(channel.str, channel.len), std::string_view(text.str, text.len));
}

} // namespace

RedisConnection::RedisConnection(RedisAddress address, std::string role)
    : address(std::move(address)), role(std::move(role)) {}

RedisConnection::~RedisConnection() {
    if (context != nullptr) {
        redisFree(context);
    }
}

// Returns at once when a link is open. Otherwise it makes one attempt, and after a failed one
// refuses further attempts until retryInterval has passed, so callers are not held up by a
// connection time-out on each call.
bool RedisConnection::Connect() {
    if (context != nullptr) {
        return true;
    }
    const Clock::time_point now = Clock::now();
    if (lastAttempt && now - *lastAttempt < retryInterval) {
        return false;
    }
    lastAttempt = now;
    const timeval timeout = ToTimeval(commandTimeout);
    redisContext* made = address.socketPath.empty()
                             ? redisConnectWithTimeout(address.host.c_str(), address.port, timeout)
                             : redisConnectUnixWithTimeout(address.socketPath.c_str(), timeout);
    // hiredis reports most failures through a context with err set, which still has to be freed;
    // null means that not even the context could be allocated.
    if (made == nullptr || made->err != 0) {
        // One outage logs one error, however many attempts fail; the flag is cleared once a link
        // is made.
        if (!failureLogged) {
            Log::Error(Tag, "Cannot reach Redis at {} ({}): {}; trying again every {} ms", address.Text(),
                       role, made != nullptr ? made->errstr : "out of memory", retryInterval.count());
            failureLogged = true;
        }
        if (made != nullptr) {
            redisFree(made);
        }
        return false;
    }
    // The time-out given above covers connecting; this one makes reads and writes fail too,
    // instead of blocking without end on a silent server.
    redisSetTimeout(made, timeout);
    redisEnableKeepAlive(made);
    context = made;
    Log::Info(Tag, "Connected to Redis at {} ({}){}", address.Text(), role, failureLogged ? " again" : "");
    failureLogged = false;
    // With no attempt on record, the first reconnection after a later loss need not wait for the
    // interval.
    lastAttempt.reset();
    // A new link has no subscriptions, so the remembered channels are sent before the caller may
    // use it.
    return channels.empty() || SendSubscribe();
}

// Needs an open context, whose error text is read before it is freed. hiredis cannot reuse a
// context after an error, and after a time-out a late reply could be taken for the answer to the
// next command. Setting failureLogged keeps failed reconnections quiet and makes the next success
// log "again".
void RedisConnection::Lose(std::string_view what) {
    Log::Error(Tag, "Lost the connection to Redis at {} ({}) during {}: {}", address.Text(), role, what,
               context->errstr[0] != '\0' ? context->errstr : "no reply");
    redisFree(context);
    context = nullptr;
    failureLogged = true;
}

// Sends one command and waits for its answer. None means that there was no link or that it broke,
// in which case the command may still have run; an error that Redis itself reports comes back as a
// reply, and the link stays open.
std::optional<RedisReply> RedisConnection::Send(std::span<const std::string_view> args) {
    if (!Connect()) {
        return std::nullopt;
    }
    std::vector<const char*> pointers;
    // Lengths go along with the pointers because the views need not end in a zero and may hold
    // zero bytes.
    std::vector<size_t> lengths;
    pointers.reserve(args.size());
    lengths.reserve(args.size());
    for (const std::string_view arg : args) {
        pointers.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    const ReplyPointer reply(static_cast<redisReply*>(
        redisCommandArgv(context, static_cast<int>(args.size()), pointers.data(), lengths.data())));
    if (reply == nullptr) {
        Lose(args.empty() ? std::string_view("a command") : args.front());
        return std::nullopt;
    }
    RedisReply copy = RedisReply::From(*reply);
    // A missing script is answered by loading it; the caller never sees that error.
    if (copy.IsError() && !copy.text.starts_with("NOSCRIPT")) {
        Log::Error(Tag, "Redis refused {}: {}", args.front(), copy.text);
    }
    return copy;
}

std::optional<RedisReply> RedisConnection::Command(std::span<const std::string> args) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    return Send(views);
}

std::optional<RedisReply> RedisConnection::Command(std::initializer_list<std::string_view> args) {
    return Send(std::span(args.begin(), args.size()));
}

std::optional<RedisReply> RedisConnection::Run(RedisScript& script, std::span<const std::string> keys,
                                               std::span<const std::string> args) {
    // An empty digest means the script has not been loaded through this object yet. With one, a
    // single EVALSHA is enough unless Redis has forgotten the script, for example after a restart;
    // only NOSCRIPT leads to loading, and other errors go to the caller.
    if (!script.digest.empty()) {
        std::optional<RedisReply> reply = RunByDigest(script, keys, args);
        if (!reply || !reply->IsError() || !reply->text.starts_with("NOSCRIPT")) {
            return reply;
        }
        Log::Info(Tag, "Redis at {} lost the script {}; loading it again", address.Text(), script.name);
    }
    return LoadAndRun(script, keys, args);
}

std::optional<RedisReply> RedisConnection::RunByDigest(RedisScript& script, std::span<const std::string> keys,
                                                       std::span<const std::string> args) {
    // EVALSHA takes the number of keys before the keys themselves, which is how Redis tells them
    // from the arguments. The string is a named variable because the command holds only a view of
    // it.
    const std::string keyCount = std::to_string(keys.size());
    std::vector<std::string_view> command{"EVALSHA", script.digest, keyCount};
    command.insert(command.end(), keys.begin(), keys.end());
    command.insert(command.end(), args.begin(), args.end());
    return Send(command);
}

std::optional<RedisReply> RedisConnection::LoadAndRun(RedisScript& script, std::span<const std::string> keys,
                                                      std::span<const std::string> args) {
    const std::optional<RedisReply> loaded = Command({"SCRIPT", "LOAD", script.source});
    if (loaded && loaded->type == RedisReply::Type::Text) {
        // The digest is stored in the caller's script, so later runs can skip the load.
        script.digest = loaded->text;
        return RunByDigest(script, keys, args);
    }
    // No reply means the link is gone, so EVAL is not tried; an error reply falls through to it.
    if (!loaded) {
        return std::nullopt;
    }
    // A Redis that takes no SCRIPT LOAD (a proxy, say) may still run the text itself.
    const std::string keyCount = std::to_string(keys.size());
    std::vector<std::string_view> command{"EVAL", script.source, keyCount};
    command.insert(command.end(), keys.begin(), keys.end());
    command.insert(command.end(), args.begin(), args.end());
    return Send(command);
}

bool RedisConnection::Subscribe(std::vector<std::string> wanted) {
    // Stored before anything is sent, so that the channels are subscribed on a later connection
    // even if this attempt fails.
    channels = std::move(wanted);
    if (context != nullptr) {
        return SendSubscribe();
    }
    // Connect sends the subscription itself when it opens a link, so sending it here as well would
    // do it twice.
    return Connect();
}

bool RedisConnection::SendSubscribe() {
    std::vector<std::string_view> command{"SUBSCRIBE"};
    command.insert(command.end(), channels.begin(), channels.end());
    std::vector<const char*> pointers;
    std::vector<size_t> lengths;
    for (const std::string_view arg : command) {
        pointers.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    // One command names the channels but Redis answers once for each, so it is appended here and
    // the replies are read one by one below; redisCommandArgv would read only the first.
    if (redisAppendCommandArgv(context, static_cast<int>(command.size()), pointers.data(), lengths.data()) !=
        REDIS_OK) {
        Lose("SUBSCRIBE");
        return false;
    }
    // Redis confirms each channel before it sends anything published there: once every
    // confirmation is in, nothing published later is missed.
    for (size_t confirmed = 0; confirmed < channels.size(); ++confirmed) {
        void* raw = nullptr;
        if (redisGetReply(context, &raw) != REDIS_OK) {
            Lose("SUBSCRIBE");
            return false;
        }
        freeReplyObject(raw);
    }
    return true;
}

bool RedisConnection::TakeBufferedMessages(
    const std::function<void(std::string_view, std::string_view)>& onMessage) {
    // Takes complete replies out of hiredis's buffer without touching the socket. A null reply
    // with REDIS_OK means that what is left, if anything, is an incomplete reply, which stays
    // there until more bytes arrive.
    for (;;) {
        void* raw = nullptr;
        if (redisGetReplyFromReader(context, &raw) != REDIS_OK) {
            Lose("reading messages");
            return false;
        }
        if (raw == nullptr) {
            return true;
        }
        const ReplyPointer reply(static_cast<redisReply*>(raw));
        HandMessage(*reply, onMessage);
    }
}

bool RedisConnection::ReadMessages(std::chrono::milliseconds timeout,
                                   const std::function<void(std::string_view, std::string_view)>& onMessage) {
    if (!Connect()) {
        // Waits all the same, so that a caller's loop does not spin while Redis is away.
        std::this_thread::sleep_for(timeout);
        return false;
    }
    // Comes before the poll because an earlier read may have brought in messages along with other
    // replies; poll sees only the socket and would wait while they lay in the buffer.
    if (!TakeBufferedMessages(onMessage)) {
        return false;
    }
    pollfd descriptor{context->fd, POLLIN, 0};
    const int ready = poll(&descriptor, 1, static_cast<int>(timeout.count()));
    // A quiet interval is no failure: the link stays open and the caller may simply ask again. A
    // signal that interrupts poll ends up here too.
    if (ready <= 0) {
        return true;
    }
    // A closed link also makes poll return, and then this read fails and leads to Lose. One read
    // need not empty the socket; what remains is picked up by the next call.
    if (redisBufferRead(context) != REDIS_OK) {
        Lose("reading messages");
        return false;
    }
    return TakeBufferedMessages(onMessage);
}

} // namespace ruckus
