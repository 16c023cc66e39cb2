#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct redisReply;

namespace ruckus {

/// One reply of Redis, copied out of the client library's own record.
struct RedisReply {
    enum class Type { Nil, Integer, Text, Status, Error, Array };

    Type type = Type::Nil;
    long long integer = 0;
    /// The bulk string, the status or the error message.
    std::string text;
    std::vector<RedisReply> items;

    static RedisReply From(const redisReply& reply);

    bool IsError() const { return type == Type::Error; }
    bool IsNil() const { return type == Type::Nil; }
    /// The integer reply, or a bulk string that holds an integer; none otherwise.
    std::optional<long long> Integer() const;
};

} // namespace ruckus
