#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"

#include <string>
#include <string_view>

namespace ruckus {

/// Fetches the remote configuration text once per run, on start, and hands it to its listeners
/// (adverts, banner, version check), which parse it.
class NetworkManager : public ComponentBase<NetworkManager> {
public:
    /// The address of the remote configuration text (http, https, or file for tests); empty
    /// means this build has none.
    std::string configsUrl;

    /// Raised with the downloaded text; a failed download raises nothing.
    static Event<const std::string&>& ConfigsLoaded();
    /// The text raised, for readers that come after it (the menu's widgets wake once the
    /// catalogue is ready, and a local document is often there before); none before it came.
    static const std::string* LoadedConfigs();
    /// Whether an address that the document names (a picture) may be fetched: an http or https
    /// one always, a file one only when the document did not come over the network.
    static bool MayFetch(std::string_view address);

    void Start() override;

private:
    Routine LoadConfigs();
};

} // namespace ruckus
