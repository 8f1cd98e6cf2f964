#pragma once

class Item;

// The strength of one organisation on the map, and how much of it is routed or disordered.
struct OrganizationTally {
  Item* organization = nullptr;  // not owned
  int totalStrength = 0;
  int disruptedStrength = 0;
};
