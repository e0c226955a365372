// The row-module driver's commands: the planter and periph configurations,
// the downforce and motor commands (kept for device objects created later)
// and the row data commands; the rest is the command state's.
#include "PlanterConfig.pb.h"
#include "comm/drivers/srm.h"
#include "comm/features/planter_feature_status.h"
#include "comm/link/comm_ready.h"
#include "comm/periph/periph_srm.h"
#include "config_manager/change_classes.h"
#include "config_manager/module_row_map.h"
#include "packets/comm_in_packets.h"

namespace Comm {
namespace {

// Every value other than 1 selects display mode, including values with no meaning of their own.
LiveSeedMode srm_live_seed_mode(int32_t mode) { return mode == 1 ? LiveSeedMode::kLogging : LiveSeedMode::kDisplay; }

}  // namespace

// Row-module commands go on to handle_srm_command(). Of the rest, only a CAN test is taken, and it
// goes to the first device alone; without a device in that slot it is dropped and not kept for
// later.
void Srm::handle_command(ThreadComm::CommInPacket& command) {
  if (command.type() == ThreadComm::COMM_IN_SUB_SRM) {
    handle_srm_command(command);
    return;
  }
  if (command.type() != ThreadComm::COMM_IN_CAN_TEST || devices_.empty() || devices_[0] == nullptr) return;
  if (const auto* test = dynamic_cast<const ThreadComm::comm_in_can_test*>(&command)) {
    devices_[0]->set_can_test_config(*test);
  }
}

void Srm::handle_srm_command(const ThreadComm::CommInPacket& command) {
  if (command.type() != ThreadComm::COMM_IN_SUB_SRM) return;
  switch (ThreadComm::comm_in_word0(command)) {
    case ThreadComm::COMM_IN_SRM_PLANTER_CONFIG:
      take_planter_config(command);
      break;
    case ThreadComm::COMM_IN_SRM_PERIPH_CONFIG:
      take_periph_config(command);
      break;
    case ThreadComm::COMM_IN_SRM_DOWNFORCE_CONTROL:
      take_downforce_control(command);
      break;
    case ThreadComm::COMM_IN_SRM_MOTOR_CONTROL:
      // The command is used twice: the motor part goes to the devices, and commands_ picks out the
      // load speed.
      take_motor_control(command);
      commands_.handle(command);
      break;
    case ThreadComm::COMM_IN_SRM_START_LIVE_SEED_DATA:
    case ThreadComm::COMM_IN_SRM_STOP_LIVE_SEED_DATA:
    case ThreadComm::COMM_IN_SRM_ROW_STATUS:
    case ThreadComm::COMM_IN_SRM_RESET_SEED_STATISTICS:
      take_row_commands(command);
      break;
    default:
      commands_.handle(command);
      break;
  }
  // These steps are checked after every row-module command, whatever it was. The second test reads
  // state_ again, so one command can take the driver from the daisy chain through to booting when
  // the planter configuration arrived earlier.
  if (state_ == SRM_DRIVER_STATE_DAISY_CHAIN && daisy_.is_complete()) set_state(SRM_DRIVER_STATE_PLANTER_CONFIG);
  if (state_ == SRM_DRIVER_STATE_PLANTER_CONFIG && planter_config_received_) set_state(SRM_DRIVER_STATE_BOOTING);
}

void Srm::take_planter_config(const ThreadComm::CommInPacket& command) {
  const auto* planter = dynamic_cast<const ThreadComm::comm_in_srm_planter_config*>(&command);
  if (planter == nullptr) return;
  // A reference into the command, valid for this call only; the copy kept in planter_config_ is
  // what devices created later are given.
  const veltrin::config::PlanterConfig& config = planter->config.config();
  ThreadComm::row_module_map_update(row_map_, config);
  for (const auto& device : devices_) {
    if (device != nullptr) device->configure_from_planter(config);
  }
  electric_drives_ = ThreadComm::has_electric_drives(config);
  daisy_.set_planter_config(config);
  features_.set_configuration(config);
  rows_.apply_planter_config(config);
  // handle_srm_command() tests this mark right after this call to decide whether the driver may go
  // on to booting.
  planter_config_received_ = true;
  planter_config_ = planter->config;
  // Marks the gyro offset as waiting again, so each planter configuration leads to a new gyro
  // message even when the offset has not changed.
  commands_.configure_gyro(config);
}

void Srm::take_periph_config(const ThreadComm::CommInPacket& command) {
  const auto* periph = dynamic_cast<const ThreadComm::comm_in_srm_periph_config*>(&command);
  if (periph == nullptr) return;
  const std::optional<SrmDeviceTable> previous = srm_table_from_bytes(periph->table);
  // Bytes that do not make a table leave the daisy chain with what it had before.
  if (previous) daisy_.set_periph_config(*previous);
}

void Srm::take_downforce_control(const ThreadComm::CommInPacket& command) {
  const auto* control = dynamic_cast<const ThreadComm::comm_in_srm_downforce_control*>(&command);
  if (control == nullptr) return;
  for (const auto& device : devices_) {
    if (device != nullptr) device->update_port_enables(control->port_enables);
  }
  rows_.row_unit().set_row_flags(control->port_enables);
  // Keeps the newest command whole, so hand_stored_commands() can give the same port enables to a
  // device created later.
  downforce_control_ = *control;
}

void Srm::take_motor_control(const ThreadComm::CommInPacket& command) {
  const auto* control = dynamic_cast<const ThreadComm::comm_in_srm_motor_control*>(&command);
  if (control == nullptr) return;
  for (const auto& device : devices_) {
    if (device != nullptr) {
      // Commands a device loses in this update are added to the counter inside commands_, the same
      // one that expiry after a GPS message adds to. take_counters() therefore reports both
      // together.
      device->update_motor_commands(*control, rows_.row_status_words(), commands_.motor_command_counter());
    }
  }
  // Stored even when no device exists yet; hand_stored_commands() passes it on.
  motor_control_ = *control;
}

// The class of the command decides which branch runs. Only the statistics reset is recognised by
// its number, as nothing is read from it. Unlike the configuration and control commands, none of
// these are stored for later devices.
void Srm::take_row_commands(const ThreadComm::CommInPacket& command) {
  const int64_t now = clock_.monotonic_us();
  if (const auto* start = dynamic_cast<const ThreadComm::comm_in_srm_start_live_seed_data_cmd*>(&command)) {
    rows_.live_seed().start(now, {start->row, start->marker, srm_live_seed_mode(start->mode)});
  } else if (const auto* stop = dynamic_cast<const ThreadComm::comm_in_srm_stop_live_seed_data_cmd*>(&command)) {
    rows_.live_seed().stop(now, srm_live_seed_mode(stop->mode));
  } else if (const auto* status = dynamic_cast<const ThreadComm::comm_in_srm_row_status*>(&command)) {
    // The second argument is true when the row status comes from the TK source, as ready_ reports
    // at the time of the command.
    rows_.new_seed().set_row_mask(status->rows_expected, ready_.row_status_source() == TC_ROW_STATUS_SOURCE_TK);
  } else if (ThreadComm::comm_in_word0(command) == ThreadComm::COMM_IN_SRM_RESET_SEED_STATISTICS) {
    rows_.seed().reset_rows();
  }
}

// Repeats for the present devices what the take functions did when the commands arrived:
// configuration first, then port enables, then motor commands. It goes through every device, not
// just new ones, so an existing device receives the stored commands again. Anything not yet
// received is skipped.
void Srm::hand_stored_commands() {
  for (const auto& device : devices_) {
    if (device == nullptr) continue;
    if (planter_config_) device->configure_from_planter(planter_config_->config());
    if (downforce_control_) device->update_port_enables(downforce_control_->port_enables);
    if (motor_control_) {
      device->update_motor_commands(*motor_control_, rows_.row_status_words(), commands_.motor_command_counter());
    }
  }
}

}  // namespace Comm
