/*
 * Changes the stored coin balance by reading, checking and writing it inside one
 * SPrefsTransaction, which each successful change commits. Negative amounts are refused before the
 * transaction opens.
 */
#include "savedstate/Wallet.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace savedstate {
namespace {

void RequireNotNegative(int amount, const char* operation) {
    if (amount < 0) {
        throw std::invalid_argument(std::string("Wallet::") + operation + " of a negative amount (" +
                                    std::to_string(amount) + ")");
    }
}

}  // namespace

int Wallet::Balance() { return SPrefs::GetInt(keys::AllCoins); }

int Wallet::Credit(int amount) {
    RequireNotNegative(amount, "Credit");
    SPrefsTransaction transaction;
    const int balance = Balance();
    // Comparing with max - amount avoids overflowing the sum: for a balance of 2147483600 and an
    // amount of 100 the limit is 2147483547, so the result is 2147483647.
    const int result = balance > std::numeric_limits<int>::max() - amount
                           ? std::numeric_limits<int>::max()
                           : balance + amount;
    SPrefs::SetInt(keys::AllCoins, result);
    transaction.Commit();
    return result;
}

bool Wallet::Debit(int price) {
    RequireNotNegative(price, "Debit");
    SPrefsTransaction transaction;
    const int balance = Balance();
    // A price equal to the balance passes and leaves 0.
    if (balance < price) return false;
    SPrefs::SetInt(keys::AllCoins, balance - price);
    transaction.Commit();
    return true;
}

}  // namespace savedstate
