#include "match/NetworkManager.h"

#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include "platform/services/WebRequest.h"

#include <memory>
#include <optional>

namespace ruckus {

namespace {

struct NetworkManagerStatics {
    bool requested = false;
    bool fromNetwork = false;
    std::optional<std::string> document;
    Event<const std::string&> ConfigsLoaded;
};

NetworkManagerStatics& Statics() {
    return EngineLocal<NetworkManagerStatics>();
}

const ComponentType<NetworkManager> type{"NetworkManager",
                                         {Field("configsUrl", &NetworkManager::configsUrl)}};

} // namespace

Event<const std::string&>& NetworkManager::ConfigsLoaded() {
    return Statics().ConfigsLoaded;
}

const std::string* NetworkManager::LoadedConfigs() {
    const std::optional<std::string>& document = Statics().document;
    return document ? &*document : nullptr;
}

bool NetworkManager::MayFetch(std::string_view address) {
    return Application::IsWebLink(address) || (!Statics().fromNetwork && address.starts_with("file://"));
}

void NetworkManager::Start() {
    // The rooms object comes again with every visit to the first scene and its copy removes
    // itself; only the first one fetches.
    if (Statics().requested) {
        return;
    }
    Statics().requested = true;
    StartRoutine(LoadConfigs());
}

Routine NetworkManager::LoadConfigs() {
    if (configsUrl.empty()) {
        Log::Info("configs", "no remote configuration address in this build");
        co_return;
    }
    const std::shared_ptr<WebRequest> request = WebRequest::GetText(configsUrl);
    // g++ 12 destroys the captures of a co_await operand twice, so the wait holds a plain pointer;
    // the routine frame keeps the request alive.
    const WebRequest* pending = request.get();
    co_await WaitUntil{[pending] { return pending->Done(); }};
    if (request->HasError()) {
        co_return;
    }
    const std::string text = request->Text();
    Log::Info("configs", "remote configuration loaded ({} bytes)", text.size());
    Statics().fromNetwork = !configsUrl.starts_with("file://");
    Statics().document = text;
    ConfigsLoaded().Raise(text);
}

} // namespace ruckus
