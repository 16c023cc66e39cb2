/*
 * Stores component registrations by name and indexes the same entries by C++ type, so content can
 * look one up from a file's name and code from a live component. Add fills both maps; the Find
 * overloads, Of and All hand out pointers to the stored entries. Check runs over the finished
 * registry and collects problems as text, since enums and records are registered separately from
 * the components that use them.
 */
#include "platform/content/ComponentRegistry.h"

#include "platform/content/EnumRegistry.h"
#include "platform/content/RecordRegistry.h"
#include "platform/content/TypeNames.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <unordered_map>

namespace ruckus {

namespace {

// The byType pointers refer to values inside byName, which works because std::map never moves its
// elements on insertion.
struct Registrations {
    std::map<std::string, ComponentInfo, std::less<>> byName;
    std::unordered_map<std::type_index, const ComponentInfo*> byType;
};

Registrations& Registered() {
    // Built on first use, because registrars in different source files run before main in no fixed
    // order and the first of them needs the maps to exist.
    static Registrations registrations;
    return registrations;
}

// Walks a field set, and the record types it uses, reporting unregistered enums and records.
void CheckFields(const FieldSet& fields, const std::string& owner, std::set<std::type_index>& seen,
                 std::vector<std::string>& problems) {
    for (const auto& field : fields.Fields()) {
        for (const auto& type : field.enumTypes) {
            if (EnumRegistry::Find(type) == nullptr) {
                problems.push_back(fmt::format("{}.{}: enum type {} is not registered for content", owner,
                                               field.name, TypeNames::Of(type)));
            }
        }
        for (const auto& type : field.recordTypes) {
            const RecordInfo* record = RecordRegistry::Find(type);
            if (record == nullptr) {
                // An unregistered record is not put in seen, so each field that uses it is
                // reported.
                problems.push_back(fmt::format("{}.{}: record type {} is not registered for content", owner,
                                               field.name, TypeNames::Of(type)));
            } else if (seen.insert(type).second) {
                // The type was marked as seen before this descent, so record types that contain
                // themselves or each other do not recurse forever.
                CheckFields(record->fields, record->name, seen, problems);
            }
        }
    }
}

} // namespace

void ComponentRegistry::Add(ComponentInfo info) {
    auto& registered = Registered();
    // Copied because info is moved from in the next statement, while the error message still needs
    // the name.
    const std::string name = info.name;
    const auto [at, added] = registered.byName.emplace(name, std::move(info));
    if (!added) {
        Log::Error("content", "two component types are registered as \"{}\"; the first one stays", name);
        return;
    }
    // Points at the entry in the map, not at the parameter. A type registered under a second name
    // keeps its first entry here, though both names can be found.
    registered.byType.emplace(at->second.type, &at->second);
}

const ComponentInfo* ComponentRegistry::Find(std::string_view name) {
    const auto& byName = Registered().byName;
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : &found->second;
}

const ComponentInfo* ComponentRegistry::Find(std::type_index type) {
    const auto& byType = Registered().byType;
    const auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

const ComponentInfo* ComponentRegistry::Of(const Component& component) {
    return Find(typeid(component));
}

std::vector<const ComponentInfo*> ComponentRegistry::All() {
    std::vector<const ComponentInfo*> all;
    for (const auto& [name, info] : Registered().byName) {
        all.push_back(&info);
    }
    return all;
}

std::vector<std::string> ComponentRegistry::Check() {
    std::vector<std::string> problems;
    // Shared by all components, so a record used by several is walked once and its problems appear
    // under the record's own name.
    std::set<std::type_index> seen;
    for (const auto& [name, info] : Registered().byName) {
        CheckFields(info.fields, name, seen, problems);
        for (const auto& method : info.methods) {
            if (method.enumType && EnumRegistry::Find(*method.enumType) == nullptr) {
                problems.push_back(fmt::format("{}.{}: enum parameter type {} is not registered for content",
                                               name, method.name, TypeNames::Of(*method.enumType)));
            }
        }
    }
    return problems;
}

} // namespace ruckus
