// What the system information record's publication and setters do outside
// the record: the GUI copy, the display identity of the system event log,
// the season for the mapping control thread and the notices of a new
// system mode, demo mode or Kalvorn serial number to the other threads.
// The program's own are used unless a test installs others.
#pragma once

#include <cstdint>

struct system_info_data;

class SystemInfoEffects {
 public:
  virtual ~SystemInfoEffects() = default;

  virtual int64_t now_us() = 0;   // the thread clock
  virtual int64_t wall_us() = 0;  // the wall clock
  virtual uint32_t planting_season_start_month() = 0;

  // GUI data packet GUI_DATA_IN_SYSTEM_INFO with a copy of the record.
  virtual void post_gui_copy(const system_info_data& record) = 0;
  // Returns whether the system event log took the request.
  virtual bool hand_display_identity(uint32_t hardware_version, uint32_t serial_number) = 0;
  virtual bool system_log_disabled() = 0;
  // Mapping control packet of the planting season.
  virtual void post_season(int32_t season) = 0;

  // After a new system mode is stored and published: the variable-rate
  // configuration mode, the data communication and planter control
  // threads, the field selection and the configuration manager.
  virtual void system_mode_changed(int mode) = 0;
  // The data communication thread's simulation mode, before publication.
  virtual void post_sim_mode(int on) = 0;
  // After publication: the planter control thread, display sharing and the
  // field selection.
  virtual void demo_mode_changed(int on) = 0;
  virtual void post_kv_serial_number(uint32_t serial) = 0;
};

// Installs effects (null: the program's own).
void set_system_info_effects(SystemInfoEffects* effects);
SystemInfoEffects& system_info_effects();
