// A row module's configuration messages: filled from the planter, sent when
// due, forced when the module asks for them; the port enables.
#include <optional>
#include <string>

#include "PlanterConfig.pb.h"
#include "comm/periph/periph_srm.h"
#include "comm/periph/srm_config_trace.h"
#include "config_manager/module_row_map.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {
namespace {

// Turns the planter configuration into one slot per message and sends the slots one at a time.
// configure_from_planter recomputes setup_ and loads the slots from it; the two send methods then
// try their slots in a fixed order and return at the first one that gives a message. force_config
// marks slots when the module asks for them, and update_port_enables patches two bits between
// planter changes. Payload bytes live in both setup_ and slots_, so a change has to reach both.
template <typename Slot, std::size_t N>
void srm_load_slot(Slot& slot, const SrmPayload<N>& payload) {
  slot.payload = payload.bytes;
  if (payload.written) slot.set_pending();
  if (payload.enabled) slot.enable();
}

// Sends slot when due, and logs its trace line when log is set.
template <typename Slot, typename Trace>
int srm_send_traced(Slot& slot, std::span<uint8_t> packet, bool log, int index, Trace trace) {
  const int length = slot.send(packet);
  if (length > 0 && log) {
    debug_printf(DLOG_TS "%s\n", get_current_time_us(), trace(index, std::span(slot.payload)).c_str());
  }
  return length;
}

}  // namespace

void PeriphSrm::configure_from_planter(const veltrin::config::PlanterConfig& config) {
  // The old setup_ is also an input, so values such as the port enable bits can carry over into
  // the new one.
  setup_ = compute_srm_setup(config, index, row_map_, setup_);
  srm_load_slot(slots_.general, setup_.general);
  srm_load_slot(slots_.kalvorn_port, setup_.kalvorn_port);
  srm_load_slot(slots_.krotor, setup_.krotor);
  srm_load_slot(slots_.seed_sensor, setup_.seed_sensor);
  srm_load_slot(slots_.ravelt, setup_.ravelt);
  srm_load_slot(slots_.ravelt_sensor, setup_.ravelt_sensor);
  srm_load_slot(slots_.firmer, setup_.firmer);
  for (std::size_t side = 0; side < slots_.kdose.size(); ++side) srm_load_slot(slots_.kdose[side], setup_.kdose[side]);
  srm_load_slot(slots_.retrovel, setup_.retrovel);
  srm_load_slot(slots_.wprism, setup_.wprism);
}

int PeriphSrm::send_leading_config(std::span<uint8_t> packet) {
  const bool log = opt::d_srm || opt::d_detailed_log;
  // The packet holds one message, so a nonzero length ends the call; kalvorn_port waits for a
  // later call while general is due.
  if (int n = srm_send_traced(slots_.general, packet, log, index, srm_general_config_trace)) return n;
  return srm_send_traced(slots_.kalvorn_port, packet, log, index, srm_kalvorn_port_config_trace);
}

int PeriphSrm::send_config(std::span<uint8_t> packet) {
  const bool detailed = opt::d_srm_detailed || opt::d_detailed_log;
  if (int n = srm_send_traced(slots_.krotor, packet, detailed, index, srm_krotor_config_trace)) return n;
  if (int n = srm_send_traced(slots_.seed_sensor, packet, detailed, index, srm_seed_sensor_config_trace)) return n;
  if (int n = srm_send_traced(slots_.ravelt, packet, detailed, index, srm_ravelt_config_trace)) return n;
  if (int n = srm_send_traced(slots_.ravelt_sensor, packet, detailed, index, srm_ravelt_sensor_config_trace)) return n;
  if (int n = srm_send_traced(slots_.firmer, packet, detailed, index, srm_firmer_calibration_trace)) return n;
  if (int n = srm_send_traced(slots_.retrovel, packet, detailed, index, srm_retrovel_calibration_trace)) return n;
  if (int n = srm_send_traced(slots_.wprism, packet, detailed, index, srm_wprism_config_trace)) return n;
  // The kdose slots come last and go out without a trace line.
  for (auto& kdose : slots_.kdose) {
    if (int n = kdose.send(packet)) return n;
  }
  return 0;
}

void PeriphSrm::update_port_enables(std::span<const uint8_t, kSrmPlanterRows> row_flags) {
  const std::optional<int> row = ThreadComm::module_to_row(row_map_, index);
  // A module with no row, or one outside the table, keeps its enables; the check also guards the
  // array index below.
  if (!row || *row < 0 || *row >= kSrmPlanterRows) return;
  const uint8_t flags = row_flags[static_cast<std::size_t>(*row)];
  // Bits 0-1 of byte 0; kept in the setup too, which no planter change writes.
  uint8_t& byte0 = setup_.kalvorn_port.bytes[0];
  // The flags are inverted and crossed: flag bit 2 clears bit 0, and flag bit 0 clears bit 1.
  // Flags 0x04 give 0x02, 0x05 give 0 and 0 gives 0x03; the upper six bits stay as they were.
  byte0 = static_cast<uint8_t>((byte0 & ~0x03) | ((flags & 0x04) ? 0 : 0x01) | ((flags & 0x01) ? 0 : 0x02));
  slots_.kalvorn_port.payload[0] = byte0;
  // Pending is raised even when the two bits did not change.
  slots_.kalvorn_port.set_pending();
}

void PeriphSrm::force_config(int format) {
  // The cases are decimal but the default branch logs hex, so format 172, which has no case, shows
  // as 0xac.
  switch (format) {
    case 51: slots_.wprism.set_force(); break;
    case 71: slots_.retrovel.set_force(); break;
    case 153:
      for (auto& kdose : slots_.kdose) kdose.set_force();
      break;
    case 169: slots_.krotor.set_force(); break;
    case 170: slots_.general.set_force(); break;
    case 171: slots_.seed_sensor.set_force(); break;
    case 173: slots_.ravelt.set_force(); break;
    case 175: slots_.kalvorn_port.set_force(); break;
    case 201: slots_.ravelt_sensor.set_force(); break;
    case 215: slots_.firmer.set_force(); break;
    default:
      if (opt::d_unhandled_packets) {
        debug_printf(DLOG_TS "J1939 request ignored by SRM, PDU Format = 0x%x\n", get_current_time_us(), format);
      }
      break;
  }
}

}  // namespace Comm
