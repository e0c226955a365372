// The process-wide test-stand settings and customer list under the
// test-stand mutex: the operator's setters (each saves through a
// ConfigSaver after releasing the mutex), the steppers a running test
// uses, the customer operations, the copies handed to other threads, and
// the two configuration-text sections. Results of setters and customer
// operations: 1 after a completed or deferred save, 0 after a refusal or a
// failed save (the change then stays in memory). Any thread but the
// manager's; error texts may be null.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "config/test_stand/test_stand_settings.h"

namespace ThreadComm {

// Refused silently above 10,000,000.
int32_t calvex_ultra_set_test_number(uint32_t test_number);
int32_t calvex_ultra_set_seeds_per_test(uint32_t seeds, std::string* error);
// A different meter brings the cell count in line with it.
int32_t calvex_ultra_set_meter_type(uint32_t meter_type, std::string* error);
int32_t calvex_ultra_set_cells_per_revolution(uint32_t cells, std::string* error);
int32_t calvex_ultra_set_seeds_per_drop(uint32_t seeds, std::string* error);
int32_t calvex_ultra_set_population_set_point(double population, std::string* error);
int32_t calvex_ultra_set_row_spacing(float spacing, std::string* error);
int32_t calvex_ultra_set_motor_control_mode(uint8_t mode, std::string* error);
int32_t calvex_ultra_set_blower_control_mode(uint8_t mode, std::string* error);
int32_t calvex_ultra_set_blower_manual_target(uint8_t percent, std::string* error);
int32_t calvex_ultra_set_ground_speed_target(float speed, std::string* error);
int32_t calvex_ultra_set_spacing_metric(uint8_t metric, std::string* error);
int32_t calvex_ultra_set_vacuum_target(float vacuum, std::string* error);
int32_t calvex_ultra_set_print_format(uint8_t format, std::string* error);
int32_t calvex_ultra_set_completion_duv(uint8_t page, std::string* error);
int32_t calvex_ultra_set_torque_adjustment(float adjustment, std::string* error);
int32_t calvex_ultra_set_kprism_select_tank(uint32_t tank, std::string* error);

// Printable ASCII within the field's length, not enclosed in double
// quotes; an empty text clears the field.
int32_t calvex_ultra_set_memo(const char* text, std::string* error);
int32_t calvex_ultra_set_row(const char* text, std::string* error);
int32_t calvex_ultra_set_brush_setting(const char* text, std::string* error);
int32_t calvex_ultra_set_singulator_setting(const char* text, std::string* error);
int32_t calvex_ultra_set_disk_setting(const char* text, std::string* error);
int32_t calvex_ultra_set_plate_setting(const char* text, std::string* error);
// Lines 0 to 5.
int32_t calvex_ultra_set_header_information(int line, const char* text, std::string* error);

// Steps of 0.1 (ground speed also kept at or below upper_limit) or of one
// percent, kept within the setting's range; save only a changed value and
// return the value now stored.
float calvex_ultra_step_ground_speed_target(int32_t steps, float upper_limit);
float calvex_ultra_step_vacuum_target(int32_t steps);
uint8_t calvex_ultra_step_blower_manual_target(int32_t change);

// The customer operations. Names are compared exactly; "None" is the
// translated text the operator picks for no customer or no planter.
int32_t calvex_ultra_add_customer(const char* customer, const char* planter);
// Null customer and planter: no current customer. Null planter: the
// customer's first entry.
int32_t calvex_ultra_select_customer(const char* customer, const char* planter, std::string* error);
// 1 without a save when the new name equals the current one.
int32_t calvex_ultra_rename_customer(const char* customer, const char* new_name, std::string* error);
int32_t calvex_ultra_rename_planter(const char* customer, const char* planter, const char* new_planter,
                                    std::string* error);
int32_t calvex_ultra_delete_customer(const char* customer);
// 1 without a save for an empty planter name.
int32_t calvex_ultra_delete_planter(const char* customer, const char* planter);
// A copy of the list, the caller's own.
veltrin::config::CalvexUltraCustomers calvex_ultra_customers();

// Copies the settings into *destination with the current customer's names
// (empty without one); sets *changed (may be null) when that changed
// *destination, and leaves it otherwise.
void calvex_ultra_settings(veltrin::config::CalvexUltraSettings* destination, bool* changed = nullptr);
void calvex_ultra_default_settings(veltrin::config::CalvexUltraSettings* destination);

// One key=value line of the settings section and one line of the customers
// section; *section_seen is the load's flag of the section. False for an
// unknown key.
bool calvex_ultra_read_setting(std::string_view key, std::string_view value, bool* section_seen);
void calvex_ultra_read_customer_line(std::string_view line, bool* section_seen);
void calvex_ultra_write_sections(std::FILE* file);
// The step after loading a file of version major.minor whose settings
// section was seen; checks for the test log at its fixed path.
void calvex_ultra_upgrade(int major, int minor);

}  // namespace ThreadComm
