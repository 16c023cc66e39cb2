#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ruckus {

enum class RuntimePlatform { Android, IPhone, Desktop };

enum class SystemLanguage { English, Russian, Spanish, Portuguese, French, German, Ukrainian, Other };

/// Facts about the device and the running application, and the requests the game makes of it.
/// What belongs to one game (its data folder, its quit request, the links it opened) is kept per
/// engine, so several games in one process stay apart.
class Application {
public:
    static RuntimePlatform Platform();

    /// The device's language: from LC_ALL, else LC_MESSAGES, else LANG, unless this engine was told
    /// otherwise by SetSystemLanguage.
    static ruckus::SystemLanguage SystemLanguage();
    /// Makes SystemLanguage() report `language` in this engine (tests, a language option).
    static void SetSystemLanguage(ruckus::SystemLanguage language);
    /// The language of the first set locale value ("ru_RU.UTF-8" is Russian); empty means unset.
    /// No locale, "C" and "POSIX" are English.
    static ruckus::SystemLanguage LanguageOfLocale(std::string_view lcAll, std::string_view lcMessages,
                                                   std::string_view lang);

    /// The application identifier, as the store and the remote configuration name it.
    static std::string Identifier();
    /// The version text of this build.
    static std::string Version();

    /// This game's folder for files of its own, inside its data folder; created when missing.
    static std::filesystem::path PersistentDataPath();

    /// Opens a web link for the player. Only http and https links are accepted; anything else is
    /// refused with a log line and false. A desktop build logs the link and opens nothing itself.
    static bool OpenURL(std::string_view url);
    /// True for an http or https address without spaces or control characters.
    static bool IsWebLink(std::string_view url);
    /// The last link OpenURL accepted in this engine; empty when none.
    static std::string LastOpenedURL();

    /// Asks the application to end after the current frame.
    static void Quit();
    static bool QuitRequested();

    /// The device's physical memory in megabytes.
    static int SystemMemorySizeMB();

    /// Whether the screen should stay on while the game runs; a desktop build only records it.
    static void SetScreenNeverSleep(bool neverSleep);
    static bool ScreenNeverSleep();
};

} // namespace ruckus
