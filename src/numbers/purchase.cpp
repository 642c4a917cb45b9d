/*
 * Pays for a purchase, applies it and announces it, in that order, so events::Bought goes out only
 * after the change is made.
 */
#include "numbers/purchase.h"

#include "numbers/value_assets.h"

namespace pixling {

bool Buy(const Purchase& purchase) {
    if (purchase.wallet) {
        // A price equal to the balance passes and leaves 0.
        if (purchase.price > purchase.wallet->Value()) return false;
        purchase.wallet->SetValue(purchase.wallet->Value() - purchase.price);
    }
    if (purchase.apply) purchase.apply();
    Announce(events::Bought{purchase.list});
    return true;
}

void EndPurchase(PurchaseList list) {
    Announce(events::PurchaseEnded{list});
}

}  // namespace pixling
