#include "config_manager/test_stand_ops.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <type_traits>

#include "config/values/value_range_text.h"
#include "config_manager/config_saver.h"
#include "i18n/language.h"
#include "util/config_text_check.h"

namespace ThreadComm {

namespace {

using veltrin::config::assign_fixed_text;
using veltrin::config::CalvexUltraCustomer;
using veltrin::config::CalvexUltraCustomers;
using veltrin::config::CalvexUltraSettings;
using veltrin::config::FixedText;

std::mutex test_stand_mutex;
CalvexUltraSettings test_stand_settings;                          // guarded by test_stand_mutex
CalvexUltraCustomers test_stand_customers;                        // guarded by test_stand_mutex
veltrin::config::TestStandCustomerReadState customer_read_state;  // guarded by test_stand_mutex

// How a refused value is told: the label, and for a real range its
// decimals, metric factor and units (null: no unit named).
struct RangeMessage {
  const char* label;
  int decimals = 0;
  double factor = 1.0;
  const char* imperial_unit = nullptr;
  const char* metric_unit = nullptr;
  bool shows_range = true;
};

RangeMessage label_only(const char* label) { return {label, 0, 1.0, nullptr, nullptr, false}; }

int32_t save_result(ConfigSaver* saver) { return saver->save() ? 1 : 0; }

void refuse(const RangeMessage& message, double minimum, double maximum, std::string* error) {
  if (!message.shows_range) minimum = maximum = 0.0;
  value_range_error_text(error, message.decimals, minimum, message.label, maximum, message.factor,
                         message.imperial_unit, message.metric_unit);
}

// The common setter: a value within minimum..maximum is stored (also when
// unchanged) and saved; any other value, NaN included, is told.
template <auto Field, typename Value>
int32_t set_in_range(Value value, Value minimum, Value maximum, const RangeMessage& message, std::string* error) {
  ConfigSaver saver;
  bool accepted = false;
  {
    std::lock_guard lock(test_stand_mutex);
    accepted = value >= minimum && value <= maximum;
    if (accepted) test_stand_settings.*Field = value;
  }
  if (!accepted) {
    refuse(message, static_cast<double>(minimum), static_cast<double>(maximum), error);
    return 0;
  }
  return save_result(&saver);
}

// The text setters: a checked text (empty clears) is stored and saved.
template <std::size_t Length, typename Field>
int32_t set_text(Field field_of, const char* text, const char* label, std::string* error) {
  if (!is_checked_config_text(text, Length)) {
    refuse(label_only(label), 0, 0, error);
    return 0;
  }
  ConfigSaver saver;
  {
    std::lock_guard lock(test_stand_mutex);
    FixedText<Length>* field = field_of(test_stand_settings);
    assign_fixed_text(field, text);
  }
  return save_result(&saver);
}

// The steppers: the field takes next(old) and is saved only when that
// changed it; returns the value now stored.
template <auto Field, typename Next>
auto step_setting(Next next) {
  ConfigSaver saver;
  bool changed = false;
  std::remove_cvref_t<decltype(test_stand_settings.*Field)> value{};
  {
    std::lock_guard lock(test_stand_mutex);
    const auto old = test_stand_settings.*Field;
    value = next(old);
    changed = value != old;
    test_stand_settings.*Field = value;
  }
  if (changed) saver.save();
  return value;
}

bool is_none(const char* name, const char* none_text) { return std::strcmp(name, none_text) == 0; }

bool is_missing(const char* name) { return name == nullptr || *name == '\0'; }

bool names_equal(const FixedText<veltrin::config::kTestStandNameLength>& field, const char* name) {
  return name != nullptr && std::strcmp(field.data(), name) == 0;
}

// The entry of exactly this customer and planter, or end.
CalvexUltraCustomers::iterator find_entry(const char* customer, const char* planter) {
  return std::find_if(test_stand_customers.begin(), test_stand_customers.end(), [&](const CalvexUltraCustomer& entry) {
    return names_equal(entry.customer_name, customer) && names_equal(entry.planter_name, planter);
  });
}

void clear_current() {
  for (CalvexUltraCustomer& entry : test_stand_customers) entry.selected = 0;
}

void tell(std::string* error, const char* message) {
  if (error != nullptr) *error = translate(message);
}

}  // namespace

int32_t calvex_ultra_set_test_number(uint32_t test_number) {
  return set_in_range<&CalvexUltraSettings::test_number>(test_number, 0U, 10000000U, label_only("test number"),
                                                         nullptr);
}

int32_t calvex_ultra_set_seeds_per_test(uint32_t seeds, std::string* error) {
  return set_in_range<&CalvexUltraSettings::seeds_per_test>(seeds, 100U, 5000U, {"test length"}, error);
}

int32_t calvex_ultra_set_meter_type(uint32_t meter_type, std::string* error) {
  ConfigSaver saver;
  if (meter_type > 2) {
    refuse(label_only("meter type"), 0, 0, error);
    return 0;
  }
  {
    std::lock_guard lock(test_stand_mutex);
    if (test_stand_settings.meter_type != meter_type) {
      test_stand_settings.cells_per_revolution =
          veltrin::config::cells_for_meter_type(meter_type, test_stand_settings.cells_per_revolution);
    }
    test_stand_settings.meter_type = meter_type;
  }
  return save_result(&saver);
}

int32_t calvex_ultra_set_cells_per_revolution(uint32_t cells, std::string* error) {
  return set_in_range<&CalvexUltraSettings::cells_per_revolution>(cells, 3U, 200U, {"cells per revolution"}, error);
}

int32_t calvex_ultra_set_seeds_per_drop(uint32_t seeds, std::string* error) {
  return set_in_range<&CalvexUltraSettings::seeds_per_drop>(seeds, 1U, 4U, {"seeds per drop"}, error);
}

int32_t calvex_ultra_set_population_set_point(double population, std::string* error) {
  return set_in_range<&CalvexUltraSettings::population_set_point>(
      population, 1000.0, 1000000.0, {"population set point", 0, 2.471053816137119, "seeds/acre", "seeds/hectare"},
      error);
}

int32_t calvex_ultra_set_row_spacing(float spacing, std::string* error) {
  return set_in_range<&CalvexUltraSettings::row_spacing>(spacing, 6.0F, 240.0F, {"row spacing", 0, 2.54, "in", "cm"},
                                                         error);
}

int32_t calvex_ultra_set_motor_control_mode(uint8_t mode, std::string* error) {
  return set_in_range<&CalvexUltraSettings::motor_control_mode>(mode, uint8_t{0}, uint8_t{2},
                                                                label_only("motor control mode"), error);
}

int32_t calvex_ultra_set_blower_control_mode(uint8_t mode, std::string* error) {
  return set_in_range<&CalvexUltraSettings::blower_control_mode>(mode, uint8_t{0}, uint8_t{1},
                                                                 label_only("blower control mode"), error);
}

int32_t calvex_ultra_set_blower_manual_target(uint8_t percent, std::string* error) {
  return set_in_range<&CalvexUltraSettings::blower_manual_target>(percent, uint8_t{0}, uint8_t{100},
                                                                  {"blower motor speed", 0, 1.0, "%", "%"}, error);
}

int32_t calvex_ultra_set_ground_speed_target(float speed, std::string* error) {
  return set_in_range<&CalvexUltraSettings::ground_speed_target>(speed, 0.5F, 12.0F,
                                                                 {"target speed", 1, 1.609344, "mph", "km/h"}, error);
}

int32_t calvex_ultra_set_spacing_metric(uint8_t metric, std::string* error) {
  return set_in_range<&CalvexUltraSettings::spacing_metric>(metric, uint8_t{0}, uint8_t{2},
                                                            label_only("spacing parameter"), error);
}

int32_t calvex_ultra_set_vacuum_target(float vacuum, std::string* error) {
  bool pressure = false;
  {
    std::lock_guard lock(test_stand_mutex);
    pressure = test_stand_settings.meter_type == 2;
  }
  const RangeMessage message{pressure ? "target pressure" : "target vacuum", 1, 1.0, "in", "in"};
  return set_in_range<&CalvexUltraSettings::vacuum_target>(vacuum, 1.0F, 30.0F, message, error);
}

int32_t calvex_ultra_set_print_format(uint8_t format, std::string* error) {
  return set_in_range<&CalvexUltraSettings::print_format>(format, uint8_t{0}, uint8_t{1}, {"print format"}, error);
}

int32_t calvex_ultra_set_completion_duv(uint8_t page, std::string* error) {
  return set_in_range<&CalvexUltraSettings::completion_duv>(page, uint8_t{0}, uint8_t{2}, {"completion dmc"}, error);
}

int32_t calvex_ultra_set_torque_adjustment(float adjustment, std::string* error) {
  ConfigSaver saver;
  bool accepted = false;
  float scale = 0.0F;
  {
    std::lock_guard lock(test_stand_mutex);
    scale = test_stand_settings.torque_scale;
    const float offset = veltrin::config::torque_offset_for_adjustment(test_stand_settings, adjustment);
    accepted = offset >= 0.0F && offset <= veltrin::config::kTorqueOffsetMaximum;
    if (accepted) test_stand_settings.torque_zero_offset = offset;
  }
  if (!accepted) {
    refuse({"motor torque adjustment"}, static_cast<double>(scale) * -9.9314,
           static_cast<double>(scale) * static_cast<double>(veltrin::config::kTorqueOffsetBase), error);
    return 0;
  }
  return save_result(&saver);
}

int32_t calvex_ultra_set_kprism_select_tank(uint32_t tank, std::string* error) {
  if (tank > 1) {
    tell(error, "The specified kPrism Select tank is invalid.");
    return 0;
  }
  ConfigSaver saver;
  {
    std::lock_guard lock(test_stand_mutex);
    test_stand_settings.kprism_select_tank = tank;
  }
  return save_result(&saver);
}

int32_t calvex_ultra_set_memo(const char* text, std::string* error) {
  return set_text<veltrin::config::kTestStandMemoLength>([](CalvexUltraSettings& s) { return &s.memo; }, text,
                                                         "memo text", error);
}

int32_t calvex_ultra_set_row(const char* text, std::string* error) {
  return set_text<veltrin::config::kTestStandRowLength>([](CalvexUltraSettings& s) { return &s.row; }, text,
                                                        "planter row", error);
}

int32_t calvex_ultra_set_brush_setting(const char* text, std::string* error) {
  return set_text<veltrin::config::kTestStandMeterSettingLength>(
      [](CalvexUltraSettings& s) { return &s.brush_setting; }, text, "brush setting", error);
}

int32_t calvex_ultra_set_singulator_setting(const char* text, std::string* error) {
  return set_text<veltrin::config::kTestStandMeterSettingLength>(
      [](CalvexUltraSettings& s) { return &s.singulator_setting; }, text, "singulator setting", error);
}

int32_t calvex_ultra_set_disk_setting(const char* text, std::string* error) {
  return set_text<veltrin::config::kTestStandMeterSettingLength>([](CalvexUltraSettings& s) { return &s.disk_setting; },
                                                                 text, "disk setting", error);
}

int32_t calvex_ultra_set_plate_setting(const char* text, std::string* error) {
  return set_text<veltrin::config::kTestStandMeterSettingLength>(
      [](CalvexUltraSettings& s) { return &s.plate_setting; }, text, "plate setting", error);
}

int32_t calvex_ultra_set_header_information(int line, const char* text, std::string* error) {
  if (line < 0 || line >= veltrin::config::kTestStandHeaderLines) {
    refuse(label_only("header information"), 0, 0, error);
    return 0;
  }
  return set_text<veltrin::config::kTestStandHeaderLength>(
      [line](CalvexUltraSettings& s) { return &s.header_information[static_cast<std::size_t>(line)]; }, text,
      "header information", error);
}

float calvex_ultra_step_ground_speed_target(int32_t steps, float upper_limit) {
  return step_setting<&CalvexUltraSettings::ground_speed_target>([&](float old) {
    return std::min(std::clamp(old + static_cast<float>(steps) * 0.1F, 0.5F, 12.0F), upper_limit);
  });
}

float calvex_ultra_step_vacuum_target(int32_t steps) {
  return step_setting<&CalvexUltraSettings::vacuum_target>(
      [&](float old) { return std::clamp(old + static_cast<float>(steps) * 0.1F, 1.0F, 30.0F); });
}

uint8_t calvex_ultra_step_blower_manual_target(int32_t change) {
  return step_setting<&CalvexUltraSettings::blower_manual_target>(
      [&](uint8_t old) { return static_cast<uint8_t>(std::clamp<int64_t>(int64_t{old} + change, 0, 100)); });
}

int32_t calvex_ultra_add_customer(const char* customer, const char* planter) {
  const char* none_text = translate("None");
  if (is_missing(customer) || is_none(customer, none_text)) return 0;
  ConfigSaver saver;
  {
    std::lock_guard lock(test_stand_mutex);
    if (find_entry(customer, planter) != test_stand_customers.end()) return 0;
    if (!is_checked_config_text(customer, veltrin::config::kTestStandNameLength) ||
        !is_checked_config_text(planter, veltrin::config::kTestStandNameLength) ||
        test_stand_customers.size() >= veltrin::config::kTestStandCustomerLimit) {
      return 0;
    }
    clear_current();
    CalvexUltraCustomer entry;
    entry.selected = 1;
    assign_fixed_text(&entry.customer_name, customer);
    assign_fixed_text(&entry.planter_name, planter);
    test_stand_customers.push_back(entry);
    veltrin::config::sort_test_stand_customers(&test_stand_customers);
  }
  return save_result(&saver);
}

int32_t calvex_ultra_select_customer(const char* customer, const char* planter, std::string* error) {
  ConfigSaver saver;
  {
    std::lock_guard lock(test_stand_mutex);
    if (customer == nullptr && planter == nullptr) {
      clear_current();
    } else {
      auto target = planter != nullptr ? find_entry(customer, planter)
                                       : std::find_if(test_stand_customers.begin(), test_stand_customers.end(),
                                                      [&](const CalvexUltraCustomer& entry) {
                                                        return names_equal(entry.customer_name, customer);
                                                      });
      if (target == test_stand_customers.end()) {
        tell(error, "Error selecting the specified customer.");
        return 0;
      }
      clear_current();
      target->selected = 1;
    }
  }
  return save_result(&saver);
}

int32_t calvex_ultra_rename_customer(const char* customer, const char* new_name, std::string* error) {
  const char* none_text = translate("None");
  if (is_missing(customer)) {
    tell(error, "A customer must be selected.");
    return 0;
  }
  if (is_missing(new_name) || is_none(new_name, none_text)) {
    tell(error,
         "A new customer name must be specified.  To clear the customer name, select None from the list of options.");
    return 0;
  }
  if (std::strcmp(customer, new_name) == 0) return 1;
  if (!is_checked_config_text(new_name, veltrin::config::kTestStandNameLength)) {
    tell(error, "Error updating the customer name.");
    return 0;
  }
  ConfigSaver saver;
  {
    std::lock_guard lock(test_stand_mutex);
    for (CalvexUltraCustomer& entry : test_stand_customers) {
      if (names_equal(entry.customer_name, customer)) assign_fixed_text(&entry.customer_name, new_name);
    }
    veltrin::config::sort_test_stand_customers(&test_stand_customers);
  }
  return save_result(&saver);
}

int32_t calvex_ultra_rename_planter(const char* customer, const char* planter, const char* new_planter,
                                    std::string* error) {
  const char* none_text = translate("None");
  if (is_missing(customer)) {
    tell(error, "A customer must be selected.");
    return 0;
  }
  if (is_missing(new_planter) || is_none(new_planter, none_text)) {
    tell(error,
         "A new planter name must be specified.  To clear the planter name, select None from the list of options.");
    return 0;
  }
  if (planter == nullptr) planter = "";
  if (std::strcmp(planter, new_planter) == 0) return 1;
  ConfigSaver saver;
  {
    std::lock_guard lock(test_stand_mutex);
    if (find_entry(customer, new_planter) != test_stand_customers.end()) {
      tell(error, "The specified new planter name already exists for this customer.");
      return 0;
    }
    if (!is_checked_config_text(new_planter, veltrin::config::kTestStandNameLength)) {
      tell(error, "Error updating the planter name.");
      return 0;
    }
    const auto entry = find_entry(customer, planter);
    if (entry != test_stand_customers.end()) assign_fixed_text(&entry->planter_name, new_planter);
    veltrin::config::sort_test_stand_customers(&test_stand_customers);
  }
  return save_result(&saver);
}

int32_t calvex_ultra_delete_customer(const char* customer) {
  if (is_missing(customer)) return 0;
  ConfigSaver saver;
  {
    std::lock_guard lock(test_stand_mutex);
    const auto removed = std::erase_if(test_stand_customers, [&](const CalvexUltraCustomer& entry) {
      return names_equal(entry.customer_name, customer);
    });
    if (removed == 0) return 0;
  }
  return save_result(&saver);
}

int32_t calvex_ultra_delete_planter(const char* customer, const char* planter) {
  if (is_missing(customer) || planter == nullptr) return 0;
  if (*planter == '\0') return 1;
  ConfigSaver saver;
  {
    std::lock_guard lock(test_stand_mutex);
    const auto found = find_entry(customer, planter);
    if (found == test_stand_customers.end()) return 0;
    const auto planterless = find_entry(customer, "");
    if (planterless != test_stand_customers.end()) {
      if (found->selected == 1) planterless->selected = 1;
      test_stand_customers.erase(found);
    } else {
      assign_fixed_text(&found->planter_name, "");
    }
    veltrin::config::sort_test_stand_customers(&test_stand_customers);
  }
  return save_result(&saver);
}

CalvexUltraCustomers calvex_ultra_customers() {
  std::lock_guard lock(test_stand_mutex);
  return test_stand_customers;
}

void calvex_ultra_settings(CalvexUltraSettings* destination, bool* changed) {
  CalvexUltraSettings copy;
  {
    std::lock_guard lock(test_stand_mutex);
    copy = test_stand_settings;
    if (const CalvexUltraCustomer* current = veltrin::config::current_test_stand_customer(test_stand_customers)) {
      copy.customer_name = current->customer_name;
      copy.planter_name = current->planter_name;
    }
  }
  if (changed != nullptr && !(copy == *destination)) *changed = true;
  *destination = copy;
}

void calvex_ultra_default_settings(CalvexUltraSettings* destination) { *destination = CalvexUltraSettings{}; }

bool calvex_ultra_read_setting(std::string_view key, std::string_view value, bool* section_seen) {
  std::lock_guard lock(test_stand_mutex);
  return veltrin::config::read_test_stand_setting(&test_stand_settings, key, value, section_seen);
}

void calvex_ultra_read_customer_line(std::string_view line, bool* section_seen) {
  const char* none_text = translate("None");
  std::lock_guard lock(test_stand_mutex);
  veltrin::config::read_test_stand_customer_line(&test_stand_customers, &customer_read_state, section_seen, line,
                                                 none_text);
}

void calvex_ultra_write_sections(std::FILE* file) {
  std::lock_guard lock(test_stand_mutex);
  veltrin::config::write_test_stand_sections(file, test_stand_settings, test_stand_customers);
}

void calvex_ultra_upgrade(int major, int minor) {
  std::error_code error;
  const bool test_log_present = std::filesystem::exists(veltrin::config::kTestStandLogPath, error);
  std::lock_guard lock(test_stand_mutex);
  veltrin::config::upgrade_test_stand_settings(&test_stand_settings, &test_stand_customers, major, minor,
                                               test_log_present);
}

}  // namespace ThreadComm
