// The dashboard's notice that the planter plants outside the loaded swath
// map: it asks the operator whether to delete the coverage and start a new
// map at the current location. GTK thread only.
#pragma once

#include <cstdint>

class PlantingOutsideMap {
 public:
  // distance_ft: how far outside the swath map the planter is.
  static void handle_event(int32_t distance_ft);
};
