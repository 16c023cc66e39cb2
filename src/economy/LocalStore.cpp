#include "economy/LocalStore.h"

#include "economy/ShopItem.h"
#include "economy/StorageController.h"
#include "match/AnaliticsManager.h"
#include "match/DataModel.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/services/Settings.h"

namespace ruckus {

namespace {

constexpr std::string_view Tag = "coins";
constexpr std::string_view CurrencyKey = "Currency";
constexpr int NeverInitialized = -1;

struct LocalStoreStatics {
    Ref<LocalStore> instance;
    /// The last balance written, carried to the notification.
    int _currencyBalance = NeverInitialized;
    bool initialized = false;
    Event<int> CurrencyBalanceChanged;
};

LocalStoreStatics& Statics() {
    return EngineLocal<LocalStoreStatics>();
}

const ComponentType<LocalStore> type{"LocalStore"};

} // namespace

LocalStore* LocalStore::instance() {
    return Statics().instance.Get();
}

int LocalStore::currencyBalance() {
    const int stored = Settings::GetInt(CurrencyKey, NeverInitialized);
    if (stored < NeverInitialized) {
        Log::Warning(Tag, "the stored balance {} is below zero; it counts as 0", stored);
        return 0;
    }
    return stored;
}

Event<int>& LocalStore::CurrencyBalanceChanged() {
    return Statics().CurrencyBalanceChanged;
}

bool LocalStore::initialized() {
    return Statics().initialized;
}

int LocalStore::StoreBalance(int value) {
    if (value < 0) {
        Log::Warning(Tag, "a balance of {} is stored as 0", value);
        value = 0;
    }
    Settings::SetInt(CurrencyKey, value);
    return value;
}

void LocalStore::Announce(int value) {
    Statics()._currencyBalance = value;
    CurrencyBalanceChanged().Raise(value);
}

void LocalStore::SetCurrencyBalance(int value) {
    const int stored = StoreBalance(value);
    Settings::Flush();
    Announce(stored);
}

void LocalStore::GiveMoney(int val) {
    if (val < 0) {
        Log::Warning(Tag, "a gain of {} coins is refused", val);
        return;
    }
    SetCurrencyBalance(Mathf::SaturateToInt(static_cast<double>(currencyBalance()) + val));
}

bool LocalStore::TakeMoney(int count) {
    if (count < 0) {
        Log::Warning(Tag, "taking {} coins is refused", count);
        return false;
    }
    const int balance = currencyBalance();
    if (balance < count) {
        return false;
    }
    SetCurrencyBalance(balance - count);
    return true;
}

bool LocalStore::BuyItem(const ShopItem& item) {
    const int balance = currencyBalance();
    if (item.price < 0 || balance < item.price) {
        return false;
    }
    // The ownership mark makes both durable in one transaction: a purchase is never paid for
    // without the item, nor the item owned without the payment.
    const int stored = StoreBalance(balance - item.price);
    item.SetIsBought(true);
    Announce(stored);
    return true;
}

void LocalStore::Awake() {
    // A copy on an object that is going away (the profile storage's duplicate on a menu reload)
    // leaves the live store in place.
    if (!Statics().instance) {
        Statics().instance = Ref<LocalStore>(this);
    }
}

void LocalStore::Start() {
    LocalStoreStatics& statics = Statics();
    if (statics.instance.Get() != this) {
        return;
    }
    if (!statics.initialized) {
        if (currencyBalance() == NeverInitialized) {
            Log::Info(Tag, "first start: {} coins", StartCoins);
            // The first experience point is stored in the same transaction as the coins.
            DataModel::AddExp(1);
            SetCurrencyBalance(StartCoins);
        }
        statics.initialized = true;
    }
    AnaliticsManager::Currency(currencyBalance());
    const StorageController* storage = StorageController::instance();
    if (storage != nullptr && storage->isDevelopmentBuild) {
        GiveMoney(DevelopmentCoins);
    }
}

void LocalStore::OnDestroy() {
    if (Statics().instance.Get() == this) {
        Statics().instance = {};
    }
}

} // namespace ruckus
