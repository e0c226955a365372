// The lift state's inputs, its text and its publication.
#include "dataproc/lift/planter_lift_state.h"

#include <algorithm>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "config/planter/lift_sensor.h"
#include "dataproc/lift/lift_outputs.h"
#include "debuglog/debug_log.h"
#include "i18n/catalogue.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_status_packets.h"
#include "packets/planter_control_planter_height_packet.h"
#include "packets/planter_control_row_lift_packet.h"
#include "platform/clock_source.h"

namespace {

constexpr int kLiftDriveSections = 54;
constexpr int kLiftSerialDrives = 4;
constexpr int kLiftRows = 54;
constexpr uint8_t kLiftStatusMask = 0x3F;
constexpr uint8_t kLiftStatusReporting = 3;
constexpr uint8_t kLiftRowLiftedAbove = 128;
constexpr float kLiftHeightCap = 100.0f;
// The first publication always sends both: the published height and the
// commanded presence start at values the state never holds.
constexpr float kLiftNeverHeight = -1.0f;
constexpr uint8_t kLiftNeverPresent = 254;

using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

// One section or serial drive that is not disabled is enough. Entries past the first 54 sections
// and 4 serial drives are not looked at.
bool lift_drives_configured(const veltrin::config::PlanterConfig& config) {
  const auto& sections = veltrin::config::active_drive_sections(config);
  const int section_count = std::min(sections.size(), kLiftDriveSections);
  for (int i = 0; i < section_count; ++i) {
    if (sections.Get(i).state() != DriveSection::VR_DRIVE_STATE_DISABLED) return true;
  }
  const auto& serials = veltrin::config::active_serial_drives(config);
  const int serial_count = std::min(serials.size(), kLiftSerialDrives);
  for (int i = 0; i < serial_count; ++i) {
    if (serials.Get(i).state() != SerialDrive::VR_SERIAL_STATE_DISABLED) return true;
  }
  return false;
}

}  // namespace

PlanterLiftState::PlanterLiftState() : PlanterLiftState(posting_lift_outputs(), system_clock_source()) {}

// Keeps only pointers to both arguments, so they must outlive this object. The two arrays start as
// zeros, much like a fresh state, which is why one value in each is overwritten here.
PlanterLiftState::PlanterLiftState(LiftOutputs& outputs_to, ClockSource& clock_from)
    : outputs(&outputs_to), clock(&clock_from) {
  std::memcpy(last_published + offsetof(PlanterLiftState, lift_sensor_height), &kLiftNeverHeight,
              sizeof kLiftNeverHeight);
  last_commanded[offsetof(PlanterLiftState, lift_sensor_present)] = kLiftNeverPresent;
}

// Takes the inputs in the same order of precedence as is_lifted(). A present but uncalibrated
// sensor falls back to the rows and hides the SRM state; with no reporting row the text stays
// "--", although is_lifted() then returns false.
const char* PlanterLiftState::text() const {
  const char* lifted = "Lifted";
  const char* lowered = "Lowered";
  const char* state = "--";
  if (cpm_present != 0) {
    state = cpm_lifted != 0 ? lifted : lowered;
  } else if (lift_sensor_present != 0) {
    if (lift_sensor_calibrated != 0) {
      state = lift_sensor_lifted != 0 ? lifted : lowered;
    } else if (row_count > 0) {
      state = row_lifted != 0 ? lifted : lowered;
    }
  } else if (srm_present != 0) {
    // States 3 to 7 also fit the three bits and leave "--", while is_lifted() treats any nonzero
    // state as lifted.
    if (srm_state == 0) state = lowered;
    if (srm_state == 1) state = lifted;
    if (srm_state == 2) state = "Transport";
  } else if (row_count > 0) {
    state = row_lifted != 0 ? lifted : lowered;
  }
  return translate_chars(state);
}

void PlanterLiftState::configure(const veltrin::config::PlanterConfig& config) {
  // The cap keeps a huge unsigned row count from turning negative in the signed field.
  row_total = static_cast<int32_t>(std::min<uint32_t>(config.planter().num_rows(), INT32_MAX));
  drives_configured = lift_drives_configured(config) ? 1 : 0;
  lift_sensor_calibrated = veltrin::config::lift_sensor_calibrated(config) ? 1 : 0;
  update_known();
  publish();
}

void PlanterLiftState::set_cpm_lift(int64_t time, int lift_value) {
  // Stored before the early return, so that an unchanged message still keeps the input from
  // expiring.
  cpm_time_us = time;
  const uint8_t lifted = lift_value >= 1 ? 1 : 0;
  // The presence check matters after expiry: cpm_lifted is then 0, and a first "lowered" message
  // would otherwise look unchanged and leave the input absent.
  if (lifted == cpm_lifted && cpm_present != 0) return;
  cpm_lifted = lifted;
  cpm_present = 1;
  known = 1;
  publish();
}

void PlanterLiftState::set_lift_sensor(float height_percent, int lifted_flag) {
  if (simulated_lowering == 0) lift_sensor_lifted = lifted_flag == 1 ? 1 : 0;
  // A negative height leaves the last one in place, and 120 is stored as 100. The stored height
  // therefore stays clear of the -1 that marks nothing published yet.
  if (height_percent >= 0.0f) lift_sensor_height = std::min(height_percent, kLiftHeightCap);
  lift_sensor_present = 1;
  lift_sensor_time_us = clock->monotonic_us();
  update_known();
  publish();
}

void PlanterLiftState::process_srm_planter_height(const ThreadComm::PlanterControlPlanterHeightPacket& message) {
  srm_state = static_cast<uint8_t>(message.section & 0x07);
  srm_height = message.height;
  if (opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "SRM_PlanterHeight proc = %d %.1f\n", clock->wall_us(), static_cast<int>(srm_state),
                 static_cast<double>(srm_height));
  }
  srm_present = 1;
  // The arrival time is read from the monotonic clock, the one publish() uses by default; the wall
  // clock serves the trace alone.
  srm_time_us = clock->monotonic_us();
  update_known();
  publish();
}

void PlanterLiftState::set_row_status(std::span<const ThreadComm::RowLiftSensor> rows) {
  row_count = 0;
  row_lifted = 0;
  // A negative total is raised to 0 before the cast, which would otherwise make it enormous. Until
  // configure() has set row_total, no row is counted.
  const std::size_t count =
      std::min({rows.size(), static_cast<std::size_t>(std::max(row_total, 0)), static_cast<std::size_t>(kLiftRows)});
  for (std::size_t row = 0; row < count; ++row) {
    if ((rows[row].type & kLiftStatusMask) != kLiftStatusReporting) continue;
    ++row_count;
    if (rows[row].value > kLiftRowLiftedAbove) row_lifted = 1;
  }
  // Refreshed even when no row reports; row_count is then 0 and the rows have no say in is_known()
  // or is_lifted().
  row_time_us = clock->monotonic_us();
  update_known();
  publish();
}

// Treats the first 24 bytes of this object as the packet's contents, so the order and size of
// those fields are part of the message. A field added or moved among them changes what the
// receiver reads.
void PlanterLiftState::publish(int64_t time) {
  const int64_t now = time != 0 ? time : clock->monotonic_us();
  const auto* inputs = reinterpret_cast<const uint8_t*>(this);
  // Bytes are compared, so a tiny height change is enough to send. Unchanged inputs go out again
  // only when a call comes more than 1,000,000 µs after the last packet.
  if (std::memcmp(inputs, last_published, kInputBytes) != 0 || now - last_publish_time_us > kRepublishAfterUs) {
    ThreadComm::DcPlanterLiftPacket packet{};
    packet.header.type = ThreadComm::DC_PACKET_TYPE_PLANTER_LIFT_DATA;
    std::memcpy(packet.inputs, inputs, kInputBytes);
    outputs->post_lift_data(packet);
    std::memcpy(last_published, inputs, kInputBytes);
    last_publish_time_us = now;
  }
  const auto commanded = [this](std::size_t offset) { return last_commanded[offset]; };
  // Height, row and pass changes do not trigger the command, as it carries none of them.
  // drives_configured lies outside the 24 bytes and so has its own copy of the commanded value.
  if (lift_sensor_calibrated != commanded(offsetof(PlanterLiftState, lift_sensor_calibrated)) ||
      lift_sensor_present != commanded(offsetof(PlanterLiftState, lift_sensor_present)) ||
      lift_sensor_lifted != commanded(offsetof(PlanterLiftState, lift_sensor_lifted)) ||
      drives_configured != drives_configured_commanded) {
    // A present, calibrated and lifted sensor with drives configured gives 0x0F; a present,
    // uncalibrated and lowered one with drives gives 0x03.
    uint8_t flags = 0;
    if (lift_sensor_present != 0) flags |= 0x01;
    if (drives_configured != 0) flags |= 0x02;
    if (lift_sensor_present != 0 && lift_sensor_calibrated != 0) flags |= 0x04;
    if (lift_sensor_lifted != 0) flags |= 0x08;
    outputs->post_planter_height(flags);
    std::memcpy(last_commanded, inputs, kInputBytes);
    drives_configured_commanded = drives_configured;
  }
}
