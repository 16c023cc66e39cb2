/*
 * Saves the objects placed in a scene as JSON text in the settings, and reads such texts back.
 * Each map has its own settings entry, keyed by title, while one joined string lists the titles.
 * Saving gathers the objects, stores the text, then appends the title and flushes; removing takes
 * the title off the list before deleting the text. Titles are converted to a stored form for keys
 * and the list, and back again for display. Reading is lenient: an unusable record is counted and
 * skipped without losing the rest.
 */
#include "sandbox/GameSavingManager.h"

#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/services/Settings.h"
#include "sandbox/InventoryObject.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "saved games";

/// A number for the text: a non-finite one would make it no JSON at all.
float Finite(float value, std::string_view what, const std::string& prefab) {
    if (std::isfinite(value)) {
        return value;
    }
    Log::Warning(Tag, "'{}' has a {} that is no number; saved as 0", prefab, what);
    return 0.0f;
}

/// An angle in 0 <= angle < 360.
float Angle(float degrees) {
    const float wrapped = Mathf::Repeat(degrees, 360.0f);
    // A tiny negative angle such as -0.000001 wraps to a value that a float rounds to 360 itself,
    // outside the range, so it becomes 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

std::string Quoted(const std::string& text) {
    // Returns the text with its quotes and escapes. Invalid UTF-8 is replaced, since the default
    // error handler would throw and the save would be lost.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// The writer ends every record with a comma, the last one too; the JSON reader does not take
/// a comma before a closing bracket, so those are dropped (outside strings).
std::string WithoutTrailingCommas(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out += c;
            // An escaped character is copied along with its backslash, so \" does not end the
            // string.
            if (c == '\\' && i + 1 < text.size()) {
                out += text[++i];
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == ',') {
            // Looks past white space to the next character: in "[{"id": 3}, ]" the comma is
            // followed by ']' and is dropped, while one between two records stays.
            const size_t next = text.find_first_not_of(" \t\r\n", i + 1);
            if (next != std::string_view::npos && (text[next] == ']' || text[next] == '}')) {
                continue;
            }
        }
        out += c;
    }
    return out;
}

float Number(const nlohmann::json& record, const char* key) {
    const auto found = record.find(key);
    // A missing key or a value of another type reads as 0 instead of throwing.
    return found != record.end() && found->is_number() ? found->get<float>() : 0.0f;
}

std::string String(const nlohmann::json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

uint8_t LowByte(const nlohmann::json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_number_integer()) {
        return 0;
    }
    // Only the low 8 bits are kept: 258 reads as 2.
    return static_cast<uint8_t>(found->get<int64_t>() & 0xFF);
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search goes on after the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, or the loop would keep matching.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

/// The settings key of a typed title. A title with "|" saved before titles were stored with
/// StoredBar is under the title itself.
std::string KeyOf(const std::string& title) {
    const std::string stored = GameSavingManager::StoredTitle(title);
    // The two forms differ only for a title with "|", so other titles need no lookup. The stored
    // form wins when both keys exist, and is also the answer when neither does.
    return stored != title && !Settings::HasKey(stored) && Settings::HasKey(title) ? title : stored;
}

/// The list as stored, every entry in its stored form.
std::vector<std::string> StoredTitles() {
    std::vector<std::string> titles;
    const std::string joined = Settings::GetString(GameSavingManager::TitlesKey);
    size_t start = 0;
    // `start` may equal the size after a closing separator; the piece is then empty and dropped,
    // as it is for an empty list.
    while (start <= joined.size()) {
        const size_t end = joined.find(GameSavingManager::Separator, start);
        std::string piece = joined.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty()) {
            titles.push_back(std::move(piece));
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + GameSavingManager::Separator.size();
    }
    return titles;
}

std::string JoinTitles(const std::vector<std::string>& titles) {
    std::string joined;
    for (const std::string& title : titles) {
        // An empty result marks the first title, which holds because StoredTitles leaves out empty
        // ones.
        joined += joined.empty() ? title : std::string(GameSavingManager::Separator) + title;
    }
    return joined;
}

} // namespace

std::string GameSavingManager::FormatFloat(float value) {
    // Seven significant digits, with an exponent when needed: 0.1 gives "0.1" and 10000000 gives
    // "1E+07", both valid JSON numbers.
    return fmt::format("{:.7G}", value);
}

std::string GameSavingManager::SafeTitle(std::string_view typed) {
    std::string title;
    for (const char c : typed) {
        // The cast matters where char is signed: the bytes of non-ASCII UTF-8 letters would be
        // negative there and dropped as control characters.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            title += c;
        }
    }
    // StoredBar is taken out of typed text because TypedTitle would later show it as "|".
    return ReplaceAll(title, StoredBar, "");
}

std::string GameSavingManager::StoredTitle(std::string_view title) {
    return ReplaceAll(std::string(title), "|", StoredBar);
}

std::string GameSavingManager::TypedTitle(std::string_view stored) {
    return ReplaceAll(std::string(stored), StoredBar, "|");
}

std::string GameSavingManager::Write(const std::string& sceneName, const std::string& title,
                                     const std::vector<SavedItem>& items) {
    std::string text = "{ \"scene_name\": " + Quoted(sceneName) + ",\"custom_game_title\": " + Quoted(title) +
                       ",\"objects\": [";
    for (const SavedItem& item : items) {
        const std::string& prefab = item._prefabName;
        // Finite has to run before Angle, as wrapping an infinity would give no number. A rotation
        // of -90 is written as 270.
        text += fmt::format("{{\"catId\": {},\"id\": {},\"prefab\": {},\"px\": {},\"py\": {},\"pz\": "
                            "{},\"rx\": {},\"ry\": {},"
                            "\"rz\": {}}},",
                            item.categoryId, item.id, Quoted(prefab),
                            FormatFloat(Finite(item.pos.x, "position", prefab)),
                            FormatFloat(Finite(item.pos.y, "position", prefab)),
                            FormatFloat(Finite(item.pos.z, "position", prefab)),
                            FormatFloat(Angle(Finite(item.rot.x, "rotation", prefab))),
                            FormatFloat(Angle(Finite(item.rot.y, "rotation", prefab))),
                            FormatFloat(Angle(Finite(item.rot.z, "rotation", prefab))));
    }
    return text + "]}";
}

std::optional<SavedGameInfo> GameSavingManager::Read(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is no object
    // either, so both cases end in the return below.
    const nlohmann::json document = nlohmann::json::parse(WithoutTrailingCommas(text), nullptr, false);
    if (!document.is_object()) {
        return std::nullopt;
    }
    SavedGameInfo info;
    info.sceneName = String(document, "scene_name");
    info.gameTitle = String(document, "custom_game_title");
    std::vector<SavedItem> items;
    const auto objects = document.find("objects");
    // A document without an "objects" array still counts as a map, one with no items.
    if (objects != document.end() && objects->is_array()) {
        for (const nlohmann::json& record : *objects) {
            if (!record.is_object()) {
                ++info.skippedRecords;
                continue;
            }
            SavedItem item;
            item.categoryId = LowByte(record, "catId");
            item.id = LowByte(record, "id");
            item._prefabName = String(record, "prefab");
            item.pos = {Number(record, "px"), Number(record, "py"), Number(record, "pz")};
            item.rot = {Number(record, "rx"), Number(record, "ry"), Number(record, "rz")};
            // A missing coordinate has already been read as 0 and passes; a missing prefab name or
            // one with no resource leaves out just this record.
            if (!item.pos.IsFinite() || !item.rot.IsFinite() || item._prefabName.empty() ||
                !Resources::Exists(item._prefabName)) {
                Log::Warning(Tag, "a record of '{}' is left out: its template or its numbers are unusable",
                             item._prefabName);
                ++info.skippedRecords;
                continue;
            }
            items.push_back(std::move(item));
        }
    }
    info.items = std::move(items);
    return info;
}

std::vector<SavedItem> GameSavingManager::PlacedObjects() {
    std::vector<SavedItem> items;
    for (const InventoryObject* object : Object::FindObjectsOfType<InventoryObject>()) {
        const Transform& transform = object->GetTransform();
        // The values fill SavedItem by position, id before categoryId, the reverse of their order
        // in the written text.
        items.push_back({object->id, object->categoryId, object->prefabName(), transform.Position(),
                         transform.EulerAngles()});
    }
    return items;
}

void GameSavingManager::SaveCurrentGameWithName(const std::string& gameTitle) {
    // The cleaned title is used for the key, the text and the list alike, so the three agree.
    const std::string title = SafeTitle(gameTitle);
    // The text first: a list never names a map that is not there.
    SaveGameInPrefs(title, Write(SceneManager::ActiveScene().Name(), title, PlacedObjects()));
    AddNewGameTitle(title);
}

void GameSavingManager::SaveGameInPrefs(const std::string& gameTitle, const std::string& json) {
    Settings::SetString(StoredTitle(gameTitle), json);
}

void GameSavingManager::AddNewGameTitle(const std::string& title) {
    const std::string titles = Settings::GetString(TitlesKey);
    const std::string stored = StoredTitle(title);
    Settings::SetString(TitlesKey, titles.empty() ? stored : titles + std::string(Separator) + stored);
    // SaveGameInPrefs does not flush by itself; in a save, this call comes after both the text and
    // the list are set.
    if (!Settings::Flush()) {
        Log::Error(Tag, "the list of saved maps could not be written");
    }
}

std::optional<SavedGameInfo> GameSavingManager::GetSavedGame(const std::string& gameTitle) {
    const std::string key = KeyOf(gameTitle);
    if (!Settings::HasKey(key)) {
        return std::nullopt;
    }
    // An empty result can therefore mean no entry or an entry that does not parse.
    return Read(Settings::GetString(key));
}

std::vector<std::string> GameSavingManager::GetSavedGamesList() {
    std::vector<std::string> titles = StoredTitles();
    for (std::string& title : titles) {
        // The typed form can be handed back to GetSavedGame and RemoveGame, which convert it
        // themselves.
        title = TypedTitle(title);
    }
    return titles;
}

void GameSavingManager::RemoveGame(const std::string& gameTitle) {
    // Settled before anything is deleted, because KeyOf chooses by which keys exist.
    const std::string key = KeyOf(gameTitle);
    std::vector<std::string> titles = StoredTitles();
    // Both sides are in stored form here, and every equal entry goes, so a title listed twice
    // leaves no trace.
    std::erase(titles, key);
    // The list is set before the text is deleted, so it does not name a map that is gone.
    Settings::SetString(TitlesKey, JoinTitles(titles));
    Settings::DeleteKey(key);
    if (!Settings::Flush()) {
        Log::Error(Tag, "the removal of '{}' could not be written", gameTitle);
    }
}

} // namespace ruckus
