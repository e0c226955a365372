/*
 * Copies one fix's finished rate records into whichever of the two command outputs the caller
 * supplied; a null pointer skips that output. No rate is worked out here, so rates, commands and
 * event distances must be final before the call.
 */
#include "dataproc/rate_control/rate_command_writer.h"

#include <algorithm>

#include "dataproc/control_ports/control_ports.h"
#include "dataproc/control_ports/rate_records.h"
#include "packets/comm_in_sv_packets.h"

namespace {

void write_motor_control(const RateRecords& records, ThreadComm::comm_in_srm_motor_control& out) {
  out.drives = records.drives;
  // Without kDose records the output's kDose part keeps whatever it already held.
  if (records.has_kdose) out.kdose = records.kdose;
}

void write_sv(const RateRecords& records, ThreadComm::comm_in_sv_events& out) {
  // The smaller of the two sizes bounds the loop, and entries past it are left untouched.
  const int drives = std::min<int>(records.record_count, static_cast<int>(out.drives.size()));
  for (int d = 0; d < drives; ++d) {
    const ThreadComm::MotorDriveRecord& in = records.drives[d];
    ThreadComm::SvDriveEntry& entry = out.drives[d];
    // An entry has room for one tank, so tank 1 is not sent on this path.
    entry.current_motor_distance = in.tanks[0].command;
    entry.event_motor_distance = in.tanks[0].next_command;
    entry.distance_to_event = in.distance_ft_x100;
    entry.population = in.tanks[0].rate;
  }
  const int serials = std::min<int>(records.serial_count, static_cast<int>(out.serials.size()));
  for (int s = 0; s < serials; ++s) {
    const SerialRateRecord& in = records.serials[s];
    ThreadComm::SvSerialEntry& entry = out.serials[s];
    entry.distance_to_event = in.distance_ft_x100;
    entry.current_rate = static_cast<uint8_t>(in.step);
    entry.event_rate = static_cast<uint8_t>(in.next_step);
  }
}

}  // namespace

void write_rate_command(const RateRecords& records, const RateCommand& command) {
  if (command.motor_control != nullptr) write_motor_control(records, *command.motor_control);
  if (command.sv != nullptr) write_sv(records, *command.sv);
}
