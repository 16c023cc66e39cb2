#pragma once

#include "match/SavedGameInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

/// Saved sandbox maps in the settings store: one key per map holding its JSON text, and the
/// list of titles under "all_game_titles", joined by "|||". Every operation takes and gives
/// titles as typed; inside the store a "|" of a title stands as StoredBar.
class GameSavingManager {
public:
    static constexpr std::string_view TitlesKey = "all_game_titles";
    static constexpr std::string_view Separator = "|||";

    /// Writes every placed object of the current map under the title, then lists the title.
    static void SaveCurrentGameWithName(const std::string& gameTitle);
    static void AddNewGameTitle(const std::string& title);
    static void SaveGameInPrefs(const std::string& gameTitle, const std::string& json);
    /// The saved map, or none when its text is missing or is not a saved map. Records whose
    /// numbers are not finite or whose template does not exist are left out and counted.
    static std::optional<SavedGameInfo> GetSavedGame(const std::string& gameTitle);
    static void RemoveGame(const std::string& gameTitle);
    static std::vector<std::string> GetSavedGamesList();

    /// The text of a map with these objects, in the saved-game format.
    static std::string Write(const std::string& sceneName, const std::string& title,
                             const std::vector<SavedItem>& items);
    /// Reads a saved-game text; none when it is no JSON object.
    static std::optional<SavedGameInfo> Read(std::string_view text);
    /// Stands for "|" inside stored titles, so no title can hold the list separator; a
    /// private-use character, which no keyboard types.
    static constexpr std::string_view StoredBar = "\xEE\x80\x80";

    /// A title as it can be stored and shown: without control characters and StoredBar.
    static std::string SafeTitle(std::string_view typed);
    /// The form of a title in the list and as its settings key: every "|" as StoredBar. A title
    /// without "|" is stored as it stands.
    static std::string StoredTitle(std::string_view title);
    /// The title as typed, from its stored form.
    static std::string TypedTitle(std::string_view stored);
    /// A float with at most 7 significant digits: 12.5, 90, 1E-05.
    static std::string FormatFloat(float value);
    /// The current map's placed objects as records, in the order the scene lists them.
    static std::vector<SavedItem> PlacedObjects();
};

} // namespace ruckus
