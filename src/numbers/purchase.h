#pragma once
// A purchase from any list, as one command: it checks the price against the wallet, pays,
// applies the change and announces it (events::Bought). The press that made it announces
// events::PurchaseEnded when it ends, and the save keeps what was bought with what it cost in
// one transaction, so no crash can keep the one without the other.

#include <functional>

#include "numbers/big_integer.h"
#include "numbers/game_events.h"

namespace pixling {

class BigIntegerVariable;

struct Purchase {
    PurchaseList list = PurchaseList::power;
    // What pays; none for a change that costs nothing (a relic rank-up).
    BigIntegerVariable* wallet = nullptr;
    BigInteger price;
    // The change bought: a level up, a rank-up, a look, an amount exchanged, a claim.
    std::function<void()> apply;
};

// False, changing nothing, when the wallet holds less than the price.
bool Buy(const Purchase& purchase);

// Ends the press of a price on `list` (announces events::PurchaseEnded).
void EndPurchase(PurchaseList list);

}  // namespace pixling
