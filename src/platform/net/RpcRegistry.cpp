#include "platform/net/RpcRegistry.h"

#include "platform/core/Log.h"

#include <map>

namespace ruckus {

namespace {

std::map<std::string, std::vector<RpcRegistry::Entry>, std::less<>>& Entries() {
    static std::map<std::string, std::vector<RpcRegistry::Entry>, std::less<>> entries;
    return entries;
}

constexpr std::string_view TypeNames[] = {"int",    "float",  "byte", "string",  "Vector3",
                                          "TeamID", "double", "bool", "Vector2", "Quaternion"};
static_assert(std::size(TypeNames) == std::variant_size_v<NetValue>);

} // namespace

bool RpcRegistry::Store(Entry entry) {
    std::vector<Entry>& named = Entries()[entry.name];
    for (const Entry& existing : named) {
        if (existing.signature == entry.signature &&
            existing.accepts.target_type() == entry.accepts.target_type()) {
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
        text +=
            (text.size() > 1 ? ", " : "") + std::string(tag < std::size(TypeNames) ? TypeNames[tag] : "?");
    }
    return text + ")";
}

} // namespace ruckus
