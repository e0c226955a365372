/*
 * Provides the common services of the check: noticing state changes, building planter control
 * packets, and sending GUI records, events and the completion time through context_.outputs.
 * state_ is compared with two remembered copies, acted_state_ for entry actions and sent_state_
 * for the GUI, so each side reacts to a change independently. Packet fields that a method does not
 * fill are zero.
 */
#include "dataproc/health_checks/lintrel/lintrel_check.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "dataproc/health_check_outputs/health_check_outputs.h"
#include "options/options.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock_source.h"

namespace {

class AbsentLintrelInputs final : public LintrelCheckInputs {
 public:
  bool lnm_present(int) const override { return false; }
  LintrelPowerReading module_reading(int) const override { return {}; }
  uint8_t module_hardware_id(int) const override { return 0; }
  LintrelDriveFigures drive_figures(int) const override { return {}; }
};

}  // namespace

// The object is created on the first call and lasts until the program ends, so callers may keep
// the reference. Its readings are all empty or zero.
const LintrelCheckInputs& absent_lintrel_inputs() {
  static const AbsentLintrelInputs inputs;
  return inputs;
}

bool lintrel_check_logging() { return opt::d_lnm_health_check || opt::d_detailed_log; }

int64_t LintrelCheck::now_us() const { return context_.clock.monotonic_us(); }

int32_t LintrelCheck::wall_s() const { return static_cast<int32_t>(context_.clock.wall_us() / kSecondUs); }

// Needs both a control style other than disabled or hydraulic drive and at least one section.
bool LintrelCheck::swath_sections_configured() const {
  using CheckSwath = veltrin::config::PlanterConfig_SwathControl;
  const CheckSwath& swath = planter_config().swath_control();
  return swath.control_style() != CheckSwath::CONTROL_DISABLED &&
         swath.control_style() != CheckSwath::CONTROL_HYDRAULIC_DRIVE && swath.section_count() != 0;
}

// Returns true once per change, and entry_us_ is the time the change was noticed here. A state
// that changes and returns between two calls goes unseen.
bool LintrelCheck::take_state_change(int64_t now) {
  if (state_ == acted_state_) return false;
  entry_us_ = now;
  acted_state_ = state_;
  return true;
}

// Records the state as sent, so a direct call also keeps send_gui_on_change quiet until the next
// change.
void LintrelCheck::post_gui(int32_t type, const void* record, std::size_t size) {
  context_.outputs.post_gui_record(type, record, size);
  sent_state_ = state_;
}

void LintrelCheck::send_gui_on_change(int32_t type, const void* record, std::size_t size) {
  if (state_ != sent_state_) post_gui(type, record, size);
}

void LintrelCheck::post_start(int32_t code, float speed) {
  PlanterControlStartCalPacket packet{};
  packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  packet.id = code;
  packet.speed = speed;
  context_.outputs.post_start_cal_or_test(packet);
}

void LintrelCheck::post_stop(int32_t code) { context_.outputs.post_stop_cal_or_test(code); }

void LintrelCheck::post_clutches(int32_t mode, const LintrelOutputBytes& values) {
  PlanterControlCalRowsPacket packet{};
  packet.type = PLANTER_CONTROL_IN_TEST_CLUTCH_OUTPUTS;
  // The mode travels in the count field; it is not a number of rows.
  packet.count = mode;
  static_assert(sizeof packet.rows == kLintrelOutputs);
  std::copy(values.begin(), values.end(), packet.rows);
  context_.outputs.post_planter_control(&packet, sizeof packet);
}

void LintrelCheck::post_motors(const LintrelOutputBytes& motors, const LintrelOutputBytes& flags) {
  PlanterControlRowTablePacket packet{};
  packet.type = PLANTER_CONTROL_IN_TEST_MOTOR_OUTPUTS;
  static_assert(sizeof packet.drive_records == kLintrelOutputs && sizeof packet.row_values == kLintrelOutputs);
  for (int i = 0; i < kLintrelOutputs; ++i) {
    packet.drive_records[i] = motors[static_cast<std::size_t>(i)];
    // The flag bytes become signed: 0 to 127 stay as they are, while 255 is carried as -1.
    packet.row_values[i] = static_cast<int8_t>(flags[static_cast<std::size_t>(i)]);
  }
  context_.outputs.post_planter_control(&packet, sizeof packet);
}

void LintrelCheck::post_sensor_outputs(int32_t value) {
  const PlanterControlValuePacket packet{PLANTER_CONTROL_IN_TEST_SENSOR_OUTPUTS, value};
  context_.outputs.post_planter_control(&packet, sizeof packet);
}

void LintrelCheck::post_result_event(const std::string& text) { context_.outputs.post_event(kResultEvent, text); }

void LintrelCheck::record_completion() {
  context_.outputs.commit_timestamp(HealthCheckTimestamp::Lintrel, static_cast<uint32_t>(wall_s()));
}

// The negative test comes before the unsigned cast, and the size test before row_active(row),
// which needs an index inside the list.
bool lintrel_counting_row(const veltrin::config::PlanterConfig& config, int row) {
  const auto& planter = config.planter();
  return row >= 0 && static_cast<uint32_t>(row) < planter.num_rows() && row < planter.row_active_size() &&
         planter.row_active(row);
}

// Joins the decimal values without separators, so 1, 0, 12 reads "1012"; single values can be told
// apart only while each has one digit.
std::string lintrel_bytes_text(const LintrelOutputBytes& values) {
  std::string text;
  for (const uint8_t value : values) text += std::to_string(value);
  return text;
}
