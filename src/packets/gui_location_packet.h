// GUI_DATA_IN_PLANTER_CONTROL_STATUS (gui_packets.h): where the tractor and the
// planter are at the latest fix, for the map screens. 72 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct GuiPlanterLocationPacket {
  int32_t type;               // 0
  uint8_t location_reliable;  // 4
  uint8_t spare[3];
  int64_t fix_time_us;       // 8
  uint32_t points[3][2];     // 16: elements 0, 1 and 5 (x, y)
  float heading_element1;    // 40
  float heading_element5;    // 44
  float speed_element1_mph;  // 48
  float scale_element1;      // 52, element 1's ft per map pixel at its latitude
  int32_t zoom;              // 56, 23
  uint8_t reserved[12];      // 60
};
#pragma pack(pop)
static_assert(sizeof(GuiPlanterLocationPacket) == 72);
static_assert(offsetof(GuiPlanterLocationPacket, fix_time_us) == 8);
static_assert(offsetof(GuiPlanterLocationPacket, zoom) == 56);
