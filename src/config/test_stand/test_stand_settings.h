// The seed-meter test stand's settings and its list of customers and their
// planters: the records, their defaults and limits, the two text sections
// "[Calvex Ultra Configuration]" and "[Calvex Ultra Customers]", and the
// upgrade after loading an older file. Pure functions over given records;
// the process-wide copies live in config_manager/test_stand_ops.h.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

#include "util/string_utils.h"

namespace veltrin::config {

inline constexpr std::size_t kTestStandNameLength = 30;
inline constexpr std::size_t kTestStandMemoLength = 30;
inline constexpr std::size_t kTestStandRowLength = 3;
inline constexpr std::size_t kTestStandMeterSettingLength = 10;
inline constexpr std::size_t kTestStandHeaderLength = 63;
inline constexpr int kTestStandHeaderLines = 6;
inline constexpr std::size_t kTestStandCustomerLimit = 5000;
inline constexpr int kTestStandMaxColumns = 50;

// The ranges the setters keep the numeric settings within.
struct TestStandRange {
  double minimum;
  double maximum;
};
inline constexpr TestStandRange kTestStandPopulationRange{1000.0, 1000000.0};  // seeds per acre
inline constexpr TestStandRange kTestStandRowSpacingRange{6.0, 240.0};         // inches
inline constexpr TestStandRange kTestStandCellsRange{3.0, 200.0};
inline constexpr TestStandRange kTestStandSeedsPerDropRange{1.0, 4.0};
inline constexpr TestStandRange kTestStandSeedsPerTestRange{100.0, 5000.0};
inline constexpr TestStandRange kTestStandGroundSpeedRange{0.5, 12.0};  // mph
inline constexpr TestStandRange kTestStandVacuumRange{1.0, 30.0};

inline constexpr float kTorqueOffsetBase = 0.0686F;
inline constexpr float kTorqueOffsetMaximum = 10.0F;

inline constexpr const char* kTestStandSection = "[Calvex Ultra Configuration]";
inline constexpr const char* kTestStandCustomersSection = "[Calvex Ultra Customers]";
inline constexpr const char* kTestStandLogPath = "./data/calvex_ultra_data.db";

template <std::size_t Length>
using FixedText = std::array<char, Length + 1>;

struct CalvexUltraSettings {
  uint32_t test_number = 1;
  uint32_t seeds_per_test = 1000;
  uint32_t meter_type = 0;  // 0 Finger, 1 Vacuum, 2 White
  uint32_t cells_per_revolution = 12;
  uint32_t seeds_per_drop = 1;
  float row_spacing = 30.0F;              // inches
  double population_set_point = 33000.0;  // seeds per acre
  uint8_t motor_control_mode = 0;
  uint8_t blower_control_mode = 0;
  uint8_t blower_manual_target = 25;  // percent
  uint8_t spacing_metric = 0;
  float ground_speed_target = 5.0F;  // mph
  float vacuum_target = 15.0F;       // inches of water
  float torque_scale = 96.201F;
  float torque_zero_offset = kTorqueOffsetBase;
  FixedText<kTestStandNameLength> customer_name{};  // set only in copies
  FixedText<kTestStandNameLength> planter_name{};   // set only in copies
  FixedText<kTestStandMemoLength> memo{};
  FixedText<kTestStandRowLength> row{};
  FixedText<kTestStandMeterSettingLength> brush_setting{};
  FixedText<kTestStandMeterSettingLength> singulator_setting{};
  FixedText<kTestStandMeterSettingLength> disk_setting{};
  FixedText<kTestStandMeterSettingLength> plate_setting{};
  std::array<FixedText<kTestStandHeaderLength>, kTestStandHeaderLines> header_information{};
  uint32_t kprism_select_tank = 0;
  uint8_t print_format = 0;    // 0 Full, 1 Summary
  uint8_t completion_duv = 0;  // 0 Finger Details, 1 Spacing Chart, 2 Live Seeds

  bool operator==(const CalvexUltraSettings&) const = default;
};

struct CalvexUltraCustomer {
  int32_t selected = 0;
  FixedText<kTestStandNameLength> customer_name{};
  FixedText<kTestStandNameLength> planter_name{};

  bool operator==(const CalvexUltraCustomer&) const = default;
};

using CalvexUltraCustomers = std::vector<CalvexUltraCustomer>;

// Replaces the field with text cut to the field's length on a UTF-8
// character boundary; the bytes after the terminator are zero, so equal
// texts give equal records.
template <std::size_t Size>
void assign_fixed_text(std::array<char, Size>* field, std::string_view text) {
  static_assert(Size > 0);
  field->fill('\0');
  std::copy_n(text.begin(), StringUtils::utf8CutLength(text, Size - 1), field->begin());
}

// The names of the setting values, in value order.
std::span<const char* const> test_stand_meter_types();
std::span<const char* const> test_stand_motor_control_modes();
std::span<const char* const> test_stand_blower_control_modes();
std::span<const char* const> test_stand_spacing_metrics();
std::span<const char* const> test_stand_print_formats();
std::span<const char* const> test_stand_completion_duvs();

// The torque adjustment shown to the operator for an offset, and back.
float torque_adjustment(const CalvexUltraSettings& settings);
float torque_offset_for_adjustment(const CalvexUltraSettings& settings, float adjustment);

// The cell count a meter type takes when the meter changes: a count the
// meter cannot have becomes its usual one (30 for Vacuum and White, 12 for
// Finger).
uint32_t cells_for_meter_type(uint32_t meter_type, uint32_t cells_per_revolution);

// Orders the list by customer name, then planter name (ASCII without case;
// equal entries keep their order); the first selected entry stays the
// current one and every later one loses its mark.
void sort_test_stand_customers(CalvexUltraCustomers* customers);

// The current customer's entry, or null.
const CalvexUltraCustomer* current_test_stand_customer(const CalvexUltraCustomers& customers);

// Reads one key=value line of the settings section; false for an unknown
// key. The first known key of a load (*section_seen false) first restores
// the defaults and sets *section_seen. Values outside their ranges and
// names of no entry leave the field unchanged; the torque value sets the
// offset for the adjustment it holds, or the base offset when it holds no
// adjustment within range.
bool read_test_stand_setting(CalvexUltraSettings* settings, std::string_view key, std::string_view value,
                             bool* section_seen);

// What one load has read of the customers section so far.
struct TestStandCustomerReadState {
  int header_columns = 0;
  bool keys_found = false;
  std::array<int, 3> columns{-1, -1, -1};  // selected, customer, planter
};

// Reads one line of the customers section. The first line of a load
// (*section_seen false) is the header naming the key of each tab-separated
// column (at most 50); naming a key empties the list. Each later line with
// as many columns as the header adds an entry while the list holds fewer
// than 5000, unless its customer is empty or none_text, or the same
// customer and planter came before. Only the first selected entry stays
// selected.
void read_test_stand_customer_line(CalvexUltraCustomers* customers, TestStandCustomerReadState* state,
                                   bool* section_seen, std::string_view line, const char* none_text);

// Writes both sections: 29 key=value lines, then the customers' header and
// one line per entry, each value followed by a tab.
void write_test_stand_sections(std::FILE* file, const CalvexUltraSettings& settings,
                               const CalvexUltraCustomers& customers);

// After loading a file of version major.minor: before 3.1 without the test
// log the test number starts again at 1; before 3.4 a Finger meter with 30
// cells takes 12; the list is always sorted again.
void upgrade_test_stand_settings(CalvexUltraSettings* settings, CalvexUltraCustomers* customers, int major, int minor,
                                 bool test_log_present);

}  // namespace veltrin::config
