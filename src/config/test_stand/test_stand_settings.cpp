#include "config/test_stand/test_stand_settings.h"

#include <algorithm>
#include <string>

#include "config/text/column_tables/column_map.h"
#include "config/text/values/number_parse.h"
#include "config/values/value_utils.h"
#include "config/upgrade/version_order.h"
#include "util/config_text_check.h"

namespace veltrin::config {

namespace {

constexpr std::array<const char*, 3> kMeterTypes = {"Finger", "Vacuum", "White"};
constexpr std::array<const char*, 3> kMotorControlModes = {"Continuous Run", "Meter Auto Off",
                                                           "Meter and Blower Auto Off"};
constexpr std::array<const char*, 2> kBlowerControlModes = {"Automatic", "Manual"};
constexpr std::array<const char*, 3> kSpacingMetrics = {"Seed Release Index", "Coeff. of Precision", "Good Spacing"};
constexpr std::array<const char*, 2> kPrintFormats = {"Full", "Summary"};
constexpr std::array<const char*, 3> kCompletionDuvs = {"Finger Details", "Spacing Chart", "Live Seeds"};

constexpr std::array<uint32_t, 8> kVacuumCells = {24, 27, 30, 45, 48, 60, 80, 108};
constexpr std::array<uint32_t, 2> kFingerCells = {6, 12};

// The name lengths a value's name is cut to before it is compared.
constexpr std::size_t kMeterTypeNameLength = 12;
constexpr std::size_t kMotorModeNameLength = 26;
constexpr std::size_t kModeNameLength = 20;

constexpr std::array<const char*, 3> kCustomerKeys = {"calvex_ultra_customer_selected", "calvex_ultra_customer_name",
                                                      "calvex_ultra_planter_name"};

using Settings = CalvexUltraSettings;

struct SettingKey {
  const char* key;
  void (*read)(Settings* settings, std::string_view value);
  void (*write)(std::FILE* file, const Settings& settings);
};

template <typename Value>
void read_integer(Value* target, std::string_view value, int64_t minimum, int64_t maximum) {
  bool ok = false;
  const int64_t number = parse_int(value, &ok);
  if (ok && number >= minimum && number <= maximum) *target = static_cast<Value>(number);
}

// Index of the name the value's first printable characters equal, or -1.
int name_index(std::string_view value, std::size_t length, std::span<const char* const> names) {
  const std::string name = copy_printable_unquoted(value, length);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (name == names[i]) return static_cast<int>(i);
  }
  return -1;
}

template <typename Value>
void read_name(Value* target, std::string_view value, std::size_t length, std::span<const char* const> names) {
  const int index = name_index(value, length, names);
  if (index >= 0) *target = static_cast<Value>(index);
}

// A name, else an integer naming a row.
void read_name_or_index(uint8_t* target, std::string_view value, std::span<const char* const> names) {
  const int index = name_index(value, kModeNameLength, names);
  if (index >= 0) {
    *target = static_cast<uint8_t>(index);
    return;
  }
  read_integer(target, value, 0, static_cast<int64_t>(names.size()) - 1);
}

template <std::size_t Size>
void read_text(std::array<char, Size>* field, std::string_view value) {
  assign_fixed_text(field, copy_printable_unquoted(value, Size - 1));
}

void write_name(std::FILE* file, std::size_t index, std::span<const char* const> names) {
  if (index < names.size()) std::fputs(names[index], file);
}

void write_unsigned(std::FILE* file, uint32_t value) { std::fprintf(file, "%d", static_cast<int>(value)); }

void read_torque(Settings* settings, std::string_view value) {
  const float scale = settings->torque_scale;
  float adjustment = 0.0F;
  const bool in_range = parse_float_in_range(&adjustment, value, static_cast<double>(scale) * -9.9314,
                                             static_cast<double>(scale) * static_cast<double>(kTorqueOffsetBase));
  settings->torque_zero_offset = in_range ? torque_offset_for_adjustment(*settings, adjustment) : kTorqueOffsetBase;
}

template <int Line>
SettingKey header_key(const char* key) {
  return {key, [](Settings* s, std::string_view v) { read_text(&s->header_information[Line], v); },
          [](std::FILE* f, const Settings& s) { print_fixed_text(f, s.header_information[Line]); }};
}

const std::array<SettingKey, 29>& setting_keys() {
  static const std::array<SettingKey, 29> keys = {{
      {"calvex_ultra_test_number",
       [](Settings* s, std::string_view v) { read_integer(&s->test_number, v, 0, 10000000); },
       [](std::FILE* f, const Settings& s) { write_unsigned(f, s.test_number); }},
      {"calvex_ultra_seeds_per_test",
       [](Settings* s, std::string_view v) { read_integer(&s->seeds_per_test, v, 100, 5000); },
       [](std::FILE* f, const Settings& s) { write_unsigned(f, s.seeds_per_test); }},
      {"calvex_ultra_meter_type",
       [](Settings* s, std::string_view v) { read_name(&s->meter_type, v, kMeterTypeNameLength, kMeterTypes); },
       [](std::FILE* f, const Settings& s) { write_name(f, s.meter_type, kMeterTypes); }},
      {"calvex_ultra_cells_per_revolution",
       [](Settings* s, std::string_view v) { read_integer(&s->cells_per_revolution, v, 3, 200); },
       [](std::FILE* f, const Settings& s) { write_unsigned(f, s.cells_per_revolution); }},
      {"calvex_ultra_seeds_per_drop",
       [](Settings* s, std::string_view v) { read_integer(&s->seeds_per_drop, v, 1, 4); },
       [](std::FILE* f, const Settings& s) { write_unsigned(f, s.seeds_per_drop); }},
      {"calvex_ultra_population_set_point",
       [](Settings* s, std::string_view v) { parse_double_in_range(&s->population_set_point, v, 1000, 1000000); },
       [](std::FILE* f, const Settings& s) { print_double(f, 6, s.population_set_point); }},
      {"calvex_ultra_row_spacing",
       [](Settings* s, std::string_view v) { parse_float_in_range(&s->row_spacing, v, 6, 240); },
       [](std::FILE* f, const Settings& s) { print_float(f, 6, s.row_spacing); }},
      {"calvex_ultra_motor_control_mode",
       [](Settings* s, std::string_view v) {
         read_name(&s->motor_control_mode, v, kMotorModeNameLength, kMotorControlModes);
       },
       [](std::FILE* f, const Settings& s) { write_name(f, s.motor_control_mode, kMotorControlModes); }},
      {"calvex_ultra_blower_control_mode",
       [](Settings* s, std::string_view v) {
         read_name(&s->blower_control_mode, v, kModeNameLength, kBlowerControlModes);
       },
       [](std::FILE* f, const Settings& s) { write_name(f, s.blower_control_mode, kBlowerControlModes); }},
      {"calvex_ultra_blower_manual_target",
       [](Settings* s, std::string_view v) { read_integer(&s->blower_manual_target, v, 0, 100); },
       [](std::FILE* f, const Settings& s) { std::fprintf(f, "%d", s.blower_manual_target); }},
      {"calvex_ultra_ground_speed_target",
       [](Settings* s, std::string_view v) { parse_float_in_range(&s->ground_speed_target, v, 0.5, 12); },
       [](std::FILE* f, const Settings& s) { print_float(f, 6, s.ground_speed_target); }},
      {"calvex_ultra_vacuum_target",
       [](Settings* s, std::string_view v) { parse_float_in_range(&s->vacuum_target, v, 1, 30); },
       [](std::FILE* f, const Settings& s) { print_float(f, 6, s.vacuum_target); }},
      {"calvex_ultra_spacing_metric",
       [](Settings* s, std::string_view v) { read_name(&s->spacing_metric, v, kModeNameLength, kSpacingMetrics); },
       [](std::FILE* f, const Settings& s) { write_name(f, s.spacing_metric, kSpacingMetrics); }},
      {"calvex_ultra_memo", [](Settings* s, std::string_view v) { read_text(&s->memo, v); },
       [](std::FILE* f, const Settings& s) { print_fixed_text(f, s.memo); }},
      {"calvex_ultra_row", [](Settings* s, std::string_view v) { read_text(&s->row, v); },
       [](std::FILE* f, const Settings& s) { print_fixed_text(f, s.row); }},
      {"calvex_ultra_brush_setting", [](Settings* s, std::string_view v) { read_text(&s->brush_setting, v); },
       [](std::FILE* f, const Settings& s) { print_fixed_text(f, s.brush_setting); }},
      {"calvex_ultra_singulator_setting", [](Settings* s, std::string_view v) { read_text(&s->singulator_setting, v); },
       [](std::FILE* f, const Settings& s) { print_fixed_text(f, s.singulator_setting); }},
      {"calvex_ultra_disk_setting", [](Settings* s, std::string_view v) { read_text(&s->disk_setting, v); },
       [](std::FILE* f, const Settings& s) { print_fixed_text(f, s.disk_setting); }},
      {"calvex_ultra_plate_setting", [](Settings* s, std::string_view v) { read_text(&s->plate_setting, v); },
       [](std::FILE* f, const Settings& s) { print_fixed_text(f, s.plate_setting); }},
      header_key<0>("calvex_ultra_header_information_1"),
      header_key<1>("calvex_ultra_header_information_2"),
      header_key<2>("calvex_ultra_header_information_3"),
      header_key<3>("calvex_ultra_header_information_4"),
      header_key<4>("calvex_ultra_header_information_5"),
      header_key<5>("calvex_ultra_header_information_6"),
      {"calvex_ultra_print_format",
       [](Settings* s, std::string_view v) { read_name_or_index(&s->print_format, v, kPrintFormats); },
       [](std::FILE* f, const Settings& s) { write_name(f, s.print_format, kPrintFormats); }},
      {"calvex_ultra_completion_duv",
       [](Settings* s, std::string_view v) { read_name_or_index(&s->completion_duv, v, kCompletionDuvs); },
       [](std::FILE* f, const Settings& s) { write_name(f, s.completion_duv, kCompletionDuvs); }},
      {"calvex_ultra_torque_zero_offset", read_torque,
       [](std::FILE* f, const Settings& s) { print_float(f, 6, torque_adjustment(s)); }},
      {"calvex_ultra_kprism_select_tank",
       [](Settings* s, std::string_view v) { read_integer(&s->kprism_select_tank, v, 0, 1); },
       [](std::FILE* f, const Settings& s) { write_unsigned(f, s.kprism_select_tank); }},
  }};
  return keys;
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Negative, zero or positive as a is before, equal to or after b, ASCII
// letters compared without case.
int compare_without_case(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const auto ca = static_cast<unsigned char>(ascii_lower(*a));
    const auto cb = static_cast<unsigned char>(ascii_lower(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
}

bool customer_before(const CalvexUltraCustomer& a, const CalvexUltraCustomer& b) {
  const int by_customer = compare_without_case(a.customer_name.data(), b.customer_name.data());
  if (by_customer != 0) return by_customer < 0;
  return compare_without_case(a.planter_name.data(), b.planter_name.data()) < 0;
}

// The line's cells, at most kTestStandMaxColumns of them; text beyond the
// last of them is dropped.
std::vector<std::string_view> customer_columns(std::string_view line) {
  std::vector<std::string_view> columns = split_cells(line);
  if (columns.size() > static_cast<std::size_t>(kTestStandMaxColumns)) columns.resize(kTestStandMaxColumns);
  return columns;
}

// The first printable characters of a name column, one pair of enclosing
// quotes dropped, blanks trimmed at both ends.
std::string customer_column_name(std::string_view column) {
  std::string name = copy_printable_unquoted(column, kTestStandNameLength);
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool has_entry(const CalvexUltraCustomers& customers, const CalvexUltraCustomer& entry) {
  return std::any_of(customers.begin(), customers.end(), [&](const CalvexUltraCustomer& other) {
    return other.customer_name == entry.customer_name && other.planter_name == entry.planter_name;
  });
}

void read_customer_header(CalvexUltraCustomers* customers, TestStandCustomerReadState* state,
                          const std::vector<std::string_view>& columns) {
  for (std::size_t column = 0; column < columns.size(); ++column) {
    for (std::size_t key = 0; key < kCustomerKeys.size(); ++key) {
      if (columns[column] != kCustomerKeys[key]) continue;
      state->columns[key] = static_cast<int>(column);
      state->keys_found = true;
    }
  }
  state->header_columns = static_cast<int>(columns.size());
  if (state->keys_found) customers->clear();
}

}  // namespace

std::span<const char* const> test_stand_meter_types() { return kMeterTypes; }
std::span<const char* const> test_stand_motor_control_modes() { return kMotorControlModes; }
std::span<const char* const> test_stand_blower_control_modes() { return kBlowerControlModes; }
std::span<const char* const> test_stand_spacing_metrics() { return kSpacingMetrics; }
std::span<const char* const> test_stand_print_formats() { return kPrintFormats; }
std::span<const char* const> test_stand_completion_duvs() { return kCompletionDuvs; }

float torque_adjustment(const CalvexUltraSettings& settings) {
  return (kTorqueOffsetBase - settings.torque_zero_offset) * settings.torque_scale;
}

float torque_offset_for_adjustment(const CalvexUltraSettings& settings, float adjustment) {
  return kTorqueOffsetBase - adjustment / settings.torque_scale;
}

uint32_t cells_for_meter_type(uint32_t meter_type, uint32_t cells_per_revolution) {
  if (meter_type == 0) {
    return std::find(kFingerCells.begin(), kFingerCells.end(), cells_per_revolution) != kFingerCells.end()
               ? cells_per_revolution
               : 12;
  }
  return std::find(kVacuumCells.begin(), kVacuumCells.end(), cells_per_revolution) != kVacuumCells.end()
             ? cells_per_revolution
             : 30;
}

void sort_test_stand_customers(CalvexUltraCustomers* customers) {
  std::stable_sort(customers->begin(), customers->end(), customer_before);
  bool current_found = false;
  for (CalvexUltraCustomer& entry : *customers) {
    if (entry.selected != 1) continue;
    if (current_found) entry.selected = 0;
    current_found = true;
  }
}

const CalvexUltraCustomer* current_test_stand_customer(const CalvexUltraCustomers& customers) {
  for (const CalvexUltraCustomer& entry : customers) {
    if (entry.selected == 1) return &entry;
  }
  return nullptr;
}

bool read_test_stand_setting(CalvexUltraSettings* settings, std::string_view key, std::string_view value,
                             bool* section_seen) {
  for (const SettingKey& setting : setting_keys()) {
    if (key != setting.key) continue;
    if (!*section_seen) {
      *settings = CalvexUltraSettings{};
      *section_seen = true;
    }
    setting.read(settings, value);
    return true;
  }
  return false;
}

void read_test_stand_customer_line(CalvexUltraCustomers* customers, TestStandCustomerReadState* state,
                                   bool* section_seen, std::string_view line, const char* none_text) {
  const std::vector<std::string_view> columns = customer_columns(line);
  if (!*section_seen) {
    *state = TestStandCustomerReadState{};
    *section_seen = true;
    read_customer_header(customers, state, columns);
    return;
  }
  if (!state->keys_found || static_cast<int>(columns.size()) != state->header_columns ||
      customers->size() >= kTestStandCustomerLimit) {
    return;
  }
  CalvexUltraCustomer entry;
  if (state->columns[0] >= 0) entry.selected = columns[state->columns[0]] == "Yes" ? 1 : 0;
  if (state->columns[1] >= 0) assign_fixed_text(&entry.customer_name, customer_column_name(columns[state->columns[1]]));
  if (state->columns[2] >= 0) assign_fixed_text(&entry.planter_name, customer_column_name(columns[state->columns[2]]));
  const std::string_view customer(entry.customer_name.data());
  if (customer.empty() || (none_text != nullptr && customer == none_text) || has_entry(*customers, entry)) return;
  if (entry.selected == 1 && current_test_stand_customer(*customers) != nullptr) entry.selected = 0;
  customers->push_back(entry);
}

void write_test_stand_sections(std::FILE* file, const CalvexUltraSettings& settings,
                               const CalvexUltraCustomers& customers) {
  std::fprintf(file, "%s\n", kTestStandSection);
  for (const SettingKey& setting : setting_keys()) {
    std::fprintf(file, "%s=", setting.key);
    setting.write(file, settings);
    std::fputc('\n', file);
  }
  std::fprintf(file, "%s\n", kTestStandCustomersSection);
  for (const char* key : kCustomerKeys) std::fprintf(file, "%s\t", key);
  std::fputc('\n', file);
  for (const CalvexUltraCustomer& entry : customers) {
    std::fprintf(file, "%s\t", print_yes_no(entry.selected == 1 ? 1 : 0));
    print_fixed_text(file, entry.customer_name);
    std::fputc('\t', file);
    print_fixed_text(file, entry.planter_name);
    std::fputs("\t\n", file);
  }
}

void upgrade_test_stand_settings(CalvexUltraSettings* settings, CalvexUltraCustomers* customers, int major, int minor,
                                 bool test_log_present) {
  if (version_below(major, minor, 0, 3, 1, 0) && !test_log_present) settings->test_number = 1;
  if (version_below(major, minor, 0, 3, 4, 0) && settings->meter_type == 0 && settings->cells_per_revolution == 30) {
    settings->cells_per_revolution = 12;
  }
  sort_test_stand_customers(customers);
}

}  // namespace veltrin::config
