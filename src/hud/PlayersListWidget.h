#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

class PlayersRowItem;
class Transform;

/// The full player list, opened from the score widget: every player with score and short id,
/// most kills first; in a team fight the player's own team and the other team apart.
class PlayersListWidget : public ComponentBase<PlayersListWidget> {
public:
    /// Characters of the player id the list shows.
    static constexpr size_t ShortIdLength = 6;

    /// How a player appears in the list.
    struct ListedName {
        std::string name;
        std::string shortId;
        /// The player id, or the id from the name when the id was "0".
        std::string uid;
    };

    Ref<Transform> totalListContainer;
    Ref<Transform> myteamListContainer;
    Ref<Transform> enemyListContainer;
    /// A template with a PlayersRowItem on its root.
    TemplateRef playerListRowItem;
    std::vector<Ref<PlayersRowItem>> rows;

    void ShowPlayersList();
    void Close();

    /// Earlier versions kept the player id in the name as "[id] name": the list shows the name
    /// without it, and the id from it when the player's own id is empty or "0".
    static ListedName ListName(std::string_view rawName, std::string_view uid);

private:
    void ShowSection(const Ref<Transform>& container, bool show) const;
};

} // namespace ruckus
