// Completion of the pending field-map records: the legacy record (normal
// modes) and the sidedress record (sidedress mode) take the GPS, planting,
// population, down-force, Tessik Connector, Lintrel and controller state of
// the moment, and are published for the field-map writer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "geo/map_point.h"
#include "packets/hex_shaft_error.h"
#include "packets/population_status.h"

struct gps_status;
struct planting_log_data_t;
struct system_info_data;

namespace veltrin::config {
class PlanterConfig;
}

namespace veltrin::event {
class EventObject;
class FieldMapLegacyDataEvent;
class FieldMapSidedressDataEvent;
}  // namespace veltrin::event

inline constexpr int kRecordTkSlots = 4;
inline constexpr int kRecordCpmSamplesMax = 3;
inline constexpr std::size_t kRecordCpmSampleBytes = 12;
inline constexpr std::size_t kSidedressBlockBytes = 94;
inline constexpr int64_t kSidedressBlockMaxAgeUs = 5'000'000;

// The down-force control's figures in the order the record keeps them.
struct DownForceRecordFigures {
  bool enabled_and_running = false;
  bool hold = false;
  bool kalvorn_or_nimbrel_module = false;  // reported by the modules
  std::array<float, 6> control_figures{};  // truncated
  std::array<uint8_t, 2> control_states{};
  float figure_x10 = 0.0f;                  // x10 truncated
  float figure_half = 0.0f;                 // x0.5 truncated
  std::array<float, 4> settings_figures{};  // of the Kalvorn/Nimbrel settings block, rounded
  uint8_t state = 0;
  float figure_third = 0.0f;      // divided by 3, truncated
  float figure_x10_round = 0.0f;  // x10 rounded
  std::array<uint8_t, 2> trailing_states{};
};

// One Tessik Connector slot's two voltage values.
struct TkVoltageReading {
  float first = 0.0f;
  float second = 0.0f;
};

// The first active variable-rate drive record.
struct VrDriveReading {
  uint16_t current_motor_distance = 0;
  uint16_t next_motor_distance = 0;
  float value = 0.0f;
};

struct LintrelPresence {
  bool first_module = false;
  bool second_module = false;
  bool liquid_system = false;
};

// The Lintrel liquid rate controller's state block, as the record keeps it.
struct LintrelControllerReading {
  uint8_t first_byte = 0;
  float value = 0.0f;
};

struct SidedressControllerReading {
  bool flag = false;
  std::array<double, 2> rates{};
  std::array<float, 4> values{};
};

// The latest sidedress controller data block and the time it came.
struct SidedressBlock {
  int64_t time_us = 0;
  std::array<uint8_t, kSidedressBlockBytes> bytes{};
};

// The two planter bar end points of the planter location record.
struct PlanterBarPoints {
  veltrin::mapping::MapPoint left;
  veltrin::mapping::MapPoint right;
  uint32_t zoom = 23;
};

// What completion reads outside the thread's record, and where it publishes.
class RecordSources {
 public:
  virtual ~RecordSources() = default;
  virtual uint32_t field_summary_pass_count() = 0;
  virtual DownForceRecordFigures down_force_figures() = 0;
  virtual TkVoltageReading tk_voltage(int slot) = 0;
  virtual VrDriveReading first_active_vr_drive() = 0;
  virtual LintrelPresence lintrel_presence() = 0;
  // Fills Lintrel blocks 0..blocks-1 of the record.
  virtual void copy_lintrel_legacy(planting_log_data_t& record, int blocks) = 0;
  virtual LintrelControllerReading lintrel_controller() = 0;
  virtual bool cpm_reported() = 0;
  // Copies up to three queued CPM samples; returns how many.
  virtual int pop_cpm_samples(std::span<uint8_t, kRecordCpmSampleBytes> destination) = 0;
  virtual PlanterBarPoints planter_bar_points() = 0;
  virtual SidedressControllerReading sidedress_controller() = 0;
  virtual SidedressBlock latest_sidedress_block() = 0;
  virtual void publish(std::shared_ptr<veltrin::event::EventObject> event) = 0;
};

// The state of the moment the records are completed with.
struct RecordCompletionContext {
  const system_info_data& info;
  const gps_status& speed;
  const population_status_t& population;
  const hex_shaft_error_t& hex_shaft;
  const veltrin::config::PlanterConfig& config;
  uint32_t dashboard_map_state = 0;
  bool electric_drives = false;
  uint8_t incab_switches = 0;
  int64_t now_us = 0;
};

// Fills the fields completion owns; the seed fields and the acres stay.
void fill_legacy_record(planting_log_data_t& record, const RecordCompletionContext& context, RecordSources& sources);
void fill_sidedress_record(std::span<uint8_t> record, const RecordCompletionContext& context, RecordSources& sources);

// Fill, then publish.
void complete_legacy_record(std::shared_ptr<veltrin::event::FieldMapLegacyDataEvent> record,
                            const RecordCompletionContext& context, RecordSources& sources);
void complete_sidedress_record(std::shared_ptr<veltrin::event::FieldMapSidedressDataEvent> record,
                               const RecordCompletionContext& context, RecordSources& sources);
