#pragma once

class ShopManager;

// Fills the shop's catalogue (skins, environments, the random packets) from assets/catalogue.json,
// read once per process; false (logged) when it cannot be read.
bool LoadCatalogue(ShopManager& shop);
// Makes the next LoadCatalogue read the file again (the designers' reload).
void ForgetCatalogue();
