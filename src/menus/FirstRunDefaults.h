// What a new player starts with: the coin gift, sled 0, course 0 and outfit 2, the upgrade
// levels of sled 0 and the settings, written once per installation, and the default crew.
#pragma once

namespace kelkka {

// The upgrade level sled 0 starts with.
inline constexpr int kFirstRunUpgradeLevel = 5;

// Writes the first-run defaults, all in one transaction, unless "FirstRun" is "True"; returns
// whether it wrote them. The coin gift is added to whatever balance is stored. A store
// marked "True" that lacks some of them gets the missing ones (the gift when it has no
// balance at all).
bool WriteFirstRunDefaults(int upgradeLevel = kFirstRunUpgradeLevel);

// Gives a player with no crew the public default crew.
void EnsureCrew();

}  // namespace kelkka
