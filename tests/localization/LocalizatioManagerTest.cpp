/*
 * Checks the interface texts and the choice of language: a device language goes in through
 * Application, a LocalizatioManager is added to a game object, and texts come out of static
 * lookups such as GetStringByKey. The expected texts are held here as a second full copy, so a
 * change to a text or key in the manager needs the same change in kExpected. Lookups are read
 * straight after the manager is added, with no engine step in between. Language and current
 * manager belong to the running engine, so the fixture's fresh Engine keeps one test's language
 * out of the next.
 */
#include "localization/LocalizatioManager.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus::test {
namespace {

// One row per key. The views point at string literals, which live as long as the program, so
// nothing here owns or copies text. Texts are compared character by character: the space before
// the line break in "Free \ncoins" and the double space in "get  coins" count, and tidying them
// here alone makes the lookup test fail.
struct ExpectedText {
    std::string_view key;
    std::string_view english;
    std::string_view russian;
};

// The interface texts exactly as players must see them.
const std::vector<ExpectedText> kExpected = {
    {"play", "Play", "Играть"},
    {"play_teamfight", "Battle", "Battle"},
    {"play_custom", "Custom", "Custom"},
    {"shop", "Shop", "Магазин"},
    {"toch_to_enter_name", "Touch to enter name", "Введи свой ник"},
    {"back", "Back", "Назад"},
    {"balance", "Balance", "Баланс"},
    {"capture_flag", "Capture flag", "Захват флага"},
    {"password", "Password", "Пароль"},
    {"team_fight", "Team fight", "Командный бой"},
    {"deathmatch", "Deathmatch", "Все против всех"},
    {"sandbox", "Sandbox", "Песочница"},
    {"loading", "Loading...", "Загрузка..."},
    {"connection_screen_title", "Connect to game", "Подключение к игре"},
    {"load_game_btn", "Load game", "Загрузить игру"},
    {"create_game_btn", "Create game", "Создать игру"},
    {"room_title", "room", "название"},
    {"room_players_count", "players", "игроков"},
    {"mode", "mode", "режим"},
    {"map", "map", "карта"},
    {"shop_screen_title", "Shop", "Настройки игрока"},
    {"free_coins", "Free \ncoins", "Бесплатные\n монеты"},
    {"apply", "Apply", "Применить"},
    {"not_enough_money", "Not enough money", "Не хватает монет чтобы получить"},
    {"buy", "Buy", "Купить"},
    {"new_game_screen_title", "New game", "Новая игра"},
    {"create_new_game_btn", "Create game", "Создать игру"},
    {"select_game_mode_lbl", "Select game mode", "Выбери режим"},
    {"select_map_lbl", "Select map", "Выбери карту"},
    {"enter_game_title", "Enter title", "Название"},
    {"map_players", "Players count", "Игроков"},
    {"saved_game_screen_title", "Saved games", "Сохраненные игры"},
    {"select_saved_map", "Select saved map", "Выбери игру"},
    {"watch_clips_msg", "Watch clips and get  coins", "Смотри видео и получай монеты"},
    {"get_free_money_btn", "Get", "Получить"},
    {"failed_to_load_video", "Failed toload video,\n try later",
     "Не удалость загрузить видео,\n попробуйте позже"},
    {"waiting_other_players", "Waiting other players . . .", "Ожидание других игроков"},
    {"me_was_kicked_msg", "You was kicked from the room", "Тебя кикнули o_O"},
    {"menu", "Menu", "Меню"},
    {"continue", "Continue", "Продолжить"},
    {"team", "Team", "Команда"},
    {"won", "Won", "выиграла"},
    {"it_is_a_draw", "It's a draw", "Ничья"},
    {"winner_reward", "winner reward", "награда"},
    {"exp", "exp", "опыта"},
    {"coins", "coins", "монет"},
    {"player_name", "Player", "Игрок"},
    {"frags", "Kills", "Kills"},
    {"kill_assists", "Kill assists", "Kill assists"},
    {"deaths", "Deaths", "Deaths"},
    {"reward", "Reward", "Награда"},
    {"raund_completed", "Raund completed", "Раунд окончен"},
    {"join_team_lbl", "Join team", "Выбери команду"},
    {"join_btn", "Join", "Присоединиться"},
    {"score", "Score", "Score"},
    {"update", "Update", "Обновить"},
    {"not_now_update", "Not now", "Не сейчас"},
    {"new_version_msg", "New version available.\nIt's better to update",
     "Новая версия доступна, пожалуйста обновите"},
    {"too_many_objects", "Too many objects in the scene, remove some to create new",
     "Слишком много объектов на сцене, удалите некоторые чтобы создать новые"},
    {"too_many_vehicles", "Too many vehicles in the scene, remove some to create new",
     "Слишком много машин на сцене, удалите некоторые чтобы создать новые"},
    {"incorrect_password", "Incorrect password", "Неверный пароль"},
    {"menu_quick_play", "Quick play", "Быстрая игра"},
    {"menu_battle_royale", "Battle royale", "Королевская битва"},
    {"menu_battle_grd", "Grenade battle", "Битва гранат"},
    {"menu_rpg_battle", "Rocket battle", "Ракетная битва"},
    {"menu_zombie_apocalypse", "Zombie apocalypse", "Зомби-апокалипсис"},
    {"menu_online", "Online", "Онлайн"},
    {"menu_multiplayer", "Multiplayer", "Мультиплеер"},
    {"menu_zombie_multiplayer", "Zombie rooms", "Зомби-комнаты"},
    {"menu_offline_fight", "Play offline", "Играть офлайн"},
    {"menu_settings", "Settings", "Настройки"},
    {"menu_credits", "Credits", "Авторы"},
    {"menu_lucky_wheel", "Lucky wheel", "Колесо удачи"},
    {"menu_channel", "Channel", "Канал"},
    {"menu_community", "Community", "Сообщество"},
    {"menu_rate", "Rate us", "Оценить"},
    {"menu_your_name", "Your name", "Твоё имя"},
    {"menu_connecting", "Connecting...", "Подключение..."},
    {"menu_connection_failed", "Cannot reach the game server.\nCheck the connection and try again.",
     "Нет связи с игровым сервером.\nПроверь подключение и попробуй снова."},
    {"menu_room_failed", "Could not start a game.\nPlease try again.",
     "Не получилось начать игру.\nПопробуй ещё раз."},
    {"menu_coming_soon", "Coming soon", "Скоро"},
    {"shop_owned", "Owned", "Есть"},
    {"shop_pick_item", "Tap an item to try it", "Нажми на вещь, чтобы примерить"},
    {"shop_level", "Opens at level", "Откроется на уровне"},
    {"shop_tab_guns", "Guns", "Оружие"},
    {"shop_tab_heavy", "Heavy", "Тяжёлое"},
    {"shop_tab_players", "Heroes", "Герои"},
    {"shop_tab_hats", "Hats", "Шапки"},
    {"shop_tab_shoes", "Shoes", "Обувь"},
    {"shop_tab_eyes", "Eyes", "Глаза"},
    {"shop_tab_smiles", "Beaks", "Клювы"},
    {"shop_tab_cars", "Cars", "Машины"},
    {"shop_tab_pets", "Pets", "Питомцы"},
    {"shop_tab_air", "Air", "Авиация"},
    {"shop_tab_horses", "Horses", "Лошади"},
    {"shop_tab_guards", "Guards", "Охрана"},
    {"gun_level", "Level", "Уровень"},
    {"gun_damage", "Damage/s", "Урон/с"},
    {"gun_firerate", "Fire rate", "Темп"},
    {"gun_accuracy", "Accuracy", "Точность"},
    {"gun_recoil", "Recoil", "Отдача"},
    {"review_title", "Having fun?", "Нравится игра?"},
    {"review_message", "Give Ruckus a rating in the store!", "Поставь Ruckus оценку в магазине!"},
    {"review_yes", "Rate", "Оценить"},
    {"review_later", "Later", "Позже"},
    {"review_never", "Never", "Никогда"},
    {"banner_new_game", "Our new game!", "Наша новая игра!"},
    {"banner_try", "Try it", "Играть"},
    {"more_games", "Our games", "Наши игры"},
    {"offline_title", "Play offline", "Игра офлайн"},
    {"offline_mode", "Mode", "Режим"},
    {"offline_map", "Map", "Карта"},
    {"offline_fighters", "Computer fighters", "Боты-бойцы"},
    {"offline_difficulty", "Difficulty", "Сложность"},
    {"offline_no_fighters", "None", "Нет"},
    {"offline_easy", "Easy", "Легко"},
    {"offline_normal", "Normal", "Нормально"},
    {"offline_hard", "Hard", "Сложно"},
    {"offline_play", "Start", "Начать"},
    {"offline_back", "Back", "Назад"},
    {"menu_cancel", "Cancel", "Отмена"},
    {"settings_sound", "Sound", "Звук"},
    {"settings_bobbing", "View bobbing", "Покачивание камеры"},
    {"settings_hide_effects", "Hide effects", "Скрыть эффекты"},
    {"settings_rainbow", "Rainbow name", "Радужное имя"},
    {"settings_fps", "FPS counter", "Счётчик FPS"},
    {"settings_vibro", "Vibration", "Вибрация"},
    {"settings_fov", "Field of view", "Угол обзора"},
    {"settings_name", "Your name", "Твоё имя"},
    {"update_available", "A new version of Ruckus is out!", "Вышла новая версия Ruckus!"},
    {"update_now", "Update", "Обновить"},
    {"update_not_now", "Not now", "Не сейчас"},
    {"ok", "OK", "ОК"},
    {"welcome_title", "Welcome to Ruckus!", "Добро пожаловать в Ruckus!"},
    {"welcome_enter_name", "What should we call you?", "Как тебя зовут?"},
    {"welcome_name_warning", "Type a name first", "Сначала введи имя"},
    {"hud_fire", "Fire", "Огонь"},
    {"hud_jump", "Jump", "Прыжок"},
    {"hud_get_in", "Get in", "Сесть"},
    {"hud_get_out", "Get out", "Выйти"},
    {"hud_gas", "Gas", "Газ"},
    {"hud_brake", "Brake", "Тормоз"},
    {"hud_climb", "Climb", "Вверх"},
    {"hud_sink", "Sink", "Вниз"},
    {"hud_throttle_up", "Throttle +", "Газ +"},
    {"hud_throttle_down", "Throttle −", "Газ −"},
    {"hud_heli_stick", "Stick: turn and fly", "Ручка: поворот и полёт"},
    {"hud_plane_stick", "Stick: bank and climb", "Ручка: крен и набор высоты"},
    {"hud_ride", "Ride", "Вперёд"},
    {"hud_back", "Back", "Назад"},
    {"hud_bodyguard", "Bodyguard", "Телохранитель"},
    {"hud_bodyguards", "Bodyguards", "Телохранители"},
    {"hud_dismiss_bodyguard", "Dismiss", "Отпустить"},
    {"hud_reload", "Reload", "Перезарядка"},
    {"hud_scope", "Scope", "Прицел"},
    {"hud_view", "View", "Вид"},
    {"hud_use", "Use", "Использовать"},
    {"hud_grenade", "Grenade", "Граната"},
    {"hud_smoke", "Smoke", "Дым"},
    {"hud_molotov", "Molotov", "Молотов"},
    {"hud_auto_fire", "Auto fire", "Автоогонь"},
    {"hud_health", "Health", "Здоровье"},
    {"hud_hunger", "Hunger", "Голод"},
    {"hud_weapons", "Weapons", "Оружие"},
    {"hud_pause", "Pause", "Пауза"},
    {"hud_chat", "Chat", "Чат"},
    {"hud_killed_by", "Killed by", "Тебя убил"},
    {"hud_you_died", "You died", "Ты погиб"},
    {"hud_respawn_in", "Respawn in", "Возрождение через"},
    {"hud_play_again", "Play again", "Играть снова"},
    {"hud_victory", "Victory!", "Победа!"},
    {"hud_defeat", "Defeat", "Поражение"},
    {"hud_kill", "Kill!", "Убийство!"},
    {"hud_kill_assist", "Assist!", "Помощь!"},
    {"hud_revenge", "Revenge!", "Месть!"},
    {"hud_alive", "Alive", "Живых"},
    {"hud_winner", "Winner", "Победитель"},
    {"hud_team_a", "Team A", "Команда A"},
    {"hud_team_b", "Team B", "Команда B"},
    {"hud_players", "Players", "Игроки"},
    {"hud_assists", "Assists", "Помощь"},
    {"hud_level", "Level", "Уровень"},
    {"hud_kills", "Kills", "Убийства"},
    {"hud_deaths", "Deaths", "Смерти"},
    {"hud_score", "Score", "Очки"},
    // The room browser, the create-game screen and the match's team, lobby and kick panels.
    {"online_games", "Online games", "Онлайн игры"},
    {"join_random_btn", "Quick join", "Быстрая игра"},
    {"refresh", "Refresh", "Обновить"},
    {"no_rooms", "No games yet. Create one!", "Игр пока нет. Создай свою!"},
    {"page", "Page", "Стр."},
    {"connecting", "Connecting...", "Подключение..."},
    {"cancel", "Cancel", "Отмена"},
    {"retry", "Retry", "Повторить"},
    {"failed_to_join", "Could not join the game", "Не удалось войти в игру"},
    {"failed_to_create", "Could not create the game", "Не удалось создать игру"},
    {"connection_failed", "Cannot reach the server", "Сервер недоступен"},
    {"connection_lost", "Connection lost", "Соединение потеряно"},
    {"locked_game", "This game is locked", "Игра под паролем"},
    {"enter_password", "Enter password", "Введи пароль"},
    {"password_optional", "Password (optional)", "Пароль (необязательно)"},
    {"game_title", "Title", "Название"},
    {"team_a", "Team A", "Команда A"},
    {"team_b", "Team B", "Команда B"},
    {"team_full", "Full", "Заполнена"},
    {"players_joined", "Players", "Игроки"},
    {"kick_players", "Kick players", "Выгнать игроков"},
    {"kick", "Kick", "Выгнать"},
    {"kick_title", "Kick a player", "Выгнать игрока"},
    {"close", "Close", "Закрыть"},
    {"mode_PvPsandbox", "Deathmatch", "Все против всех"},
    {"mode_TeamFight", "Team fight", "Командный бой"},
    {"mode_BattleRoyalePvP", "Battle royale", "Батл-рояль"},
    {"mode_BattleRoyaleTeams", "Royale teams", "Рояль: команды"},
    {"mode_BattleGrd", "Grenades", "Гранаты"},
    {"mode_RPGBattle", "Rockets", "Ракеты"},
    {"mode_BHop", "Bunny hop", "Банни хоп"},
    {"mode_Sandbox", "Sandbox", "Песочница"},
    {"mode_ShotgunsOnly", "Shotguns", "Дробовики"},
    {"mode_ZombieApocalypse", "Zombies", "Зомби"},
    {"mode_Survival", "Survival", "Выживание"},
    // The sandbox: the catalogue, the edit controls and saved maps.
    {"sb_build", "Build", "Строить"},
    {"sb_catalogue", "What to build", "Что построить"},
    {"sb_pick_up", "Pick up", "Взять"},
    {"sb_drop", "Drop", "Бросить"},
    {"sb_throw", "Throw", "Метнуть"},
    {"sb_remove", "Remove", "Убрать"},
    {"sb_spin", "Drag here to spin", "Тяни, чтобы вращать"},
    {"sb_nearer", "Nearer", "Ближе"},
    {"sb_farther", "Farther", "Дальше"},
    {"sb_save", "Save map", "Сохранить карту"},
    {"sb_save_title", "Name of the map", "Название карты"},
    {"sb_saved", "Map saved", "Карта сохранена"},
    {"sb_saved_games", "Saved maps", "Сохранённые карты"},
    {"sb_no_saved_games", "No saved maps yet", "Сохранённых карт пока нет"},
    {"sb_load_failed", "This saved map cannot be loaded", "Эту карту не загрузить"},
    {"sb_load_trimmed", "Some saved objects were left out", "Часть сохранённых объектов пропущена"},
    {"sb_delete", "Delete", "Удалить"},
    {"sb_sandbox_maps", "Sandbox maps", "Карты песочницы"},
};

// GoogleTest builds a new fixture object for each TEST_F, so each test starts with its own engine
// and no manager. Within one test, though, calls to MakeManager add up: several tests below rely
// on a later manager taking over from an earlier one in the same engine.
class LocalizatioManagerTest : public testing::Test {
protected:
    // The engine member is already built when this body runs, because members are initialised
    // before the constructor body.
    LocalizatioManagerTest() { Log::SetPrintLevel(LogType::Error); }

    /// A manager made on a device set to language.
    static LocalizatioManager& MakeManager(SystemLanguage language) {
        // The language has to be set before the component is added. The tests look up texts right
        // after this function returns, without a step, so the manager must have picked its
        // language by then. With the two lines swapped it would start with whatever language was
        // set before, such as the previous round's in a loop.
        Application::SetSystemLanguage(language);
        auto& manager = GameObject::Create("Localization").AddComponent<LocalizatioManager>();
        // The fonts can only be filled in once the component exists, so they arrive after the
        // language was chosen. GetLocalizedFont therefore has to look at these fields when it is
        // called; a font name copied while the component was being added would miss them.
        manager.EnFont.font = "Fonts/Latin";
        manager.RuFont.font = "Fonts/Cyrillic";
        return manager;
    }

    // Tests that need a second game make another Engine of their own; this one is current whenever
    // no EngineScope says otherwise. It goes away with the fixture, so references from MakeManager
    // must not be kept beyond the test.
    Engine engine;
};

// Checks both directions. The two lookup loops prove that each row of kExpected is found with the
// right text, and the last loop proves that the tables hold no key beyond those rows. A new text
// therefore needs an entry in the English table, one in the Russian table and a row here.
TEST_F(LocalizatioManagerTest, EveryKeyHasItsTextInBothLanguages) {
    std::set<std::string, std::less<>> keys;
    for (const ExpectedText& text : kExpected) {
        // emplace builds the std::string from the view in place; insert would not compile, as that
        // conversion is explicit. A key listed twice would collapse into one entry here, but two
        // rows with different texts for it would still fail a lookup below.
        keys.emplace(text.key);
        // An empty cell would be a mistake in the rows above and not in the manager, so the test
        // stops here before it compares anything.
        ASSERT_FALSE(text.english.empty());
        ASSERT_FALSE(text.russian.empty());
    }
    MakeManager(SystemLanguage::English);
    for (const ExpectedText& text : kExpected) {
        // The key is streamed into the failure message because the loop goes on after a mismatch,
        // and one run can then list each wrong text by its key.
        EXPECT_EQ(LocalizatioManager::GetStringByKey(text.key), text.english) << text.key;
    }
    // This adds a second manager while the test has not destroyed the first. The Russian lookups
    // pass only if the newest manager sets the language for the static functions.
    MakeManager(SystemLanguage::Russian);
    for (const ExpectedText& text : kExpected) {
        EXPECT_EQ(LocalizatioManager::GetStringByKey(text.key), text.russian) << text.key;
    }
    // The list holds addresses, so neither table is copied. This works because both functions
    // return something that lives on after the call, not a temporary.
    for (const auto* table :
         {&LocalizatioManager::localizedStringsEnglish(), &LocalizatioManager::localizedStringsRussian()}) {
        // The set has the same type as keys, comparator included, as the comparison needs. Sets
        // are sorted, so the order of entries in the manager's tables does not matter. If "menu"
        // had a stray neighbour "menu2" in the Russian table alone, the lookups above would still
        // pass and only this comparison would fail.
        std::set<std::string, std::less<>> tableKeys;
        for (const auto& [key, text] : *table) {
            tableKeys.insert(key);
        }
        EXPECT_EQ(tableKeys, keys) << "both languages have exactly the same keys";
    }
}

// A lookup that finds nothing gives the fixed text "not found" in either language; it is not
// translated and it is not empty. Callers can't tell a missing key from a text by checking for an
// empty string.
TEST_F(LocalizatioManagerTest, MissingKeysShowNotFound) {
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::Russian}) {
        MakeManager(language);
        // The near misses pin down an exact match: "Play" differs from the real key "play" only in
        // case, and "play " only by a trailing space, so keys are neither trimmed nor folded to
        // one case.
        for (const std::string_view key : {"", "Play", "play ", "no_such_key"}) {
            EXPECT_EQ(LocalizatioManager::GetStringByKey(key), "not found") << key;
        }
    }
}

// Russian is the single special case and the other languages tried fall back to English, Ukrainian
// included. Key, text and font are checked together because they must switch as one: Russian text
// in the Latin font would be a mismatch on screen.
TEST_F(LocalizatioManagerTest, OnlyARussianDeviceGetsRussian) {
    // Russian comes first on purpose of the order: the managers pile up in one engine, so the
    // English row after it also shows that a new manager takes the language back from Russian.
    const std::vector<std::pair<SystemLanguage, LanguageKey>> cases = {
        {SystemLanguage::Russian, LanguageKey::Russian},   {SystemLanguage::English, LanguageKey::English},
        {SystemLanguage::Ukrainian, LanguageKey::English}, {SystemLanguage::German, LanguageKey::English},
        {SystemLanguage::Other, LanguageKey::English},
    };
    for (const auto& [language, expected] : cases) {
        const LocalizatioManager& manager = MakeManager(language);
        EXPECT_EQ(LocalizatioManager::currentLangKey(), expected);
        // Both text and font follow from the expected key. For Ukrainian, expected is English, so
        // russian is false and the row asks for "Play" and "Fonts/Latin".
        const bool russian = expected == LanguageKey::Russian;
        EXPECT_EQ(LocalizatioManager::GetStringByKey("play"), russian ? "Играть" : "Play");
        // The font is asked of the manager object, since the font names are its own fields, while
        // key and text come from static functions that need no object.
        EXPECT_EQ(manager.GetLocalizedFont(), russian ? "Fonts/Cyrillic" : "Fonts/Latin");
    }
}

// The static lookups have to work while instance() is null, so code that shows text before the
// manager's object exists gets English and not a crash or "not found". Only the text works this
// way; a font needs a manager.
TEST_F(LocalizatioManagerTest, TextsAreEnglishBeforeAnyManager) {
    EXPECT_EQ(LocalizatioManager::instance(), nullptr);
    EXPECT_EQ(LocalizatioManager::currentLangKey(), LanguageKey::English);
    EXPECT_EQ(LocalizatioManager::GetStringByKey("loading"), "Loading...");
}

// The language key and the text table are two separate pieces of state. An unknown key is stored
// as it is, but the table stays the one chosen last, so currentLangKey() can name a language that
// the texts are not in.
TEST_F(LocalizatioManagerTest, AKeyOutsideTheTwoLanguagesKeepsTheTable) {
    MakeManager(SystemLanguage::Russian);
    const auto other = static_cast<LanguageKey>(4);
    LocalizatioManager::SetLanguageKey(other);
    EXPECT_EQ(LocalizatioManager::currentLangKey(), other);
    // Starting from Russian is what makes this check tell something: had the unknown key fallen
    // back to English, the result would be "Back".
    EXPECT_EQ(LocalizatioManager::GetStringByKey("back"), "Назад");
    LocalizatioManager::SetLanguageKey(LanguageKey::English);
    // A known key still swaps the table afterwards, so the unknown one leaves no lasting effect.
    EXPECT_EQ(LocalizatioManager::GetStringByKey("back"), "Back");
}

// The newest manager replaces the earlier one as the instance. Surviving a scene load is checked
// through where the object lives, the persistent scene, and not by loading a scene.
TEST_F(LocalizatioManagerTest, TheLastManagerIsTheInstanceAndSurvivesSceneLoads) {
    LocalizatioManager& first = MakeManager(SystemLanguage::English);
    EXPECT_EQ(LocalizatioManager::instance(), &first);
    LocalizatioManager& second = MakeManager(SystemLanguage::English);
    EXPECT_EQ(LocalizatioManager::instance(), &second);
    EXPECT_EQ(second.GetGameObject().GetScene(), &engine.PersistentScene());
    // The game object is destroyed, and the manager goes with it as its component.
    Object::Destroy(second.GetGameObject());
    // The check waits for one step after Destroy, so the test promises nothing about instance() in
    // between. Afterwards it is null: it does not go back to first, although this test never
    // destroyed that one.
    engine.Step(0.02f);
    EXPECT_EQ(LocalizatioManager::instance(), nullptr) << "a destroyed manager is never reached";
}

// Two engines are alive at once with different languages. A text table or instance kept in a plain
// global would fail here, because the English manager made last would also change the first game's
// texts.
TEST_F(LocalizatioManagerTest, EachGameKeepsItsOwnLanguage) {
    MakeManager(SystemLanguage::Russian);
    Engine other;
    {
        // While scope lives, the static functions work on other, which has no manager yet. The
        // inner block is needed: it ends the scope before the last check, which would otherwise
        // read the second game's "Menu".
        const EngineScope scope(other);
        EXPECT_EQ(LocalizatioManager::instance(), nullptr);
        MakeManager(SystemLanguage::English);
        EXPECT_EQ(LocalizatioManager::GetStringByKey("menu"), "Menu");
    }
    // The fixture's engine is current again here, even though other still exists until the end of
    // the test.
    EXPECT_EQ(LocalizatioManager::GetStringByKey("menu"), "Меню");
}

} // namespace
} // namespace ruckus::test
