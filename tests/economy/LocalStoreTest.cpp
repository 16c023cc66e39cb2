/*
 * Checks the coin balance and what changes it: the first start of a profile, gifts, purchases and
 * match rewards. A GameRun stands for one run of the application on a data folder, and a second
 * one on the same folder shows what was really stored. Announcements collects the balances told to
 * listeners, so tests can see that refused changes stay silent. Two tests read the settings file
 * directly, one of them after killing a child process in the middle of its purchases.
 */
#include "economy/LocalStore.h"

#include "economy/MatchReward.h"
#include "economy/ShopItem.h"
#include "economy/StorageController.h"
#include "match/DataModel.h"
#include "match/StatisticsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Settings.h"
#include "platform/services/SettingsStore.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <limits>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ruckus {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

/// One run of the game on a profile kept in a data folder; a new run of the same folder is a
/// restart of the application.
class GameRun {
public:
    explicit GameRun(const test::TempDir& data) : engine({.name = "coins", .dataDir = data.Path()}) {}

    /// A coin store starts (with the profile storage, whose development switch it reads).
    LocalStore& StartStore(bool development = false) {
        // The profile storage is made once per run and reused, while each call adds another coin
        // store. The switch has to be set before the frame below, in which the new store starts
        // and reads it.
        if (storage == nullptr) {
            storage = &GameObject::Create("Storage").AddComponent<StorageController>();
        }
        storage->isDevelopmentBuild = development;
        LocalStore& store = GameObject::Create("Coins").AddComponent<LocalStore>();
        engine.Step(1.0f / 60.0f);
        return store;
    }

    // The scope is declared after the engine it refers to, so it is also destroyed before it.
    Engine engine;
    EngineScope scope{engine};
    StorageController* storage = nullptr;
};

/// The balances announced while it lives.
struct Announcements {
    // The listener keeps a pointer to this object, so it must stay where it was made. The list is
    // declared before the subscription and therefore exists for as long as the listener can be
    // called.
    Announcements()
        : subscription(LocalStore::CurrencyBalanceChanged().Add([this](int v) { seen.push_back(v); })) {}
    std::vector<int> seen;
    Subscription subscription;
};

class LocalStoreTest : public ::testing::Test {
protected:
    // Only errors are printed during these tests; the destructor sets the level back for those
    // that follow.
    LocalStoreTest() { Log::SetPrintLevel(LogType::Error); }
    ~LocalStoreTest() override { Log::SetPrintLevel(LogType::Info); }

    /// Sets the stored balance directly.
    static void Store(int balance) { Settings::SetInt("Currency", balance); }

    test::TempDir data;
};

TEST_F(LocalStoreTest, TheFirstStartOfAFreshProfileGivesTenCoinsAndOneExperiencePointOnce) {
    {
        // The inner block ends the first run, so the one after it opens the folder afresh and sees
        // only what was stored.
        GameRun run(data);
        EXPECT_EQ(LocalStore::currencyBalance(), -1) << "never initialised";
        Announcements announced;
        run.StartStore();
        EXPECT_EQ(LocalStore::currencyBalance(), 10);
        EXPECT_EQ(DataModel::PlayerExp(), 1);
        EXPECT_EQ(announced.seen, std::vector<int>{10});
        EXPECT_TRUE(LocalStore::initialized());
        EXPECT_FALSE(Settings::Store().HasPendingChanges())
            << "coins and experience are stored together at once";
        run.StartStore();
        EXPECT_EQ(LocalStore::currencyBalance(), 10) << "a second start in the same run";
    }
    GameRun restart(data);
    EXPECT_EQ(LocalStore::currencyBalance(), 10) << "the balance survives a restart";
    restart.StartStore();
    EXPECT_EQ(LocalStore::currencyBalance(), 10);
    EXPECT_EQ(DataModel::PlayerExp(), 1);
}

TEST_F(LocalStoreTest, TheDevelopmentSwitchAddsItsCoinsAtEveryStart) {
    GameRun run(data);
    LocalStore& first = run.StartStore(true);
    EXPECT_EQ(LocalStore::currencyBalance(), 10 + 9999);
    // Destruction takes effect in the following frame. Only then is there no live store, and a new
    // one counts as a start of its own: 10 + 2 * 9999 = 20008.
    Object::Destroy(first.GetGameObject());
    run.engine.Step(1.0f / 60.0f);
    EXPECT_EQ(LocalStore::instance(), nullptr);
    run.StartStore(true);
    EXPECT_EQ(LocalStore::currencyBalance(), 10 + 2 * 9999);
}

TEST_F(LocalStoreTest, ASecondStoreBesideTheLiveOneLeavesTheBalanceAlone) {
    GameRun run(data);
    LocalStore& live = run.StartStore(true);
    // The first store is still alive here, so the second must not add its 9999 and the balance
    // stays at 10009.
    run.StartStore(true);
    EXPECT_EQ(LocalStore::instance(), &live);
    EXPECT_EQ(LocalStore::currencyBalance(), 10 + 9999);
}

TEST_F(LocalStoreTest, GainsSaturateAndNegativeAmountsAreRefused) {
    GameRun run(data);
    // Stored directly, before the listener is attached, so the starting balance is not among the
    // announcements.
    Store(100);
    Announcements announced;
    LocalStore::GiveMoney(5);
    EXPECT_EQ(LocalStore::currencyBalance(), 105);
    LocalStore::GiveMoney(-50);
    EXPECT_FALSE(LocalStore::TakeMoney(-50));
    EXPECT_EQ(LocalStore::currencyBalance(), 105);
    // 105 plus the largest int would overflow; the balance must stop at the largest value instead
    // of wrapping round to a negative one.
    LocalStore::GiveMoney(kMax);
    EXPECT_EQ(LocalStore::currencyBalance(), kMax);
    EXPECT_EQ(announced.seen, (std::vector<int>{105, kMax})) << "refusals announce nothing";
}

TEST_F(LocalStoreTest, SpendingNeverTakesTheBalanceBelowZero) {
    GameRun run(data);
    Store(30);
    Announcements announced;
    // One coin too many is refused as a whole: nothing is taken and nothing announced. Exactly the
    // balance is allowed and leaves 0.
    EXPECT_FALSE(LocalStore::TakeMoney(31));
    EXPECT_EQ(LocalStore::currencyBalance(), 30);
    EXPECT_TRUE(LocalStore::TakeMoney(30));
    EXPECT_EQ(LocalStore::currencyBalance(), 0);
    EXPECT_FALSE(LocalStore::TakeMoney(1));
    EXPECT_EQ(announced.seen, std::vector<int>{0});
    LocalStore::SetCurrencyBalance(-20);
    EXPECT_EQ(LocalStore::currencyBalance(), 0);
}

TEST_F(LocalStoreTest, ADamagedStoredBalanceReadsAsZero) {
    GameRun run(data);
    // Two kinds of damage read differently: a negative number gives 0, whereas text in place of a
    // number gives -1, as if nothing had been stored.
    Store(-7);
    EXPECT_EQ(LocalStore::currencyBalance(), 0);
    Settings::SetString("Currency", "lots");
    EXPECT_EQ(LocalStore::currencyBalance(), -1) << "a value of another type reads as never initialised";
}

TEST_F(LocalStoreTest, BuyingStoresTheItemAndThePaymentInOneTransaction) {
    {
        GameRun run(data);
        ShopItem& hat = GameObject::Create("Hat").AddComponent<ShopItem>();
        hat.id = "Cowboy";
        hat.price = 40;
        // One coin short of the price: neither the item nor the balance may change.
        Store(39);
        EXPECT_FALSE(LocalStore::BuyItem(hat));
        EXPECT_FALSE(hat.IsBought());
        EXPECT_EQ(LocalStore::currencyBalance(), 39);
        Store(40);
        Announcements announced;
        EXPECT_TRUE(LocalStore::BuyItem(hat));
        EXPECT_TRUE(hat.IsBought());
        EXPECT_EQ(LocalStore::currencyBalance(), 0);
        EXPECT_EQ(announced.seen, std::vector<int>{0});
        EXPECT_FALSE(Settings::Store().HasPendingChanges());
    }
    // What reached the disk, read back without the game.
    SettingsStore disk(data.Path() / "settings.db");
    // An item is stored under its id followed by an underscore.
    EXPECT_EQ(disk.GetInt("Cowboy_"), 1);
    EXPECT_EQ(disk.GetInt("Currency"), 0);
}

TEST_F(LocalStoreTest, APurchaseKilledAtAnyMomentLeavesBothTheItemAndThePaymentOrNeither) {
    // A child buys one item after the other, each for 3 coins, and is killed at some moment, as
    // a phone kills a game; every purchase is either wholly on the disk or not at all.
    constexpr int Items = 400;
    constexpr int Price = 3;
    constexpr int Start = Items * Price;
    constexpr int BoughtBeforeKill = 25;
    // The child writes the index of each finished purchase into the pipe, which tells the parent
    // when to kill it.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    // The child leaves through _exit, which skips destructors. Returning would destroy the data
    // folder object the parent still uses and carry on with the test program in a second process.
    if (child == 0) {
        close(pipeEnds[0]);
        GameRun run(data);
        Settings::SetInt("Currency", Start);
        Settings::Flush();
        for (int i = 0; i < Items; ++i) {
            ShopItem& item = GameObject::Create("Item").AddComponent<ShopItem>();
            item.id = "Item" + std::to_string(i);
            item.price = Price;
            LocalStore::BuyItem(item);
            if (write(pipeEnds[1], &i, sizeof(i)) != sizeof(i)) {
                _exit(1);
            }
        }
        _exit(0);
    }
    // The parent gives up its own writing end; otherwise read would wait for ever if the child
    // ended early, instead of returning 0.
    close(pipeEnds[1]);
    int bought = -1;
    // Waits until index 25 is reported. Indices start at 0, so at least 26 purchases are then
    // complete, which is why more than 25 items must be found below.
    while (bought < BoughtBeforeKill && read(pipeEnds[0], &bought, sizeof(bought)) > 0) {
    }
    // SIGKILL cannot be caught, so the child stops wherever it is in a later purchase. The wait
    // makes sure it is gone before its file is opened.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(pipeEnds[0]);
    ASSERT_EQ(bought, BoughtBeforeKill);

    const SettingsStore disk(data.Path() / "settings.db");
    int owned = 0;
    for (int i = 0; i < Items; ++i) {
        const bool has = disk.GetInt("Item" + std::to_string(i) + "_") == 1;
        // Items are bought in order: no gap before the last one owned.
        ASSERT_TRUE(has || disk.GetInt("Item" + std::to_string(i + 1) + "_") == 0) << "Item" << i;
        owned += has ? 1 : 0;
    }
    EXPECT_GT(owned, BoughtBeforeKill);
    // Payment must match the items found, however many there are: with 30 owned, 1200 - 30 * 3 =
    // 1110 coins are left.
    EXPECT_EQ(disk.GetInt("Currency"), Start - owned * Price) << owned << " items owned";
}

TEST(MatchRewardTest, TheLocalShareOfTheKillsTimesFiveCoinsAPlayer) {
    struct Case {
        int own;
        int64_t total;
        int players;
        int reward;
    };
    // The reward is own / total * players * 5, rounded up: 3 of 7 among 3 players is 15 * 3 / 7 =
    // 6.4, which gives 7. No kills or a negative count still pay 1, and a result beyond the int
    // range stops at the largest int.
    for (const Case& c : std::vector<Case>{{0, 0, 4, 1},
                                           {5, 10, 4, 10},
                                           {3, 7, 3, 7},
                                           {1, 1, 2, 10},
                                           {1, 3, 1, 2},
                                           {-4, 10, 4, 1},
                                           {kMax, 1, kMax, kMax}}) {
        EXPECT_EQ(MatchReward::FragShare(c.own, c.total, c.players), c.reward)
            << c.own << " of " << c.total << " among " << c.players;
    }
}

TEST(MatchRewardTest, PaysCoinsAndExperienceInOneStoreTransaction) {
    const test::TempDir data;
    GameRun run(data);
    Settings::SetInt("Currency", 3);
    int expChanges = 0;
    const Subscription exp = StatisticsManager::ExpChanged().Add([&] { ++expChanges; });
    // Adds 6 to the 3 coins already stored and 6 to an experience of none. Listeners hear of the
    // experience once, and nothing is left waiting to be written.
    MatchReward::Pay(6, 6);
    EXPECT_EQ(LocalStore::currencyBalance(), 9);
    EXPECT_EQ(DataModel::PlayerExp(), 6);
    EXPECT_EQ(expChanges, 1);
    EXPECT_FALSE(Settings::Store().HasPendingChanges());
}

} // namespace
} // namespace ruckus
