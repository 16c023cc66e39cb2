/*
 * Keeps one process-wide table of remote call handlers, grouped by call name, and answers lookups
 * from it. RpcRegistry::Add builds an entry and hands it to Store; senders and receivers then use
 * Find and TargetAllowed with a call's name. SignatureOf turns received arguments into the same
 * tag list an entry carries, so the two can be compared directly.
 */
#include "platform/net/RpcRegistry.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <map>

namespace ruckus {

namespace {

// A function-local static is built on first use, so registrations made while other source files
// initialise their globals find it ready, whatever their order. The transparent std::less<> lets
// Find search by string_view without building a string.
std::map<std::string, std::vector<RpcRegistry::Entry>, std::less<>>& Entries() {
    static std::map<std::string, std::vector<RpcRegistry::Entry>, std::less<>> entries;
    return entries;
}

// Indexed by a NetValue tag, so the order must follow the variant's alternatives; the assertion
// below checks only the count.
constexpr std::string_view TypeNames[] = {"int",  "float",  "byte", "string",  "Vector3",
                                          "enum", "double", "bool", "Vector2", "Quaternion"};
static_assert(std::size(TypeNames) == std::variant_size_v<NetValue>);

} // namespace

// Only an equal name, signature and component type make a duplicate; a different target or senders
// does not. False also ends an && chain of Add calls, leaving the later ones unregistered.
bool RpcRegistry::Store(Entry entry) {
    std::vector<Entry>& named = Entries()[entry.name];
    for (const Entry& existing : named) {
        if (existing.signature == entry.signature && existing.component == entry.component) {
            Log::Warning("net", "The remote call {}{} is registered twice; the first registration stays",
                         entry.name, SignatureText(entry.signature));
            return false;
        }
    }
    named.push_back(std::move(entry));
    return true;
}

const std::vector<RpcRegistry::Entry>& RpcRegistry::Find(std::string_view name) {
    static const std::vector<Entry> none;
    const auto found = Entries().find(name);
    return found != Entries().end() ? found->second : none;
}

bool RpcRegistry::TargetAllowed(std::string_view name, RpcTarget target) {
    const std::vector<Entry>& entries = Find(name);
    return entries.empty() || std::any_of(entries.begin(), entries.end(),
                                          [target](const Entry& entry) { return entry.target == target; });
}

// The pointers lead into the table's vectors, and a later Store under the same name may move those
// entries.
std::vector<const RpcRegistry::Entry*> RpcRegistry::All() {
    std::vector<const Entry*> all;
    for (const auto& [name, entries] : Entries()) {
        for (const Entry& entry : entries) {
            all.push_back(&entry);
        }
    }
    return all;
}

std::string_view RpcRegistry::TargetText(RpcTarget target) {
    switch (target) {
    case RpcTarget::All:
        return "all";
    case RpcTarget::Others:
        return "others";
    case RpcTarget::AllBuffered:
        return "all buffered";
    case RpcTarget::AllViaServer:
        return "all via server";
    case RpcTarget::Count:
        break;
    }
    return "?";
}

RpcRegistry::Signature RpcRegistry::SignatureOf(const std::vector<NetValue>& args) {
    Signature signature;
    for (const NetValue& arg : args) {
        signature.push_back(static_cast<uint8_t>(arg.index()));
    }
    return signature;
}

std::string RpcRegistry::SignatureText(const Signature& signature) {
    std::string text = "(";
    for (const uint8_t tag : signature) {
        // A size above 1 means a type already follows the bracket: tags {4, 0} give "(Vector3,
        // int)".
        text +=
            (text.size() > 1 ? ", " : "") + std::string(tag < std::size(TypeNames) ? TypeNames[tag] : "?");
    }
    return text + ")";
}

} // namespace ruckus
