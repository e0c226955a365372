// The swath log's file and the text of its lines.
#include "dataproc/swath/swath_log.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/field_data/field_map_folder.h"
#include "datalog/logging_file.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/comm_in_sv_packets.h"
#include "platform/clock.h"

namespace {

using SwathSettings = veltrin::config::PlanterConfig_SwathControl;

constexpr char kSwathLogFileName[] = "swath.csv";
constexpr int kSwathLogMaxOutputs = ThreadComm::kSrmCommandRows;
static_assert(ThreadComm::kSvRows == kSwathLogMaxOutputs);
// Room for the longest usual line: texts of about 700 characters and 4 x 55 bits.
constexpr std::size_t kSwathLineReserve = 1024;
// The second and third bit strings read the swath state inverted while the
// row's edge lies within these distances.
constexpr float kSwathEdgeNowFt = 0.0f;
constexpr float kSwathEdgeSoonFt = 10.0f;
constexpr uint16_t kSvOutputOffBit = 0x8000;
constexpr uint16_t kSvOutputDistanceBits = 0x7FFF;

// Styles whose outputs the SV command switches one by one.
bool switched_outputs(const SwathSettings& swath) {
  // A style or clutch type that gives false here leaves the log line without its fourth bit
  // string, unless a motor-control command supplies one.
  switch (swath.control_style()) {
    case SwathSettings::CONTROL_ROW_CLUTCHES:
      return swath.clutch_type() != SwathSettings::CLUTCH_TYPE_AIR;
    case SwathSettings::CONTROL_DRIVELINE_DISCONNECTS:
      return swath.clutch_type() == SwathSettings::CLUTCH_TYPE_THREE_OUTPUT_HARNESS;
    default:
      return false;
  }
}

char bit(bool on) { return on ? '1' : '0'; }

// The row's swath state, read inverted while its edge is within_ft away or nearer.
char swath_bit(const RowLocation& row, float within_ft) {
  // A row in state 1 with its edge 6 ft off reads 1 against the 0 ft limit and 0 against the 10 ft
  // limit. A state other than 0 and 1 reads 0 either way.
  const bool edge_due = row.edge_distance_ft <= within_ft;
  return bit(edge_due ? row.swath_state == 0 : row.swath_state == 1);
}

// Either tank's command in force: the current one, or the next one when
// the row's event is due now (distance 0).
bool row_driven(const ThreadComm::MotorDriveRecord& drive) {
  return std::any_of(drive.tanks.begin(), drive.tanks.end(), [&drive](const ThreadComm::SrmTankCommand& tank) {
    // With distance 250, command 0 and next command 3 the tank counts as idle; at distance 0 it
    // counts as driven.
    return (drive.distance_ft_x100 != 0 ? tank.command : tank.next_command) > 0;
  });
}

// Off with its change due now, or on with its change still ahead.
bool sv_output_on(uint16_t word) {
  // The top bit means off and the low 15 bits hold the distance to the change: 0x8000 reads on,
  // 0x8005 off, 0x0005 on and 0x0000 off.
  const bool off = (word & kSvOutputOffBit) != 0;
  const bool change_ahead = (word & kSvOutputDistanceBits) != 0;
  return off ? !change_ahead : change_ahead;
}

}  // namespace

bool swath_log_options_on() { return opt::create_swath_csv != 0 || opt::d_mapping != 0 || opt::d_detailed_log != 0; }

SwathLogOutputs swath_log_outputs(const veltrin::config::PlanterConfig& config, bool electric_drives, int swath_outputs,
                                  const ThreadComm::comm_in_srm_motor_control* motor_control,
                                  const ThreadComm::comm_in_sv_events* sv) {
  if (electric_drives && motor_control != nullptr) {
    // The minimum is taken on the unsigned count, before the cast, so a huge row count cannot turn
    // negative.
    const int rows = static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kSwathLogMaxOutputs));
    return {.source = SwathLogOutputs::Source::kMotorControl, .count = rows, .motor_control = motor_control};
  }
  if (switched_outputs(config.swath_control())) {
    return {.source = SwathLogOutputs::Source::kSvOutputs,
            .count = std::clamp(swath_outputs, 0, kSwathLogMaxOutputs),
            .sv = sv};
  }
  return {};
}

SwathLog::SwathLog() { line_.reserve(kSwathLineReserve); }

// Defined here because the header only declares LoggingFile, and deleting it through the
// unique_ptr needs the complete type.
SwathLog::~SwathLog() = default;

void SwathLog::open_for_field(std::string_view uuid, int32_t flags) {
  // Closing first means a rejected uuid leaves no log open, so the new field's lines cannot land
  // in the old field's file.
  close();
  const std::string path = FieldConfig::field_folder_file(uuid, kSwathLogFileName);
  if (path.empty()) {
    debug_printf(DLOG_TS "swath.csv: the field's uuid is no plain folder name, no swath log\n", get_current_time_us());
    return;
  }
  file_ = ThreadComm::logging_in_open(path, flags);
}

void SwathLog::close() { file_.reset(); }

void SwathLog::write_line(const PlanterLocationRecord& record, std::string_view leading, std::string_view trailing,
                          const SwathLogOutputs& outputs) {
  // The debug copy needs the open file too: without one nothing is built, whichever option is on.
  if (file_ == nullptr || !swath_log_options_on()) return;
  // Clearing keeps the reserved room, so a usual line needs no allocation.
  line_.clear();
  if (!leading.empty()) {
    line_.append(leading);
  } else {
    // Microseconds are shown as seconds with six decimals: 12000345 gives 12.000345.
    const int64_t gps_time_us = record.reference.gps_time_us;
    append("%d.%06d", static_cast<int>(gps_time_us / 1'000'000), static_cast<int>(gps_time_us % 1'000'000));
  }
  append(",%d,%d,%.4f,", static_cast<int>(record.map_x), static_cast<int>(record.map_y),
         static_cast<double>(record.heading));
  // The clamp keeps the row index inside record.rows; with 0 rows the bit strings are empty but
  // their commas stay.
  append_row_bits(record, std::clamp(record.planter_rows, 0, kPlanterLocationRows));
  append_output_bits(outputs);
  if (!trailing.empty()) {
    line_ += ',';
    line_.append(trailing);
  }
  if (opt::create_swath_csv != 0) ThreadComm::logging_in_write_text(*file_, line_, true);
  if (opt::d_mapping != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "swath: %s\n", get_current_time_us(), line_.c_str());
  }
}

void SwathLog::append(const char* format, ...) {
  char text[128];
  va_list arguments;
  va_start(arguments, format);
  const int written = std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  // vsnprintf returns the length it wanted, which can exceed the 127 characters stored, or a
  // negative value on failure, which adds nothing.
  if (written > 0) line_.append(text, std::min(static_cast<std::size_t>(written), sizeof text - 1));
}

void SwathLog::append_row_bits(const PlanterLocationRecord& record, int rows) {
  // Row 0 ends up rightmost: three rows of which just row 0 has plant_state 1 give 001.
  for (int r = rows - 1; r >= 0; --r) line_ += bit(record.rows[r].plant_state == 1);
  line_ += ',';
  for (int r = rows - 1; r >= 0; --r) line_ += swath_bit(record.rows[r], kSwathEdgeNowFt);
  line_ += ',';
  for (int r = rows - 1; r >= 0; --r) line_ += swath_bit(record.rows[r], kSwathEdgeSoonFt);
}

void SwathLog::append_output_bits(const SwathLogOutputs& outputs) {
  // Returns before the comma, so a trailing text then follows the third bit string directly.
  if (outputs.source == SwathLogOutputs::Source::kNone) return;
  line_ += ',';
  // Bounds the index again, since any caller can fill the struct. A missing command still gives
  // one 0 per output, which keeps the string's length.
  const int count = std::clamp(outputs.count, 0, kSwathLogMaxOutputs);
  for (int i = count - 1; i >= 0; --i) {
    if (outputs.source == SwathLogOutputs::Source::kMotorControl) {
      line_ += bit(outputs.motor_control != nullptr && row_driven(outputs.motor_control->drives[i]));
    } else {
      line_ += bit(outputs.sv != nullptr && sv_output_on(outputs.sv->rows[i]));
    }
  }
}
