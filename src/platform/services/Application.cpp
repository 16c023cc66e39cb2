/*
 * Answers questions about the device and the running game, and records what the game asks for. The
 * language override, last opened link and screen setting live in an ApplicationState stored in the
 * engine, while platform, identifier, version and memory size need no engine. Readers of that
 * state go through CurrentState and fall back to a default when no engine is current; the setters
 * go through Engine::Current(). OpenURL accepts a link only after IsWebLink has passed it.
 */
#include "platform/services/Application.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/DataPaths.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <unistd.h>
#include <utility>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "application";

// What one engine asked of the application.
struct ApplicationState {
    // Unset leaves the choice to the locale; a set value wins, even Other.
    std::optional<SystemLanguage> language;
    std::string lastOpenedUrl;
    bool screenNeverSleep = false;
};

// Null when no engine is current, so callers must test the result before using it.
ApplicationState* CurrentState() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->Local<ApplicationState>() : nullptr;
}

// getenv gives null for an unset variable, which can't be made into a string_view; here unset and
// empty look the same.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// `prefix` must already be lower case, since only `text` is lowered before the comparison.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

} // namespace

RuntimePlatform Application::Platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::Desktop;
#endif
}

SystemLanguage Application::SystemLanguage() {
    if (const ApplicationState* state = CurrentState(); state && state->language) {
        return *state->language;
    }
    return LanguageOfLocale(Environment("LC_ALL"), Environment("LC_MESSAGES"), Environment("LANG"));
}

void Application::SetSystemLanguage(ruckus::SystemLanguage language) {
    Engine::Current().Local<ApplicationState>().language = language;
}

SystemLanguage Application::LanguageOfLocale(std::string_view lcAll, std::string_view lcMessages,
                                             std::string_view lang) {
    // The first non-empty value decides alone: with "C" in LC_ALL the result is English even if
    // LANG is "ru_RU.UTF-8".
    const std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    // "ru_RU.UTF-8", "pt-BR", "de_DE@euro": the language is what comes before the territory.
    const std::string code = Lower(locale.substr(0, locale.find_first_of("_-.@")));
    // The pair's type needs `ruckus::` because the member function SystemLanguage hides the enum
    // here. In front of `::` functions are ignored, so the entries can use the short name.
    static constexpr std::array<std::pair<std::string_view, ruckus::SystemLanguage>, 10> languages = {{
        {"", SystemLanguage::English},
        {"c", SystemLanguage::English},
        {"posix", SystemLanguage::English},
        {"en", SystemLanguage::English},
        {"ru", SystemLanguage::Russian},
        {"es", SystemLanguage::Spanish},
        {"pt", SystemLanguage::Portuguese},
        {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"uk", SystemLanguage::Ukrainian},
    }};
    // The whole code must match, not just its start: "C.UTF-8" is cut to "c" and found, while
    // "rus" ends up as Other.
    for (const auto& [name, language] : languages) {
        if (code == name) {
            return language;
        }
    }
    return SystemLanguage::Other;
}

std::string Application::Identifier() {
    return "com.ruckus.game";
}

std::string Application::Version() {
    return RUCKUS_VERSION;
}

std::filesystem::path Application::PersistentDataPath() {
    const std::filesystem::path& dataDir = Engine::Current().Config().dataDir;
    // With no data folder configured the path is empty and DataPaths isn't called.
    return dataDir.empty() ? std::filesystem::path() : DataPaths::PersistentDataDir(dataDir);
}

bool Application::IsWebLink(std::string_view url) {
    const std::string_view scheme = StartsWithNoCase(url, "https://") ? "https://" : "http://";
    if (!StartsWithNoCase(url, scheme) || url.size() == scheme.size()) {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses the control characters, space and DEL; bytes from 0x80 up pass, so UTF-8 text in
        // a link is accepted.
        return byte <= 0x20 || byte == 0x7F;
    });
}

bool Application::OpenURL(std::string_view url) {
    if (!IsWebLink(url)) {
        // Logs only the length, which keeps a refused link's control characters out of the log.
        Log::Warning(Tag, "refused to open a link that is not an http or https address ({} bytes)",
                     url.size());
        return false;
    }
    Log::Info(Tag, "asked to open {}", url);
    if (ApplicationState* state = CurrentState()) {
        state->lastOpenedUrl = url;
    }
    return true;
}

std::string Application::LastOpenedURL() {
    const ApplicationState* state = CurrentState();
    return state ? state->lastOpenedUrl : std::string();
}

void Application::Quit() {
    Engine::Current().Quit();
}

bool Application::QuitRequested() {
    return Engine::Current().QuitRequested();
}

int Application::SystemMemorySizeMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    // Multiplied in 64 bits, as `long` can be 32 bits wide: 2097152 pages of 4096 bytes give 8192.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

void Application::SetScreenNeverSleep(bool neverSleep) {
    Engine::Current().Local<ApplicationState>().screenNeverSleep = neverSleep;
}

bool Application::ScreenNeverSleep() {
    const ApplicationState* state = CurrentState();
    return state && state->screenNeverSleep;
}

} // namespace ruckus
