#include "config/display/display_config.h"

#include <algorithm>

namespace {

constexpr std::array<DashboardLayout, kDashboardLayoutCount> kDefaultLayouts = {{
    {2, 3, 4, 5, 1, 1, 6, 1, 12, 1, 8, 1, 11, 1, 48, 1, 1},           // 4x2x2
    {2, 3, 4, 5, 1, 1, 6, 1, 12, 1, 8, 10, 11, 20, 48, 1, 1},         // 4x2x4
    {2, 3, 4, 5, 1, 1, 6, 20, 12, 10, 8, 1, 11, 1, 48, 1, 1},         // 4x4x2
    {2, 3, 4, 5, 1, 1, 6, 20, 12, 10, 8, 11, 15, 14, 48, 1, 1},       // 4x4x4
    {2, 3, 28, 5, 4, 61, 6, 1, 12, 1, 8, 1, 11, 1, 48, 1, 1},         // 6x2x2
    {2, 3, 28, 5, 4, 61, 6, 1, 12, 1, 8, 10, 11, 20, 48, 1, 1},       // 6x2x4
    {2, 3, 28, 5, 4, 61, 6, 20, 12, 10, 8, 1, 11, 1, 48, 1, 1},       // 6x4x2
    {2, 3, 28, 5, 4, 61, 6, 20, 12, 10, 8, 11, 15, 14, 48, 1, 1},     // 6x4x4
    {61, 1, 1, 1, 1, 1, 2, 1, 3, 1, 5, 1, 1, 1, 48, 1, 1},            // MediumMap
    {61, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 48, 1, 1},            // LargeMap
    {50, 51, 52, 53, 1, 54, 55, 1, 56, 1, 57, 1, 11, 17, 58, 59, 1},  // CalvexUltra
}};

}  // namespace

DisplayConfig::DisplayConfig()
    : end_of_pass_summary_mode(1),
      row_failure_details_mode(0),
      acres_display_mode(0),
      down_force_display_mode(0),
      autoscroll_delay(5),
      autoscroll_pages{},
      dashboard_autoscroll_mode(1),
      warranty_shown(0),
      saved_system_mode(0),
      display_units(0),
      streaming_coverage_mode(0),
      time_zone("America/Chicago"),
      population_chart_zoom_level(1),
      quad_map_zoom_level(1),
      kdose_meridox_chart_zoom_level(1),
      backlight_mode(0),
      manual_backlight_intensity(100),
      automatic_backlight_adjustment(0),
      dashboard_layout(2),
      population_adjustment(500),
      sidedress_lbp_display(0),
      companion_comm_enabled(1),
      dashboard_layouts(kDefaultLayouts),
      planting_lbp_display(0),
      capture_core_files(0),
      default_config_diag_tables(0),
      dashboard_layout_without_map(2),
      log_memory_stats(0),
      use_new_pivot_modeling(1),
      rx_poly_processing_mode(0),
      boundary_poly_processing_mode(0),
      quad_non_map_button(5),
      tank_swap_interval(0),
      kdose_multiple_products(0),
      last_software_update_result(0),
      software_update_use_development_server(0),
      motor_drive_access_code("9427"),
      network_interfaces_folder("./etc/network"),
      monitor_config_folder("./etc/monitor2") {
  autoscroll_pages.fill(1);
}

bool DisplayConfig::equals(const DisplayConfig& other) const {
  return end_of_pass_summary_mode == other.end_of_pass_summary_mode &&
         row_failure_details_mode == other.row_failure_details_mode && acres_display_mode == other.acres_display_mode &&
         down_force_display_mode == other.down_force_display_mode && autoscroll_delay == other.autoscroll_delay &&
         autoscroll_pages == other.autoscroll_pages && dashboard_autoscroll_mode == other.dashboard_autoscroll_mode &&
         warranty_shown == other.warranty_shown && saved_system_mode == other.saved_system_mode &&
         display_units == other.display_units && streaming_coverage_mode == other.streaming_coverage_mode &&
         time_zone == other.time_zone && population_chart_zoom_level == other.population_chart_zoom_level &&
         quad_map_zoom_level == other.quad_map_zoom_level &&
         kdose_meridox_chart_zoom_level == other.kdose_meridox_chart_zoom_level &&
         backlight_mode == other.backlight_mode && manual_backlight_intensity == other.manual_backlight_intensity &&
         automatic_backlight_adjustment == other.automatic_backlight_adjustment &&
         dashboard_layout == other.dashboard_layout && population_adjustment == other.population_adjustment &&
         sidedress_lbp_display == other.sidedress_lbp_display && dashboard_layouts == other.dashboard_layouts &&
         planting_lbp_display == other.planting_lbp_display && capture_core_files == other.capture_core_files &&
         default_config_diag_tables == other.default_config_diag_tables &&
         dashboard_layout_without_map == other.dashboard_layout_without_map &&
         log_memory_stats == other.log_memory_stats && use_new_pivot_modeling == other.use_new_pivot_modeling &&
         rx_poly_processing_mode == other.rx_poly_processing_mode &&
         boundary_poly_processing_mode == other.boundary_poly_processing_mode &&
         cultora_username == other.cultora_username && tank_swap_interval == other.tank_swap_interval &&
         kdose_multiple_products == other.kdose_multiple_products &&
         last_software_update_result == other.last_software_update_result &&
         software_update_public_key == other.software_update_public_key &&
         software_update_server == other.software_update_server &&
         software_update_development_server == other.software_update_development_server &&
         software_update_use_development_server == other.software_update_use_development_server &&
         terravo_package_key == other.terravo_package_key && terravo_package_iv == other.terravo_package_iv &&
         motor_drive_access_code == other.motor_drive_access_code &&
         network_interfaces_folder == other.network_interfaces_folder &&
         monitor_config_folder == other.monitor_config_folder;
}

const std::array<DashboardLayout, kDashboardLayoutCount>& default_dashboard_layouts() { return kDefaultLayouts; }

std::mutex display_config_mutex;
DisplayConfig display_config;
const DisplayConfig display_config_defaults;

void get_display_config(DisplayConfig* destination, bool* changed) {
  std::lock_guard lock(display_config_mutex);
  if (changed == nullptr) {
    *destination = display_config;
    return;
  }
  *changed = !destination->equals(display_config);
  if (*changed) *destination = display_config;
}

void restore_display_defaults(DisplayConfig* destination) { *destination = display_config_defaults; }

bool display_units_metric() {
  std::lock_guard lock(display_config_mutex);
  return display_config.display_units == 1;
}

bool is_motor_drive_access_code(std::string_view text) {
  return !text.empty() && text.size() <= kMotorDriveAccessCodeMaxDigits &&
         text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool access_code_matches(std::string_view typed, std::string_view configured) {
  return is_motor_drive_access_code(typed) && is_motor_drive_access_code(configured) && typed == configured;
}

bool is_working_folder_path(std::string_view text) {
  if (text.empty() || text.size() > kSystemFileFolderMaxLength || text.front() == '/') return false;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; })) return false;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('/', start), text.size());
    if (text.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}
