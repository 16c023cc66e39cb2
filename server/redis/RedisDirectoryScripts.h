#pragma once

#include "RedisScript.h"

namespace ruckus {

/// The room directory's scripts. Each runs atomically inside Redis, which is what keeps two
/// processes from taking the last seat of a room, or one name, at the same time. Every script
/// takes the key prefix as its first argument; the keys it touches are listed in
/// RedisRoomDirectory.cpp.
struct RedisDirectoryScripts {
    RedisScript addShard;
    RedisScript renewShard;
    RedisScript removeShard;
    RedisScript create;
    RedisScript join;
    RedisScript joinRandom;
    RedisScript claim;
    RedisScript leave;
    RedisScript update;
    RedisScript list;
    RedisScript sweep;

    RedisDirectoryScripts();
};

} // namespace ruckus
