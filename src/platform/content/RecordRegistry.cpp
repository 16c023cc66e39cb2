/*
 * Keeps one process-wide map from C++ type to record description, which Add fills and Find reads.
 */
#include "platform/content/RecordRegistry.h"

#include "platform/core/Log.h"

#include <unordered_map>

namespace ruckus {

namespace {

std::unordered_map<std::type_index, RecordInfo>& Records() {
    // Built on first call, so registrars in other source files can add to it during static
    // initialisation, whatever their order.
    static std::unordered_map<std::type_index, RecordInfo> records;
    return records;
}

} // namespace

void RecordRegistry::Add(std::type_index type, RecordInfo info) {
    // Copied beforehand because info is moved from by the time the message needs its name.
    const std::string name = info.name;
    if (!Records().emplace(type, std::move(info)).second) {
        Log::Error("content", "record type {} is registered twice; the first registration stays", name);
    }
}

const RecordInfo* RecordRegistry::Find(std::type_index type) {
    const auto found = Records().find(type);
    return found == Records().end() ? nullptr : &found->second;
}

} // namespace ruckus
