#include "config_manager/display_settings.h"

#include <initializer_list>
#include <mutex>
#include <type_traits>

#include "config/text/values/string_parse.h"
#include "config/limits/value_limits.h"
#include "config_manager/companion_comm.h"
#include "config_manager/config_data.h"
#include "config_manager/config_loading.h"
#include "config_manager/config_saver.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "platform/clock.h"

namespace ThreadComm {
namespace {

// The validated setter: a value within [minimum, maximum] is stored (also
// when unchanged) and saved.
template <auto Field>
bool set_in_range(int value, int minimum, int maximum) {
  ConfigSaver saver;
  if (value < minimum || value > maximum) return false;
  {
    std::lock_guard lock(display_config_mutex);
    display_config.*Field = static_cast<std::remove_reference_t<decltype(display_config.*Field)>>(value);
  }
  return saver.save();
}

// Stores the flag and saves always, or only when it changed.
template <auto Field>
bool set_flag(int on, bool save_only_when_changed) {
  ConfigSaver saver;
  const uint8_t value = on != 0 ? 1 : 0;
  bool changed = false;
  {
    std::lock_guard lock(display_config_mutex);
    changed = display_config.*Field != value;
    display_config.*Field = value;
  }
  return save_only_when_changed && !changed ? true : saver.save();
}

// The first level above the current one, or the first level.
template <auto Field>
bool cycle_zoom(std::initializer_list<int8_t> levels) {
  ConfigSaver saver;
  {
    std::lock_guard lock(display_config_mutex);
    int8_t next = *levels.begin();
    for (int8_t level : levels) {
      if (level > display_config.*Field) {
        next = level;
        break;
      }
    }
    display_config.*Field = next;
  }
  return saver.save();
}

// A 0..1 polygon or coverage mode: refused before any save scope opens; a
// polygon mode announces the selected field after a successful save that
// changed it.
template <auto Field>
bool set_mode_switch(int8_t mode, bool announce_change) {
  if (mode < 0 || mode > 1) return false;
  ConfigSaver saver;
  bool changed = false;
  {
    std::lock_guard lock(display_config_mutex);
    changed = display_config.*Field != mode;
    display_config.*Field = mode;
  }
  const bool saved = saver.save();
  if (saved && changed && announce_change) announce_selected_field();
  return saved;
}

template <auto Field>
auto read_field() {
  std::lock_guard lock(display_config_mutex);
  return display_config.*Field;
}

}  // namespace

bool set_end_of_pass_summary_mode(int8_t mode) {
  return set_in_range<&DisplayConfig::end_of_pass_summary_mode>(mode, 0, 2);
}

bool set_row_failure_details_mode(int8_t mode) {
  return set_in_range<&DisplayConfig::row_failure_details_mode>(mode, 0, 2);
}

bool set_acres_display_mode(int8_t mode) { return set_in_range<&DisplayConfig::acres_display_mode>(mode, 0, 3); }

bool set_down_force_display_mode(int8_t mode) {
  return set_in_range<&DisplayConfig::down_force_display_mode>(mode, 0, 1);
}

bool set_autoscroll_delay(int8_t seconds) { return set_in_range<&DisplayConfig::autoscroll_delay>(seconds, 1, 90); }

bool set_dashboard_autoscroll_mode(int8_t mode) {
  return set_in_range<&DisplayConfig::dashboard_autoscroll_mode>(mode, 0, 1);
}

bool set_saved_system_mode(int8_t mode) { return set_in_range<&DisplayConfig::saved_system_mode>(mode, 0, 4); }

bool set_quad_map_zoom_level(int8_t level) { return set_in_range<&DisplayConfig::quad_map_zoom_level>(level, 1, 4); }

bool set_sidedress_lbp_display(int8_t mode) { return set_in_range<&DisplayConfig::sidedress_lbp_display>(mode, 0, 2); }

bool set_kdose_multiple_products(int8_t on) { return set_in_range<&DisplayConfig::kdose_multiple_products>(on, 0, 1); }

bool set_last_software_update_result(int8_t result) {
  return set_in_range<&DisplayConfig::last_software_update_result>(result, 0, 2);
}

bool set_autoscroll_pages(const std::array<uint8_t, kAutoscrollPageCount>& pages) {
  ConfigSaver saver;
  {
    std::lock_guard lock(display_config_mutex);
    for (std::size_t page = 0; page < pages.size(); ++page)
      display_config.autoscroll_pages[page] = pages[page] != 0 ? 1 : 0;
  }
  return saver.save();
}

bool mark_warranty_shown() { return set_flag<&DisplayConfig::warranty_shown>(1, false); }

bool set_display_units(int8_t units) {
  ConfigSaver saver;
  if (units < 0 || units > 1) return false;
  bool changed = false;
  {
    std::lock_guard lock(display_config_mutex);
    changed = display_config.display_units != units;
    display_config.display_units = units;
  }
  if (changed) {
    veltrin::config::set_unit_system(units);
    announce_selected_field();
  }
  return saver.save();
}

bool cycle_population_chart_zoom() { return cycle_zoom<&DisplayConfig::population_chart_zoom_level>({1, 2, 4, 8}); }

bool cycle_kdose_meridox_chart_zoom() {
  return cycle_zoom<&DisplayConfig::kdose_meridox_chart_zoom_level>({1, 3, 10, 30});
}

bool restore_kdose_meridox_chart_zoom() {
  ConfigSaver saver;
  bool changed = false;
  {
    std::lock_guard lock(display_config_mutex);
    changed = display_config.kdose_meridox_chart_zoom_level != 1;
    display_config.kdose_meridox_chart_zoom_level = 1;
  }
  return changed ? saver.save() : true;
}

bool set_population_adjustment(int32_t adjustment, bool save_now) {
  ConfigSaver saver;
  if (adjustment < 1 || adjustment > 20000) return false;
  {
    std::lock_guard lock(display_config_mutex);
    display_config.population_adjustment = adjustment;
  }
  return save_now ? saver.save() : true;
}

bool set_planting_lbp_display(int8_t mode, std::string* error) {
  if (set_in_range<&DisplayConfig::planting_lbp_display>(mode, 0, 1)) return true;
  if ((mode < 0 || mode > 1) && error != nullptr) *error = translate("Invalid planting LBP mode.");
  return false;
}

bool set_companion_comm_enabled(int on) {
  ConfigSaver saver;
  const uint8_t value = on != 0 ? 1 : 0;
  uint8_t before = 0;
  {
    std::lock_guard lock(display_config_mutex);
    before = display_config.companion_comm_enabled;
    display_config.companion_comm_enabled = value;
  }
  if (value == before && (value != 0) == companion_comm_active()) return true;
  const bool saved = saver.save();
  if (value != 0) {
    debug_printf(DLOG_TS "Enabling companion app communication\n", get_current_time_us());
    publish_config_data_event();
    publish_display_config_event();
  } else {
    debug_printf(DLOG_TS "Disabling companion app communication\n", get_current_time_us());
  }
  set_companion_comm_active(value != 0);
  return saved;
}

bool set_capture_core_files(int on) { return set_flag<&DisplayConfig::capture_core_files>(on, true); }

bool set_default_config_diag_tables(int on) { return set_flag<&DisplayConfig::default_config_diag_tables>(on, true); }

bool set_log_memory_stats(int on) { return set_flag<&DisplayConfig::log_memory_stats>(on, false); }

bool set_use_new_pivot_modeling(int on) { return set_flag<&DisplayConfig::use_new_pivot_modeling>(on, false); }

bool set_cultora_username(const std::string& username) {
  ConfigSaver saver;
  std::string checked;
  veltrin::config::parse_string(&checked, username, kCultoraUsernameMaxLength);
  {
    std::lock_guard lock(display_config_mutex);
    display_config.cultora_username = std::move(checked);
  }
  return saver.save();
}

bool set_tank_swap_interval(uint16_t interval) {
  ConfigSaver saver;
  {
    std::lock_guard lock(display_config_mutex);
    display_config.tank_swap_interval = interval;
  }
  return saver.save();
}

bool set_streaming_coverage_mode(int8_t mode) {
  return set_mode_switch<&DisplayConfig::streaming_coverage_mode>(mode, false);
}

bool set_rx_poly_processing_mode(int8_t mode) {
  return set_mode_switch<&DisplayConfig::rx_poly_processing_mode>(mode, true);
}

bool set_boundary_poly_processing_mode(int8_t mode) {
  return set_mode_switch<&DisplayConfig::boundary_poly_processing_mode>(mode, true);
}

int8_t get_display_units() { return read_field<&DisplayConfig::display_units>(); }

int8_t get_population_chart_zoom_level() { return read_field<&DisplayConfig::population_chart_zoom_level>(); }

int8_t get_kdose_meridox_chart_zoom_level() { return read_field<&DisplayConfig::kdose_meridox_chart_zoom_level>(); }

}  // namespace ThreadComm
