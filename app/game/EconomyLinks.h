#pragma once
// Connects the economy and the knapsack records to the screen: the economy's toasts, float
// messages and award panel go through the panel manager, and the framework's item and property
// cells read the records and table rows. Installed with the other game links at start-up.
namespace game {

void InstallEconomyLinks();

}  // namespace game
