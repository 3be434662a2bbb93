// The one owner of the player's coin balance, stored under "AllCoins". Every payer and buyer
// goes through here, and each operation is one transaction on the stored value, so a payment
// made while another component holds a balance it read earlier is never written over.
#pragma once

namespace savedstate {

class Wallet {
public:
    // The stored balance.
    static int Balance();
    // Adds amount (not negative) to the stored balance and returns the new balance; a
    // balance that would pass the largest int stays there, so coins never wrap negative.
    static int Credit(int amount);
    // Takes price (not negative) from the stored balance when it holds at least that much;
    // false, with nothing changed, when it does not.
    static bool Debit(int price);
};

}  // namespace savedstate
