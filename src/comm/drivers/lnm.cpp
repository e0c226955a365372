// The Lintrel driver: readiness of the Lintrel system, routing of packets
// and commands to the module records.
#include "comm/drivers/lnm.h"

#include <algorithm>
#include <array>
#include <utility>

#include "comm/datasets/planter_control_post.h"
#include "comm/drivers/lintrel_data_record.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/comm_modes.h"
#include "comm/link/dc_post.h"
#include "comm/periph/periph_lnm.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_sv_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/packet_bytes.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr int kSvEventsCommand = 0;
constexpr int kSvSetConfigCommand = 1;
constexpr int kSvQuickStartCommand = 2;

}  // namespace

const char* lnm_driver_state_name(int state) {
  static constexpr std::array<const char*, 2> kNames = {"LNM_DRIVER_STATE_DETECTING", "LNM_DRIVER_STATE_RUNNING"};
  return state >= 0 && state < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(state)] : "<Bad>";
}

Lnm::Lnm(LnmLinks links) : links_(std::move(links)) {
  if (!links_.post_planter_control) links_.post_planter_control = post_to_planter_control;
}

Lnm::~Lnm() = default;

int64_t Lnm::log_time() const { return links_.clock.wall_us(); }

void Lnm::set_periph(Periph* periph) {
  Driver::set_periph(periph);
  if (auto* lnm = dynamic_cast<PeriphLnm*>(periph)) lnm_periphs_.push_back(lnm);
}

void Lnm::add_lnm_periph(PeriphLnm& periph) { set_periph(&periph); }

bool Lnm::module_running(int index) const {
  return std::any_of(lnm_periphs_.begin(), lnm_periphs_.end(), [index](PeriphLnm* p) {
    return p->data_record().index() == index && p->state() == LNM_STATE_RUNNING;
  });
}

bool Lnm::readiness() const {
  const auto settled = [](const PeriphLnm* p) {
    return p->state() == LNM_STATE_RESET || p->state() == LNM_STATE_RUNNING;
  };
  const auto running = [](const PeriphLnm* p) { return p->state() == LNM_STATE_RUNNING; };
  return !lnm_periphs_.empty() && std::all_of(lnm_periphs_.begin(), lnm_periphs_.end(), settled) &&
         std::any_of(lnm_periphs_.begin(), lnm_periphs_.end(), running);
}

void Lnm::set_state(LnmDriverState new_state) {
  if (new_state == state_) return;
  if (opt::d_lnm) {
    debug_printf(DLOG_TS "RESET: LNM Driver state transition: %s -> %s\n", log_time(), lnm_driver_state_name(state_),
                 lnm_driver_state_name(new_state));
  }
  state_ = new_state;
}

void Lnm::evaluate_state() {
  const bool ready = readiness();
  if (state_ == LNM_DRIVER_STATE_DETECTING && ready) {
    set_state(LNM_DRIVER_STATE_RUNNING);
    ThreadComm::DcBodyHeader header{};
    header.type = ThreadComm::DC_PACKET_TYPE_LNM_READY;
    header.time = links_.clock.monotonic_us();
    links_.poster.post(packet_bytes(header));
  } else if (state_ == LNM_DRIVER_STATE_RUNNING && !ready) {
    set_state(LNM_DRIVER_STATE_DETECTING);
  }
}

int Lnm::get_write_data(std::span<uint8_t> packet) {
  bool changed = false;
  for (PeriphLnm* periph : lnm_periphs_) changed = periph->take_state_changed() || changed;
  if (changed) evaluate_state();
  for (PeriphLnm* periph : lnm_periphs_) {
    if (const int length = periph->get_write_data(packet); length > 0) return length;
  }
  return 0;
}

void Lnm::process_read_data(std::span<const uint8_t> packet) {
  if (opt::disable_lnm) return;
  const int source = incab_src_addr(incab_id(packet));
  const auto from = std::find_if(lnm_periphs_.begin(), lnm_periphs_.end(),
                                 [source](const PeriphLnm* p) { return p->address == source; });
  if (from != lnm_periphs_.end()) (*from)->process(packet);
}

void Lnm::enable(int on) {
  if (opt::d_lnm || opt::d_detailed_log) debug_printf(DLOG_TS "LNM enable %i\n", log_time(), on);
  for (PeriphLnm* periph : lnm_periphs_) periph->enable(on);
}

void Lnm::reset() {
  if (opt::d_lnm || opt::d_detailed_log) debug_printf(DLOG_TS "LNM reset\n", log_time());
  for (PeriphLnm* periph : lnm_periphs_) periph->reset();
}

void Lnm::handle_command(ThreadComm::CommInPacket& command) {
  if (command.type() == ThreadComm::COMM_IN_SUB_SV) {
    sv_command(command);
  } else if (command.type() == ThreadComm::COMM_IN_CAN_TEST && !lnm_periphs_.empty()) {
    if (const auto* test = dynamic_cast<const ThreadComm::comm_in_can_test*>(&command)) {
      lnm_periphs_.front()->start_can_test(*test);
    }
  }
}

void Lnm::sv_command(const ThreadComm::CommInPacket& command) {
  const int32_t sub_command = ThreadComm::comm_in_word0(command);
  const auto without_data = [&] {
    debug_printf(DLOG_TS "Warning, LNM command %i does not carry its data\n", log_time(), sub_command);
  };
  switch (sub_command) {
    case kSvSetConfigCommand: {
      if (opt::d_lnm || opt::d_detailed_log) debug_printf(DLOG_TS "LNM: COMM_IN_SV_SET_CONFIG\n", log_time());
      const auto* set_config = dynamic_cast<const ThreadComm::comm_in_sv_set_config*>(&command);
      if (set_config == nullptr) return without_data();
      for (PeriphLnm* periph : lnm_periphs_) periph->set_config(set_config->config);
      return;
    }
    case kSvQuickStartCommand: {
      const auto* quick_start = dynamic_cast<const ThreadComm::comm_in_sv_quick_start*>(&command);
      if (quick_start == nullptr) return without_data();
      for (PeriphLnm* periph : lnm_periphs_) periph->set_quick_start(quick_start->value);
      return;
    }
    case kSvEventsCommand: {
      const auto* events = dynamic_cast<const ThreadComm::comm_in_sv_events*>(&command);
      if (events == nullptr) return without_data();
      if (links_.modes.demo()) simulate_demo(*events);
      for (PeriphLnm* periph : lnm_periphs_) {
        if (periph->state() == LNM_STATE_RUNNING) periph->queue_events(*events);
      }
      return;
    }
    default: debug_printf(DLOG_TS "Warning, unknown LNM command in comm_in: %i\n", log_time(), sub_command); return;
  }
}

void Lnm::set_demo_flow(bool on) {
  demo_flow_ = on;
  for (PeriphLnm* periph : lnm_periphs_) periph->set_demo_flow(on);
}

std::span<const int32_t> Lnm::demo_rows() const {
  return std::span(demo_rows_).first(static_cast<std::size_t>(demo_row_count_));
}

}  // namespace Comm
