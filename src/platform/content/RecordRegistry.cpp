#include "platform/content/RecordRegistry.h"

#include <cassert>
#include <unordered_map>

namespace ruckus {

namespace {

std::unordered_map<std::type_index, RecordInfo>& Records() {
    static std::unordered_map<std::type_index, RecordInfo> records;
    return records;
}

} // namespace

void RecordRegistry::Add(std::type_index type, RecordInfo info) {
    const bool added = Records().emplace(type, std::move(info)).second;
    assert(added && "a record type is registered twice");
    (void)added;
}

const RecordInfo* RecordRegistry::Find(std::type_index type) {
    const auto found = Records().find(type);
    return found == Records().end() ? nullptr : &found->second;
}

} // namespace ruckus
