#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"

namespace ruckus {

class ShopItem;

/// The coin store: the balance lives in the profile under "Currency" (-1 until the first start
/// gave the starting coins), gains and spending, and the change notification the balance labels
/// listen to. Every change is made durable at once, in the same store transaction as whatever it
/// paid for or was paid with. Gains saturate at the largest int, and nothing takes the balance
/// below 0.
class LocalStore : public ComponentBase<LocalStore> {
public:
    static constexpr int StartCoins = 10;
    static constexpr int DevelopmentCoins = 9999;

    /// The store of the current scene, or none.
    static LocalStore* instance();

    /// The stored balance: -1 before the first start, never below that (a damaged value below
    /// -1 reads as 0).
    static int currencyBalance();
    /// Stores the balance (a value below 0 is stored as 0), makes it durable and raises
    /// CurrencyBalanceChanged with it.
    static void SetCurrencyBalance(int value);
    /// The new balance, after every change.
    static Event<int>& CurrencyBalanceChanged();
    /// True once this run's first coin-store start has checked for the starting coins.
    static bool initialized();

    /// Adds val coins; a negative amount is refused with a log line.
    static void GiveMoney(int val);
    /// Takes count coins; false, and no change, when the balance is lower or count is negative.
    static bool TakeMoney(int count);
    /// Marks the item owned and takes its price, in one store transaction; false, and no
    /// change, when the balance is lower than the price.
    static bool BuyItem(const ShopItem& item);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Writes the balance into the store without making it durable.
    static int StoreBalance(int value);
    static void Announce(int value);
};

} // namespace ruckus
