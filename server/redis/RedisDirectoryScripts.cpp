/*
 * Lua scripts that keep rooms, shards and seats in Redis, joined to C++ as text. Create, Join and
 * JoinRandom first expire lapsed seats, then let promise_seat raise the counts of the room and its
 * shard and store a token with a deadline. Claim forgets the token but leaves the counts alone,
 * which turns a promised seat into a taken one. Leave, or a deadline that passes unclaimed, goes
 * through free_seat, which lowers both counts and removes the room when its last seat goes. Sweep
 * also drops the shards whose alive key has expired, together with their rooms and tokens.
 */
#include "RedisDirectoryScripts.h"

#include <string>

namespace ruckus {
namespace {

// What every script shares. Times are Redis's own (TIME), so that the processes' clocks need not
// agree. Lobby changes are published once per script, per game version, at the end.
constexpr const char* Prelude = R"lua(
local P = ARGV[1]
local touched = {}

local function now_ms()
    local t = redis.call('TIME')
    return tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
end

local function room_key(version, name)
    return P .. 'room:' .. #version .. ':' .. version .. name
end

local function publish_changes()
    for version in pairs(touched) do
        redis.call('PUBLISH', P .. 'lobby-changed', version)
    end
end

-- Random joins walk only the rooms they could enter: open, visible, unlocked and not full.
local function refresh_joinable(rk)
    local room = redis.call('HMGET', rk, 'version', 'name', 'players', 'max', 'open', 'visible', 'locked', 'order')
    if not room[1] then
        return
    end
    local key = P .. 'joinable:' .. room[1]
    if room[5] == '1' and room[6] == '1' and room[7] == '0' and tonumber(room[3]) < tonumber(room[4]) then
        redis.call('ZADD', key, room[8], room[2])
    else
        redis.call('ZREM', key, room[2])
    end
end

local function remove_room(rk, shard, version, name)
    redis.call('DEL', rk)
    redis.call('ZREM', P .. 'lobby:' .. version, name)
    redis.call('ZREM', P .. 'joinable:' .. version, name)
    redis.call('SREM', P .. 'shard-rooms:' .. shard, rk)
    redis.call('DECR', P .. 'rooms')
    touched[version] = true
end

local function free_seat(rk)
    local room = redis.call('HMGET', rk, 'players', 'shard', 'version', 'name')
    if not room[1] then
        return
    end
    local shardKey = P .. 'shard:' .. room[2]
    if tonumber(redis.call('HGET', shardKey, 'seats') or '0') > 0 then
        redis.call('HINCRBY', shardKey, 'seats', -1)
    end
    local players = tonumber(room[1]) - 1
    if players <= 0 then
        remove_room(rk, room[2], room[3], room[4])
    else
        redis.call('HSET', rk, 'players', players)
        refresh_joinable(rk)
        touched[room[3]] = true
    end
end

local function forget_token(token, shard)
    redis.call('DEL', P .. 'seat:' .. token)
    redis.call('ZREM', P .. 'seats', token)
    redis.call('SREM', P .. 'shard-seats:' .. shard, token)
end

local function expire_seats(now)
    for _, token in ipairs(redis.call('ZRANGEBYSCORE', P .. 'seats', '-inf', now)) do
        local seat = redis.call('HMGET', P .. 'seat:' .. token, 'shard', 'room')
        forget_token(token, seat[1] or '')
        if seat[2] then
            free_seat(seat[2])
        end
    end
end

-- Returns the shard's rooms as one text: for each, the lengths and texts of version and name.
-- A shard that died (rather than said goodbye) is announced with them.
local function remove_shard(id, died)
    local lost = {id}
    for _, rk in ipairs(redis.call('SMEMBERS', P .. 'shard-rooms:' .. id)) do
        local room = redis.call('HMGET', rk, 'version', 'name')
        if room[1] then
            remove_room(rk, id, room[1], room[2])
            lost[#lost + 1] = #room[1] .. ':' .. room[1] .. #room[2] .. ':' .. room[2]
        end
    end
    for _, token in ipairs(redis.call('SMEMBERS', P .. 'shard-seats:' .. id)) do
        forget_token(token, id)
    end
    redis.call('DEL', P .. 'shard-rooms:' .. id, P .. 'shard-seats:' .. id, P .. 'shard:' .. id,
               P .. 'alive:' .. id)
    local removed = redis.call('SREM', P .. 'shards', id)
    local text = table.concat(lost, '\n')
    if removed == 1 and died then
        redis.call('PUBLISH', P .. 'shard-lost', text)
    end
    return text
end

local function sweep_dead_shards()
    local lost = {}
    for _, id in ipairs(redis.call('SMEMBERS', P .. 'shards')) do
        if redis.call('EXISTS', P .. 'alive:' .. id) == 0 then
            lost[#lost + 1] = remove_shard(id, true)
        end
    end
    return lost
end

-- Promises the next seat of the room to the token, for seat_ms.
local function promise_seat(rk, shard, token, created, seat_ms, now)
    redis.call('HINCRBY', rk, 'players', 1)
    refresh_joinable(rk)
    redis.call('HINCRBY', P .. 'shard:' .. shard, 'seats', 1)
    redis.call('HSET', P .. 'seat:' .. token, 'shard', shard, 'room', rk, 'created', created)
    redis.call('ZADD', P .. 'seats', now + seat_ms, token)
    redis.call('SADD', P .. 'shard-seats:' .. shard, token)
    local where = redis.call('HMGET', P .. 'shard:' .. shard, 'host', 'port', 'capacity')
    local room = redis.call('HMGET', rk, 'version', 'name')
    touched[room[1]] = true
    return {0, shard, where[1], where[2], where[3], token, room[2]}
end

-- Writes the room's settings: the encoded record, and what the scripts match on in fields of
-- their own (the maximum, open, visible, and each property as 'p:' and its key).
local function write_settings(rk, first)
    for _, field in ipairs(redis.call('HKEYS', rk)) do
        if string.sub(field, 1, 2) == 'p:' then
            redis.call('HDEL', rk, field)
        end
    end
    redis.call('HSET', rk, 'settings', ARGV[first], 'max', ARGV[first + 1], 'open', ARGV[first + 2],
               'visible', ARGV[first + 3])
    for i = first + 4, #ARGV, 2 do
        redis.call('HSET', rk, 'p:' .. ARGV[i], ARGV[i + 1])
    end
    refresh_joinable(rk)
end
)lua";

// Error codes the scripts answer with, in the order RedisRoomDirectory.cpp reads them.
constexpr const char* Codes = R"lua(
local NAME_TAKEN, SERVER_FULL, NO_SHARD, NO_SUCH_ROOM, ROOM_FULL, ROOM_CLOSED, WRONG_PASSWORD, NO_MATCH = 1, 2, 3, 4, 5, 6, 7, 8
)lua";

// ARGV: prefix, host, port, capacity, alive ms.
constexpr const char* AddShard = R"lua(
local id = redis.call('INCR', P .. 'shard-ids')
redis.call('HSET', P .. 'shard:' .. id, 'host', ARGV[2], 'port', ARGV[3], 'capacity', ARGV[4], 'seats', 0)
redis.call('SADD', P .. 'shards', id)
redis.call('SET', P .. 'alive:' .. id, 1, 'PX', ARGV[5])
return id
)lua";

// ARGV: prefix, shard, alive ms, host, port, capacity. 2 when the shard had been given up as dead
// (its rooms are gone) and is registered again, without rooms.
constexpr const char* RenewShard = R"lua(
local id = ARGV[2]
local answer = 1
if redis.call('SISMEMBER', P .. 'shards', id) == 0 then
    redis.call('HSET', P .. 'shard:' .. id, 'host', ARGV[4], 'port', ARGV[5], 'capacity', ARGV[6], 'seats', 0)
    redis.call('SADD', P .. 'shards', id)
    answer = 2
end
redis.call('SET', P .. 'alive:' .. id, 1, 'PX', ARGV[3])
return answer
)lua";

// ARGV: prefix, shard.
constexpr const char* RemoveShard = R"lua(
remove_shard(ARGV[2], false)
publish_changes()
return 1
)lua";

// ARGV: prefix, version, name, preferred shard, most rooms, seat ms, token, salt, password ('' when
// open; only its salted digest is kept), then the settings from index 10 (see write_settings).
constexpr const char* Create = R"lua(
local version, name, preferred = ARGV[2], ARGV[3], ARGV[4]
local now = now_ms()
expire_seats(now)
local rk = room_key(version, name)
if redis.call('EXISTS', rk) == 1 then
    publish_changes()
    return {NAME_TAKEN}
end
if tonumber(redis.call('GET', P .. 'rooms') or '0') >= tonumber(ARGV[5]) then
    publish_changes()
    return {SERVER_FULL}
end
local best, bestFree = nil, 0
for _, id in ipairs(redis.call('SMEMBERS', P .. 'shards')) do
    if redis.call('EXISTS', P .. 'alive:' .. id) == 1 then
        local shard = redis.call('HMGET', P .. 'shard:' .. id, 'capacity', 'seats')
        local free = tonumber(shard[1] or '0') - tonumber(shard[2] or '0')
        if free > bestFree or (free == bestFree and free > 0 and id == preferred) then
            best, bestFree = id, free
        end
    end
end
if not best then
    publish_changes()
    return {NO_SHARD}
end
local order = redis.call('INCR', P .. 'room-order')
local digest = ARGV[9] ~= '' and redis.sha1hex(ARGV[8] .. ARGV[9]) or ''
redis.call('HSET', rk, 'version', version, 'name', name, 'shard', best, 'players', 0, 'order', order,
           'salt', ARGV[8], 'digest', digest, 'locked', digest ~= '' and 1 or 0)
write_settings(rk, 10)
redis.call('ZADD', P .. 'lobby:' .. version, order, name)
redis.call('SADD', P .. 'shard-rooms:' .. best, rk)
redis.call('INCR', P .. 'rooms')
local seat = promise_seat(rk, best, ARGV[7], 1, tonumber(ARGV[6]), now)
publish_changes()
return seat
)lua";

// ARGV: prefix, version, name, typed password, seat ms, token.
constexpr const char* Join = R"lua(
local now = now_ms()
expire_seats(now)
local rk = room_key(ARGV[2], ARGV[3])
local room = redis.call('HMGET', rk, 'players', 'max', 'open', 'locked', 'salt', 'digest', 'shard')
local answer
if not room[1] or redis.call('EXISTS', P .. 'alive:' .. room[7]) == 0 then
    answer = {NO_SUCH_ROOM}
elseif tonumber(room[1]) >= tonumber(room[2]) then
    answer = {ROOM_FULL}
elseif room[3] ~= '1' then
    answer = {ROOM_CLOSED}
elseif room[4] == '1' and redis.sha1hex(room[5] .. ARGV[4]) ~= room[6] then
    answer = {WRONG_PASSWORD}
else
    answer = promise_seat(rk, room[7], ARGV[6], 0, tonumber(ARGV[5]), now)
end
publish_changes()
return answer
)lua";

// ARGV: prefix, version, expected maximum (0: any), seat ms, token, count of excluded names,
// the excluded names, then pairs of an expected property's key and its encoded value.
constexpr const char* JoinRandom = R"lua(
local version, expectedMax = ARGV[2], tonumber(ARGV[3])
local now = now_ms()
expire_seats(now)
local excluded = {}
local excludedCount = tonumber(ARGV[6])
for i = 7, 6 + excludedCount do
    excluded[ARGV[i]] = true
end
local firstExpected = 7 + excludedCount
local answer = {NO_MATCH}
for _, name in ipairs(redis.call('ZRANGE', P .. 'joinable:' .. version, 0, -1)) do
    local rk = room_key(version, name)
    local room = redis.call('HMGET', rk, 'players', 'max', 'open', 'visible', 'locked', 'shard')
    local max = tonumber(room[2])
    local fits = not excluded[name] and room[3] == '1' and room[4] == '1' and room[5] == '0' and
                     tonumber(room[1]) < max and (expectedMax == 0 or expectedMax == max) and
                     redis.call('EXISTS', P .. 'alive:' .. room[6]) == 1
    local i = firstExpected
    while fits and i <= #ARGV do
        fits = redis.call('HGET', rk, 'p:' .. ARGV[i]) == ARGV[i + 1]
        i = i + 2
    end
    if fits then
        answer = promise_seat(rk, room[6], ARGV[5], 0, tonumber(ARGV[4]), now)
        break
    end
end
publish_changes()
return answer
)lua";

// ARGV: prefix, shard, token. {1} when the token is not this shard's to take.
constexpr const char* Claim = R"lua(
expire_seats(now_ms())
local seat = redis.call('HMGET', P .. 'seat:' .. ARGV[3], 'shard', 'room', 'created')
if seat[1] ~= ARGV[2] then
    publish_changes()
    return {1}
end
forget_token(ARGV[3], ARGV[2])
local room = redis.call('HMGET', seat[2], 'version', 'name', 'settings', 'locked')
publish_changes()
if not room[1] then
    return {1}
end
return {0, room[1], room[2], seat[3], room[3], room[4]}
)lua";

// ARGV: prefix, version, name.
constexpr const char* Leave = R"lua(
free_seat(room_key(ARGV[2], ARGV[3]))
publish_changes()
return 1
)lua";

// ARGV: prefix, version, name, then the settings from index 4 (see write_settings).
constexpr const char* Update = R"lua(
local rk = room_key(ARGV[2], ARGV[3])
if redis.call('EXISTS', rk) == 0 then
    return 0
end
write_settings(rk, 4)
touched[ARGV[2]] = true
publish_changes()
return 1
)lua";

// ARGV: prefix, version. Each room of a live shard as name, shard, players, locked, settings.
constexpr const char* List = R"lua(
local version = ARGV[2]
local rooms = {}
for _, name in ipairs(redis.call('ZRANGE', P .. 'lobby:' .. version, 0, -1)) do
    local room = redis.call('HMGET', room_key(version, name), 'shard', 'players', 'locked', 'settings')
    -- A room whose shard stopped renewing is not listed even before the sweep removes it.
    if room[1] and redis.call('EXISTS', P .. 'alive:' .. room[1]) == 1 then
        rooms[#rooms + 1] = {name, room[1], room[2], room[3], room[4]}
    end
end
return rooms
)lua";

// ARGV: prefix. Frees the seats whose time ran out and removes the shards that were not renewed;
// answers with the removed shards (see remove_shard).
constexpr const char* Sweep = R"lua(
expire_seats(now_ms())
local lost = sweep_dead_shards()
publish_changes()
return lost
)lua";

// Joins the shared functions, the error codes and one body into a single script text. Redis runs
// each script on its own, so a local function of the prelude exists for a body only because it
// stands in the same text, ahead of it. Redis names a script by the digest of its whole text: an
// edit to the prelude or the codes therefore gives every script a new digest, and processes with
// the old and the new text can run side by side without replacing each other's scripts, though
// they still share the same keys.
RedisScript Make(std::string name, const char* body) {
    // The order matters: Lua sees a local only below its declaration, so P, touched and the codes
    // must come before the body. A body that expires seats or changes a room in the lobby has to
    // call publish_changes before it returns, even with a refusal, or the versions gathered in
    // touched are never announced. room_key puts the version's length first so that two pairs
    // cannot share a key: version "1.0" with room "x" gives "room:3:1.0x", while version "1." with
    // room "0x" gives "room:2:1.0x".
    return RedisScript{std::move(name), std::string(Prelude) + Codes + body, {}};
}

} // namespace

// Pairs each body with a short name. Create places a room on the live shard with the most free
// seats, and the preferred shard wins only a tie: with 5, 8 and 8 seats free, one of the two with
// 8 is taken, the preferred one if it is among them, and a shard with none free is never chosen.
// Join refuses once players reaches max: in a room for 4 that holds 3, the next join makes it 4
// and takes the room out of the joinable set, and a later leave puts it back at its old place by
// creation order.
RedisDirectoryScripts::RedisDirectoryScripts()
    : addShard(Make("add-shard", AddShard)), renewShard(Make("renew-shard", RenewShard)),
      removeShard(Make("remove-shard", RemoveShard)), create(Make("create", Create)),
      join(Make("join", Join)), joinRandom(Make("join-random", JoinRandom)), claim(Make("claim", Claim)),
      leave(Make("leave", Leave)), update(Make("update", Update)), list(Make("list", List)),
      sweep(Make("sweep", Sweep)) {}

} // namespace ruckus
