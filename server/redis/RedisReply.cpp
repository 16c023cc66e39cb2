/*
 * Copies a hiredis reply, nested arrays included, into a value of its own, so that the caller need
 * not keep the library's record alive.
 */
#include "RedisReply.h"

#include "platform/core/TextNumber.h"

#include <hiredis/hiredis.h>

namespace ruckus {

RedisReply RedisReply::From(const redisReply& reply) {
    RedisReply copy;
    switch (reply.type) {
    case REDIS_REPLY_INTEGER:
        copy.type = Type::Integer;
        copy.integer = reply.integer;
        break;
    case REDIS_REPLY_STRING:
    case REDIS_REPLY_STATUS:
    case REDIS_REPLY_ERROR:
        copy.type = reply.type == REDIS_REPLY_STRING   ? Type::Text
                    : reply.type == REDIS_REPLY_STATUS ? Type::Status
                                                       : Type::Error;
        // Copied by length, because a bulk string may hold zero bytes, as encoded records do.
        copy.text.assign(reply.str, reply.len);
        break;
    case REDIS_REPLY_ARRAY:
        copy.type = Type::Array;
        copy.items.reserve(reply.elements);
        for (size_t i = 0; i < reply.elements; ++i) {
            copy.items.push_back(From(*reply.element[i]));
        }
        break;
    // Reply types not named above, the null reply among them, become Nil.
    default:
        copy.type = Type::Nil;
        break;
    }
    return copy;
}

std::optional<long long> RedisReply::Integer() const {
    if (type == Type::Integer) {
        return integer;
    }
    long long value = 0;
    // HGET or GET return numbers as text, so digits count as an integer too.
    if (type == Type::Text && ParseNumber(text, value)) {
        return value;
    }
    return std::nullopt;
}

} // namespace ruckus
