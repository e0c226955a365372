// The operations that change the display settings outside the layouts:
// each checks its value, changes display_config under its mutex, releases
// it, then saves through a ConfigSaver scope (so several changes in one
// outer scope save once). Results: true after an accepted value and a
// completed or deferred save, false after a refusal or a failed save (the
// value then stays changed in memory). Any thread but the manager's.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "config/display/display_config.h"

namespace ThreadComm {

bool set_end_of_pass_summary_mode(int8_t mode);   // 0..2
bool set_row_failure_details_mode(int8_t mode);   // 0..2
bool set_acres_display_mode(int8_t mode);         // 0..3
bool set_down_force_display_mode(int8_t mode);    // 0..1
bool set_autoscroll_delay(int8_t seconds);        // 1..90
bool set_dashboard_autoscroll_mode(int8_t mode);  // 0..1
bool set_saved_system_mode(int8_t mode);          // 0..4
bool set_quad_map_zoom_level(int8_t level);       // 1..4
bool set_sidedress_lbp_display(int8_t mode);      // 0..2
bool set_kdose_multiple_products(int8_t on);      // 0..1
bool set_last_software_update_result(int8_t result);  // 0..2

// Each page flag becomes 1 for a non-zero byte; always saves.
bool set_autoscroll_pages(const std::array<uint8_t, kAutoscrollPageCount>& pages);
bool mark_warranty_shown();

// 0..1. A change also switches the unit system of the value limits and
// announces the selected field again before the save.
bool set_display_units(int8_t units);

// The next of 1, 2, 4, 8 (or 1, 3, 10, 30) above the current level, else
// 1; always saves.
bool cycle_population_chart_zoom();
bool cycle_kdose_meridox_chart_zoom();
// Back to 1; saves only when that changed it.
bool restore_kdose_meridox_chart_zoom();

// 1..20000; saves only with save_now.
bool set_population_adjustment(int32_t adjustment, bool save_now);

// 0..1; a refused value puts "Invalid planting LBP mode." into *error
// (may be null).
bool set_planting_lbp_display(int8_t mode, std::string* error);

// Non-zero is on. Saves and announces only when the value or the active
// communication changes: on publishes the configuration data and the
// display settings for the companion application.
bool set_companion_comm_enabled(int on);

// Non-zero is on; saves only when the flag changed.
bool set_capture_core_files(int on);
bool set_default_config_diag_tables(int on);
// Non-zero is on; always saves.
bool set_log_memory_stats(int on);
bool set_use_new_pivot_modeling(int on);
// Printable ASCII only, surrounding white space and quotes removed, at most
// kCultoraUsernameMaxLength bytes, as the configuration text reads it.
bool set_cultora_username(const std::string& username);
bool set_tank_swap_interval(uint16_t interval);

// 0..1; a refused value saves nothing. The polygon modes announce the
// selected field again after a successful save that changed them.
bool set_streaming_coverage_mode(int8_t mode);
bool set_rx_poly_processing_mode(int8_t mode);
bool set_boundary_poly_processing_mode(int8_t mode);

int8_t get_display_units();
int8_t get_population_chart_zoom_level();
int8_t get_kdose_meridox_chart_zoom_level();

}  // namespace ThreadComm
