// The coin balance's one owner: credit, debit-if-enough and read on the stored value, each
// one transaction, so two payers never overwrite each other.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "StoreFixture.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "savedstate/Wallet.h"

namespace {

using savedstate::SPrefs;
using savedstate::Wallet;
namespace keys = savedstate::keys;

class WalletTest : public savedstate::test::StoreFixture {};

TEST_F(WalletTest, CreditAndDebitWorkOnTheStoredBalanceInItsKeyAndFormat) {
    EXPECT_EQ(Wallet::Balance(), 0);
    EXPECT_EQ(Wallet::Credit(250), 250);
    // Another writer of the same key in between is not overwritten by a stale copy.
    SPrefs::SetInt(keys::AllCoins, SPrefs::GetInt(keys::AllCoins) + 1000);
    EXPECT_EQ(Wallet::Credit(50), 1300);
    EXPECT_TRUE(Wallet::Debit(300));
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 1000);
    EXPECT_FALSE(Wallet::Debit(1001));
    EXPECT_EQ(Wallet::Balance(), 1000);
    EXPECT_TRUE(Wallet::Debit(1000));
    EXPECT_EQ(Wallet::Balance(), 0);
    EXPECT_TRUE(Wallet::Debit(0));
}

TEST_F(WalletTest, NeverWrapsAndRefusesNegativeAmounts) {
    SPrefs::SetInt(keys::AllCoins, std::numeric_limits<int>::max() - 5);
    EXPECT_EQ(Wallet::Credit(30000), std::numeric_limits<int>::max());
    EXPECT_THROW(Wallet::Credit(-1), std::invalid_argument);
    EXPECT_THROW(Wallet::Debit(-1), std::invalid_argument);
    EXPECT_EQ(Wallet::Balance(), std::numeric_limits<int>::max());
}

// A purchase is the debit and the item together: a failure after the debit takes it back.
TEST_F(WalletTest, APaymentInsideAFailedTransactionIsUndone) {
    SPrefs::SetInt(keys::AllCoins, 500);
    try {
        savedstate::SPrefsTransaction purchase;
        ASSERT_TRUE(Wallet::Debit(200));
        SPrefs::SetInt(keys::Car(1), 3);
        throw std::runtime_error("the item could not be stored");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Wallet::Balance(), 500);
    EXPECT_FALSE(SPrefs::HasKey(keys::Car(1)));
    {
        savedstate::SPrefsTransaction purchase;
        ASSERT_TRUE(Wallet::Debit(200));
        SPrefs::SetInt(keys::Car(1), 3);
        purchase.Commit();
    }
    Close();
    Open();
    EXPECT_EQ(Wallet::Balance(), 300);
    EXPECT_EQ(SPrefs::GetInt(keys::Car(1)), 3);
}

}  // namespace
