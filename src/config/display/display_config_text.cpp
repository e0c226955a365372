#include "config/display/display_config_text.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "config/display/display_config.h"
#include "config/display/display_value_names.h"
#include "config/limits/value_limits.h"
#include "config/text/values/number_parse.h"
#include "config/text/values/string_parse.h"
#include "util/config_text_check.h"
#include "util/string_utils.h"

namespace {

using veltrin::config::parse_int;
using veltrin::config::parse_string;
using veltrin::config::parse_yes;
using veltrin::config::print_yes_no;

constexpr std::size_t kAutoscrollPagesTextLength = 180;
constexpr std::size_t kCultoraUsernameLength = kCultoraUsernameMaxLength;
constexpr int kPopulationAdjustmentMin = 1;
constexpr int kPopulationAdjustmentMax = 20000;
constexpr int64_t kTankSwapIntervalMax = 65535;
constexpr std::string_view kDisplayUnitsKey = "display_units";

// The items of text between separators, at most max_items; the last item
// keeps any further separators. An empty text has no items.
std::vector<std::string_view> split_items(std::string_view text, char separator, std::size_t max_items) {
  std::vector<std::string_view> items;
  if (text.empty()) return items;
  while (items.size() + 1 < max_items) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) break;
    items.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  items.push_back(text);
  return items;
}

std::string trimmed(std::string_view item) { return StringUtils::trim(std::string(item)); }

// ---- name-valued settings

template <auto Field, std::size_t kCut, const auto& kNames>
bool parse_name(DisplayConfig& config, std::string_view value) {
  const int index = display_name_index(kNames, copy_printable_unquoted(value, kCut));
  if (index < 0) return false;
  config.*Field = static_cast<int8_t>(index);
  return true;
}

template <auto Field, const auto& kNames>
void print_name(std::FILE* file, const DisplayConfig& config) {
  if (const char* name = display_name_at(kNames, config.*Field)) std::fputs(name, file);
}

// ---- numbers and flags

template <auto Field, int kMin, int kMax>
bool parse_int8_field(DisplayConfig& config, std::string_view value) {
  return parse_int8_in_range(&(config.*Field), value, kMin, kMax);
}

template <auto Field>
void print_int(std::FILE* file, const DisplayConfig& config) {
  std::fprintf(file, "%d", static_cast<int>(config.*Field));
}

template <auto Field>
bool parse_flag(DisplayConfig& config, std::string_view value) {
  parse_yes(&(config.*Field), value);
  return true;
}

template <auto Field>
void print_flag(std::FILE* file, const DisplayConfig& config) {
  std::fputs(print_yes_no(config.*Field), file);
}

template <auto Field>
void print_text(std::FILE* file, const DisplayConfig& config) {
  std::fputs((config.*Field).c_str(), file);
}

bool parse_population_adjustment(DisplayConfig& config, std::string_view value) {
  return parse_int_in_range(&config.population_adjustment, value, kPopulationAdjustmentMin, kPopulationAdjustmentMax);
}

bool parse_tank_swap_interval(DisplayConfig& config, std::string_view value) {
  bool ok = false;
  const int64_t parsed = parse_int(value, &ok);
  if (!ok || parsed < 0 || parsed > kTankSwapIntervalMax) return false;
  config.tank_swap_interval = static_cast<uint16_t>(parsed);
  return true;
}

void print_tank_swap_interval(std::FILE* file, const DisplayConfig& config) {
  std::fprintf(file, "%u", static_cast<unsigned>(config.tank_swap_interval));
}

// ---- texts

bool parse_time_zone(DisplayConfig& config, std::string_view value) {
  config.time_zone = copy_printable_unquoted(value, kTimeZoneMaxLength);
  return true;
}

void print_time_zone(std::FILE* file, const DisplayConfig& config) { std::fputs(config.time_zone.c_str(), file); }

bool parse_cultora_username(DisplayConfig& config, std::string_view value) {
  return parse_string(&config.cultora_username, value, kCultoraUsernameLength);
}

void print_cultora_username(std::FILE* file, const DisplayConfig& config) {
  std::fputs(config.cultora_username.c_str(), file);
}

// Empty, or exactly digits hexadecimal digits; *target keeps its value otherwise.
bool parse_hex_key(std::string* target, std::string_view value, std::size_t digits) {
  const std::string key = trimmed(value);
  if (!key.empty() && (key.size() != digits || key.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)) {
    return false;
  }
  *target = key;
  return true;
}

// Empty, or exactly the digits of an Ed25519 public key.
bool parse_software_update_public_key(DisplayConfig& config, std::string_view value) {
  return parse_hex_key(&config.software_update_public_key, value, kSoftwareUpdateKeyDigits);
}

void print_software_update_public_key(std::FILE* file, const DisplayConfig& config) {
  std::fputs(config.software_update_public_key.c_str(), file);
}

template <std::string DisplayConfig::*Field>
bool parse_server_address(DisplayConfig& config, std::string_view value) {
  return parse_string(&(config.*Field), value, kSoftwareUpdateServerMaxLength);
}

// Empty, or exactly the digits of a configuration package's cipher key.
bool parse_terravo_package_key(DisplayConfig& config, std::string_view value) {
  return parse_hex_key(&config.terravo_package_key, value, kPackageKeyDigits);
}

// Empty, or exactly 16 printable characters.
bool parse_terravo_package_iv(DisplayConfig& config, std::string_view value) {
  const std::string iv = trimmed(value);
  if (!iv.empty() && (iv.size() != kPackageIvLength ||
                      !std::all_of(iv.begin(), iv.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }))) {
    return false;
  }
  config.terravo_package_iv = iv;
  return true;
}

// 1 to 9 decimal digits; *target keeps its value otherwise.
bool parse_motor_drive_access_code(DisplayConfig& config, std::string_view value) {
  const std::string code = trimmed(value);
  if (!is_motor_drive_access_code(code)) return false;
  config.motor_drive_access_code = code;
  return true;
}

// A folder below the working folder; *target keeps its value otherwise.
template <std::string DisplayConfig::*Field>
bool parse_working_folder(DisplayConfig& config, std::string_view value) {
  std::string folder;
  if (!parse_string(&folder, value, kSystemFileFolderMaxLength + 1) || !is_working_folder_path(folder)) return false;
  config.*Field = folder;
  return true;
}

// ---- settings with rules of their own

bool parse_show_row_details(DisplayConfig& config, std::string_view value) {
  config.row_failure_details_mode = value == "Yes" ? 0 : 2;
  return true;
}

bool parse_planting_lbp_display(DisplayConfig& config, std::string_view value) {
  const int index = display_name_index(kPlantingLbpDisplayNames, value);
  if (index < 0) return false;
  config.planting_lbp_display = static_cast<int8_t>(index);
  return true;
}

bool parse_dashboard_layout(DisplayConfig& config, std::string_view value) {
  const bool taken = parse_name<&DisplayConfig::dashboard_layout, 20, kDashboardLayoutNames>(config, value);
  if (config.dashboard_layout != kLayoutMediumMap) config.dashboard_layout_without_map = config.dashboard_layout;
  return taken;
}

bool parse_quad_non_map_button(DisplayConfig& config, std::string_view value) {
  const int tile = tile_id_by_name(value);
  if (tile < 0) return false;
  config.quad_non_map_button = static_cast<uint8_t>(tile);
  return true;
}

void print_quad_non_map_button(std::FILE* file, const DisplayConfig& config) {
  if (const char* name = tile_name(config.quad_non_map_button)) std::fputs(name, file);
}

bool parse_autoscroll_pages(DisplayConfig& config, std::string_view value) {
  const std::string text = copy_printable_unquoted(value, kAutoscrollPagesTextLength);
  config.autoscroll_pages.fill(0);
  for (std::string_view item : split_items(text, ',', kAutoscrollPageCount)) {
    const std::string name = trimmed(item);
    const int page = name == kRideQualityPageName ? kRideQualityPage : display_name_index(kAutoscrollPageNames, name);
    if (page >= 0) config.autoscroll_pages[static_cast<std::size_t>(page)] = 1;
  }
  return true;
}

void print_autoscroll_pages(std::FILE* file, const DisplayConfig& config) {
  const char* separator = "";
  for (int page = 0; page < kAutoscrollPageCount; ++page) {
    if (config.autoscroll_pages[static_cast<std::size_t>(page)] == 0) continue;
    std::fprintf(file, "%s%s", separator, kAutoscrollPageNames[page]);
    separator = ", ";
  }
}

// A list of exactly one item fewer than the slots skips slot 4, which
// keeps its tile.
constexpr std::size_t kListSkippingSlot4 = kDashboardSlotCount - 1;
constexpr std::size_t kSkippedSlot = 4;

template <int kLayout>
bool parse_tile_list(DisplayConfig& config, std::string_view value) {
  DashboardLayout& tiles = config.dashboard_layouts[kLayout];
  const std::vector<std::string_view> items = split_items(value, ',', kDashboardSlotCount);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::size_t slot = items.size() == kListSkippingSlot4 && i >= kSkippedSlot ? i + 1 : i;
    const int tile = tile_id_by_name(trimmed(items[i]));
    tiles[slot] = tile >= 0 ? static_cast<uint8_t>(tile) : kTileBlank;
  }
  if (kLayout == 0 && tiles[3] != kTileMap) config.quad_non_map_button = tiles[3];
  return true;
}

template <int kLayout>
void print_tile_list(std::FILE* file, const DisplayConfig& config) {
  const DashboardLayout& tiles = config.dashboard_layouts[kLayout];
  for (std::size_t slot = 0; slot < tiles.size(); ++slot) {
    const char* name = tile_name(tiles[slot]);
    std::fprintf(file, "%s%s", slot == 0 ? "" : ", ", name != nullptr ? name : tile_name(kTileBlank));
  }
}

using DC = DisplayConfig;

template <auto Field>
void keep_value(DisplayConfig& to, const DisplayConfig& from) {
  to.*Field = from.*Field;
}

constexpr DisplayConfigKey kDisplayConfigKeys[] = {
    {"end_of_pass_summary_mode", true, true, nullptr,
     parse_name<&DC::end_of_pass_summary_mode, 15, kEndOfPassSummaryNames>,
     print_name<&DC::end_of_pass_summary_mode, kEndOfPassSummaryNames>},
    {"row_failure_details_mode", true, true, nullptr,
     parse_name<&DC::row_failure_details_mode, 20, kRowFailureDetailsNames>,
     print_name<&DC::row_failure_details_mode, kRowFailureDetailsNames>},
    {"show_row_details_on_failure", false, false, nullptr, parse_show_row_details, nullptr},
    {"acres_display_mode", true, true, nullptr, parse_name<&DC::acres_display_mode, 15, kAcresDisplayNames>,
     print_name<&DC::acres_display_mode, kAcresDisplayNames>},
    {"down_force_display_mode", true, true, nullptr,
     parse_name<&DC::down_force_display_mode, 15, kDownForceDisplayNames>,
     print_name<&DC::down_force_display_mode, kDownForceDisplayNames>},
    {"autoscroll_delay", true, true, nullptr, parse_int8_field<&DC::autoscroll_delay, 1, 90>,
     print_int<&DC::autoscroll_delay>},
    {"autoscroll_pages", true, true, nullptr, parse_autoscroll_pages, print_autoscroll_pages},
    {"dashboard_autoscroll_mode", true, true, nullptr,
     parse_name<&DC::dashboard_autoscroll_mode, 12, kDashboardAutoscrollNames>,
     print_name<&DC::dashboard_autoscroll_mode, kDashboardAutoscrollNames>},
    {"warranty_shown", true, false, keep_value<&DC::warranty_shown>, parse_flag<&DC::warranty_shown>,
     print_flag<&DC::warranty_shown>},
    {"saved_system_mode", true, true, nullptr, parse_name<&DC::saved_system_mode, 15, kSystemModeNames>,
     print_name<&DC::saved_system_mode, kSystemModeNames>},
    {"display_units", true, true, nullptr, parse_name<&DC::display_units, 12, kDisplayUnitsNames>,
     print_name<&DC::display_units, kDisplayUnitsNames>},
    {"time_zone", true, true, nullptr, parse_time_zone, print_time_zone},
    {"population_chart_zoom_level", true, true, nullptr, parse_int8_field<&DC::population_chart_zoom_level, 1, 8>,
     print_int<&DC::population_chart_zoom_level>},
    {"quad_map_zoom_level", true, true, nullptr, parse_int8_field<&DC::quad_map_zoom_level, 1, 4>,
     print_int<&DC::quad_map_zoom_level>},
    {"kdose_meridox_chart_zoom_level", true, true, nullptr,
     parse_int8_field<&DC::kdose_meridox_chart_zoom_level, 1, 40>, print_int<&DC::kdose_meridox_chart_zoom_level>},
    {"backlight_mode", true, true, keep_value<&DC::backlight_mode>,
     parse_name<&DC::backlight_mode, 12, kBacklightModeNames>, print_name<&DC::backlight_mode, kBacklightModeNames>},
    {"manual_backlight_intensity", true, true, keep_value<&DC::manual_backlight_intensity>,
     parse_int8_field<&DC::manual_backlight_intensity, 0, 100>, print_int<&DC::manual_backlight_intensity>},
    {"automatic_backlight_adjustment", true, true, keep_value<&DC::automatic_backlight_adjustment>,
     parse_int8_field<&DC::automatic_backlight_adjustment, -20, 20>, print_int<&DC::automatic_backlight_adjustment>},
    {"dashboard_layout", true, false, nullptr, parse_dashboard_layout,
     print_name<&DC::dashboard_layout, kDashboardLayoutNames>},
    {"dashboard_layout_without_map", true, false, nullptr,
     parse_name<&DC::dashboard_layout_without_map, 20, kDashboardLayoutNames>,
     print_name<&DC::dashboard_layout_without_map, kDashboardLayoutNames>},
    {"quad_non_map_button", true, false, nullptr, parse_quad_non_map_button, print_quad_non_map_button},
    {"population_adjustment", true, false, nullptr, parse_population_adjustment, print_int<&DC::population_adjustment>},
    {"sidedress_lbp_display", true, false, nullptr,
     parse_name<&DC::sidedress_lbp_display, 20, kSidedressLbpDisplayNames>,
     print_name<&DC::sidedress_lbp_display, kSidedressLbpDisplayNames>},
    {"planting_lbp_display", true, false, nullptr, parse_planting_lbp_display,
     print_name<&DC::planting_lbp_display, kPlantingLbpDisplayNames>},
    {"dashboard_layout_4x2x2", true, false, nullptr, parse_tile_list<0>, print_tile_list<0>},
    {"dashboard_layout_4x2x4", true, false, nullptr, parse_tile_list<1>, print_tile_list<1>},
    {"dashboard_layout_4x4x2", true, false, nullptr, parse_tile_list<2>, print_tile_list<2>},
    {"dashboard_layout_4x4x4", true, false, nullptr, parse_tile_list<3>, print_tile_list<3>},
    {"dashboard_layout_6x2x2", true, false, nullptr, parse_tile_list<4>, print_tile_list<4>},
    {"dashboard_layout_6x2x4", true, false, nullptr, parse_tile_list<5>, print_tile_list<5>},
    {"dashboard_layout_6x4x2", true, false, nullptr, parse_tile_list<6>, print_tile_list<6>},
    {"dashboard_layout_6x4x4", true, false, nullptr, parse_tile_list<7>, print_tile_list<7>},
    {"dashboard_layout_map", true, false, nullptr, parse_tile_list<kLayoutMediumMap>,
     print_tile_list<kLayoutMediumMap>},
    {"dashboard_layout_calvex_ultra", false, false, nullptr, parse_tile_list<kLayoutCalvexUltra>, nullptr},
    {"capture_core_files", true, false, keep_value<&DC::capture_core_files>, parse_flag<&DC::capture_core_files>,
     print_flag<&DC::capture_core_files>},
    {"default_config_diag_tables", true, false, nullptr, parse_flag<&DC::default_config_diag_tables>,
     print_flag<&DC::default_config_diag_tables>},
    {"log_memory_stats", true, false, nullptr, parse_flag<&DC::log_memory_stats>, print_flag<&DC::log_memory_stats>},
    {"use_new_pivot_modeling", true, true, nullptr, parse_flag<&DC::use_new_pivot_modeling>,
     print_flag<&DC::use_new_pivot_modeling>},
    {"cultora_username", true, true, nullptr, parse_cultora_username, print_cultora_username},
    {"tank_swap_interval", true, false, nullptr, parse_tank_swap_interval, print_tank_swap_interval},
    {"streaming_coverage_mode", true, false, nullptr,
     parse_name<&DC::streaming_coverage_mode, 10, kStreamingCoverageNames>,
     print_name<&DC::streaming_coverage_mode, kStreamingCoverageNames>},
    {"rx_poly_processing_mode", true, true, nullptr, parse_name<&DC::rx_poly_processing_mode, 15, kPolyProcessingNames>,
     print_name<&DC::rx_poly_processing_mode, kPolyProcessingNames>},
    {"boundary_poly_processing_mode", true, true, nullptr,
     parse_name<&DC::boundary_poly_processing_mode, 15, kPolyProcessingNames>,
     print_name<&DC::boundary_poly_processing_mode, kPolyProcessingNames>},
    {"kdose_multiple_products", true, false, nullptr, parse_flag<&DC::kdose_multiple_products>,
     print_flag<&DC::kdose_multiple_products>},
    {"last_software_update_result", true, false, keep_value<&DC::last_software_update_result>,
     parse_int8_field<&DC::last_software_update_result, 0, 2>, print_int<&DC::last_software_update_result>},
    {"software_update_public_key", true, false, keep_value<&DC::software_update_public_key>,
     parse_software_update_public_key, print_software_update_public_key},
    {"software_update_server", true, false, keep_value<&DC::software_update_server>,
     parse_server_address<&DC::software_update_server>, print_text<&DC::software_update_server>},
    {"software_update_development_server", true, false, keep_value<&DC::software_update_development_server>,
     parse_server_address<&DC::software_update_development_server>,
     print_text<&DC::software_update_development_server>},
    {"software_update_use_development_server", true, false, keep_value<&DC::software_update_use_development_server>,
     parse_flag<&DC::software_update_use_development_server>, print_flag<&DC::software_update_use_development_server>},
    {"terravo_package_key", true, false, keep_value<&DC::terravo_package_key>, parse_terravo_package_key,
     print_text<&DC::terravo_package_key>},
    {"terravo_package_iv", true, false, keep_value<&DC::terravo_package_iv>, parse_terravo_package_iv,
     print_text<&DC::terravo_package_iv>},
    {"motor_drive_access_code", true, false, keep_value<&DC::motor_drive_access_code>, parse_motor_drive_access_code,
     print_text<&DC::motor_drive_access_code>},
    {"network_interfaces_folder", true, false, keep_value<&DC::network_interfaces_folder>,
     parse_working_folder<&DC::network_interfaces_folder>, print_text<&DC::network_interfaces_folder>},
    {"monitor_config_folder", true, false, keep_value<&DC::monitor_config_folder>,
     parse_working_folder<&DC::monitor_config_folder>, print_text<&DC::monitor_config_folder>},
};

bool writes_into(const DisplayConfigKey& row, veltrin::config::TextBlock block) {
  if (row.print == nullptr) return false;
  return block == veltrin::config::TextBlock::kDataLog ? row.in_data_log : row.in_file;
}

}  // namespace

std::span<const DisplayConfigKey> display_config_keys() { return kDisplayConfigKeys; }

const DisplayConfigKey* find_display_config_key(std::string_view key) {
  for (const DisplayConfigKey& row : kDisplayConfigKeys) {
    if (key == row.key) return &row;
  }
  return nullptr;
}

void read_display_config_key(std::string_view key, std::string_view value, bool* seen, bool keep_local) {
  const DisplayConfigKey* row = find_display_config_key(key);
  if (row == nullptr) return;
  std::lock_guard lock(display_config_mutex);
  if (!*seen) {
    const DisplayConfig before = display_config;
    display_config = display_config_defaults;
    if (keep_local) {
      for (const DisplayConfigKey& local : kDisplayConfigKeys) {
        if (is_device_local(local)) local.keep(display_config, before);
      }
    }
    *seen = true;
  }
  if (keep_local && is_device_local(*row)) return;
  const bool taken = row->parse(display_config, value);
  if (taken && key == kDisplayUnitsKey) {
    veltrin::config::set_unit_system(display_config.display_units);
  }
}

bool apply_display_config_key(DisplayConfig* target, std::string_view key, std::string_view value) {
  const DisplayConfigKey* row = find_display_config_key(key);
  return row != nullptr && row->parse(*target, value);
}

void write_display_config_lines(std::FILE* file, const DisplayConfig& config, veltrin::config::TextBlock block) {
  for (const DisplayConfigKey& row : kDisplayConfigKeys) {
    if (!writes_into(row, block)) continue;
    std::fprintf(file, "%s=", row.key);
    row.print(file, config);
    std::fputc('\n', file);
  }
}

void write_display_config_section(std::FILE* file) {
  std::lock_guard lock(display_config_mutex);
  std::fputs("[Display Configuration]\n", file);
  write_display_config_lines(file, display_config, veltrin::config::TextBlock::kConfigText);
}

void write_display_config_data_log(std::FILE* file) {
  std::lock_guard lock(display_config_mutex);
  write_display_config_lines(file, display_config, veltrin::config::TextBlock::kDataLog);
}

bool parse_int8_in_range(int8_t* target, std::string_view text, int min, int max) {
  int32_t value = 0;
  if (!parse_int_in_range(&value, text, min, max)) return false;
  *target = static_cast<int8_t>(value);
  return true;
}

bool parse_int_in_range(int32_t* target, std::string_view text, int min, int max) {
  if (text.empty()) return false;
  bool ok = false;
  const int64_t value = parse_int(text, &ok);
  if (!ok || value < min || value > max) return false;
  *target = static_cast<int32_t>(value);
  return true;
}
