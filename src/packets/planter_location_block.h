// The planter location block of one fix: a copy goes to the data processing
// thread (DC 37, body offset 20) and one to the mapping control thread
// (packet 6). Packed, little-endian, 928 bytes; zero but for nominal_spacing
// 10000 before it is filled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

inline constexpr int kBlockRows = 54;
inline constexpr uint16_t kBlockInitialSpacing = 10000;

#pragma pack(push, 1)
struct BlockPoint {
  uint32_t x;
  uint32_t y;
};

struct PlanterLocationBlock {
  int64_t fix_time_us;                // 0
  int64_t gps_time_us;                // 8
  uint8_t location_reliable;          // 16
  uint8_t flag_bit7;                  // 17 element 1's flag bit 7
  uint8_t gps_flag_byte;              // 18
  uint8_t lifted;                     // 19
  uint8_t autoload_active;            // 20
  uint8_t cal_or_test_active;         // 21
  uint16_t nominal_spacing;           // 22, 10000 before filling
  float planter_heading;              // 24, element 5
  int32_t zoom;                       // 28, 23
  double latitude;                    // 32
  double longitude;                   // 40
  BlockPoint elements[5];             // 48, elements 1 to 5
  BlockPoint extra_elements[6];       // 88, exit elements (kinds 12 to 17)
  float heading_element1;             // 136
  float heading_element4;             // 140
  float scale_element1;               // 144, element 1's ft per map pixel at its latitude
  uint32_t first_row_type;            // 148, the first row element's type, 0 with no rows
  BlockPoint row_points[kBlockRows];  // 152
  uint8_t row_planting[kBlockRows];   // 584
  uint8_t row_count;                  // 638
  uint8_t planting;                   // 639 the thread's planting answer
  uint8_t system_mode;                // 640
  uint8_t model_planting;             // 641 the planting source
  uint8_t spare[2];                   // 642
  float row_gap_ft[kBlockRows];       // 644
  uint8_t row_active[kBlockRows];     // 860
  int16_t spacing_ratio;              // 914
  float toolbar_distance_ft;          // 916
  float filtered_speed_mph;           // 920
  uint16_t trailing;                  // 924, 0
  uint16_t spare2;                    // 926
};
#pragma pack(pop)
static_assert(sizeof(PlanterLocationBlock) == 928);
static_assert(offsetof(PlanterLocationBlock, nominal_spacing) == 22);
static_assert(offsetof(PlanterLocationBlock, planter_heading) == 24);
static_assert(offsetof(PlanterLocationBlock, latitude) == 32);
static_assert(offsetof(PlanterLocationBlock, row_points) == 152);
static_assert(offsetof(PlanterLocationBlock, row_gap_ft) == 644);
static_assert(offsetof(PlanterLocationBlock, spacing_ratio) == 914);

// Zero, nominal_spacing 10000.
inline void planter_location_block_init(PlanterLocationBlock& block) {
  std::memset(static_cast<void*>(&block), 0, sizeof block);
  block.nominal_spacing = kBlockInitialSpacing;
}
