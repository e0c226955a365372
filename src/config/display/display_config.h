// The display unit's own settings (dashboard, units, time zone, backlight,
// switches): the record, its defaults, and the process-wide current copy
// guarded by display_config_mutex. Text form: display_config_text.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

inline constexpr int kDashboardLayoutCount = 11;
inline constexpr int kDashboardSlotCount = 17;
inline constexpr int kAutoscrollPageCount = 12;
inline constexpr int kTimeZoneMaxLength = 99;
inline constexpr int kCultoraUsernameMaxLength = 500;
inline constexpr std::size_t kSoftwareUpdateKeyDigits = 64;
inline constexpr std::size_t kSoftwareUpdateServerMaxLength = 255;
// The cipher key of configuration packages (16 bytes as hexadecimal digits)
// and its IV (16 printable characters).
inline constexpr std::size_t kPackageKeyDigits = 32;
inline constexpr std::size_t kPackageIvLength = 16;
// The motor-drive access code: 1 to 9 decimal digits.
inline constexpr std::size_t kMotorDriveAccessCodeMaxDigits = 9;
inline constexpr std::size_t kSystemFileFolderMaxLength = 255;

// Layout indexes.
inline constexpr int kLayoutMediumMap = 8;
inline constexpr int kLayoutLargeMap = 9;
inline constexpr int kLayoutCalvexUltra = 10;

// Tile ids named by more than one rule.
inline constexpr uint8_t kTileBlank = 1;
inline constexpr uint8_t kTileVelocity = 48;
inline constexpr uint8_t kTileMap = 61;
inline constexpr uint8_t kTileDuvQuad = 62;
inline constexpr int kNamedTileCount = 84;  // ids 0..83 have names
inline constexpr int kTileIdCount = 86;     // ids 84 and 85 have none

using DashboardLayout = std::array<uint8_t, kDashboardSlotCount>;

struct DisplayConfig {
  DisplayConfig();

  int8_t end_of_pass_summary_mode;
  int8_t row_failure_details_mode;
  int8_t acres_display_mode;
  int8_t down_force_display_mode;
  int8_t autoscroll_delay;
  std::array<uint8_t, kAutoscrollPageCount> autoscroll_pages;
  int8_t dashboard_autoscroll_mode;
  uint8_t warranty_shown;
  int8_t saved_system_mode;
  int8_t display_units;
  int8_t streaming_coverage_mode;
  std::string time_zone;
  int8_t population_chart_zoom_level;
  int8_t quad_map_zoom_level;
  int8_t kdose_meridox_chart_zoom_level;
  int8_t backlight_mode;
  int8_t manual_backlight_intensity;
  int8_t automatic_backlight_adjustment;
  int8_t dashboard_layout;
  int32_t population_adjustment;
  int8_t sidedress_lbp_display;
  uint8_t companion_comm_enabled;
  std::array<DashboardLayout, kDashboardLayoutCount> dashboard_layouts;
  int8_t planting_lbp_display;
  uint8_t capture_core_files;
  uint8_t default_config_diag_tables;
  int8_t dashboard_layout_without_map;
  uint8_t log_memory_stats;
  uint8_t use_new_pivot_modeling;
  int8_t rx_poly_processing_mode;
  int8_t boundary_poly_processing_mode;
  uint8_t quad_non_map_button;
  std::string cultora_username;
  uint16_t tank_swap_interval;
  uint8_t kdose_multiple_products;
  int8_t last_software_update_result;     // 0 none, 1 succeeded, 2 failed
  std::string software_update_public_key;  // 64 hexadecimal digits, or empty
  // Base addresses of the download servers, empty when none is known.
  std::string software_update_server;
  std::string software_update_development_server;
  uint8_t software_update_use_development_server;
  std::string terravo_package_key;        // 32 hexadecimal digits, or empty; never logged
  std::string terravo_package_iv;         // 16 printable characters, or empty; never logged
  // The code that lets the motors drive on simulated GPS; compared, never logged.
  std::string motor_drive_access_code;
  // Where the system-file import of the service page puts the network
  // interfaces file and the monitor settings: folders below the working
  // folder, never absolute and without a ".." part.
  std::string network_interfaces_folder;
  std::string monitor_config_folder;

  // Every field but companion_comm_enabled and quad_non_map_button.
  bool equals(const DisplayConfig& other) const;
  bool differs(const DisplayConfig& other) const { return !equals(other); }
};

// The default tiles of every layout.
const std::array<DashboardLayout, kDashboardLayoutCount>& default_dashboard_layouts();

extern std::mutex display_config_mutex;
extern DisplayConfig display_config;                 // guarded by display_config_mutex
extern const DisplayConfig display_config_defaults;  // never changed

// Copies display_config into *destination. With changed: copies only when
// the destination differs (equals above) and sets *changed to whether it
// copied. Takes display_config_mutex.
void get_display_config(DisplayConfig* destination, bool* changed = nullptr);

// Copies display_config_defaults into *destination.
void restore_display_defaults(DisplayConfig* destination);

// display_units == 1, read under display_config_mutex.
bool display_units_metric();

// The text is a motor-drive access code: 1 to 9 decimal digits.
bool is_motor_drive_access_code(std::string_view text);

// The typed text opens what the configured code guards: both are access
// codes and the texts are equal ("09427" is not "9427").
bool access_code_matches(std::string_view typed, std::string_view configured);

// The text names a folder below the working folder: 1 to
// kSystemFileFolderMaxLength printable ASCII characters, not starting with
// "/", no part "..".
bool is_working_folder_path(std::string_view text);
