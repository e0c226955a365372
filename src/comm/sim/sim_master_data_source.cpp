// The simulation master: file choice, opening of the replay, and the
// routing of the bus's packets to and from the simulated modules.
#include "comm/sim/sim_master_data_source.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "PlanterConfig.pb.h"
#include "comm/drivers/driver.h"
#include "comm/framing/incab_packet.h"
#include "comm/sim/cpm_sim_periph.h"
#include "comm/sim/lnm_sim_periph.h"
#include "comm/sim/nbm_sim_periph.h"
#include "comm/sim/srm_sim_periph.h"
#include "comm/sim/tessik_conn_sim_periph.h"
#include "comm/sources/gps_sim_data_source.h"
#include "config/change_set/config_ref.h"
#include "config/field_data/configuration_keys.h"
#include "config_manager/config_paths.h"
#include "debuglog/debug_log.h"
#include "fieldmap/field_map_parser.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/planter_control_gateway_packets.h"
#include "packets/planter_control_lnm_vr_packet.h"
#include "platform/clock.h"
#include "util/file_name_check.h"

namespace Comm {
namespace {

// The first file format whose records are protocol buffers.
constexpr int kSimFirstRecordFormat = 30;
// The body of the start-of-simulation packet: its type, then zeros.
constexpr std::size_t kSimStartBodySize = 17;
// How often the Lintrel height sensor reaches planter control.
constexpr uint64_t kSimHeightPostPeriodUs = 100'000;

// The name goes into the path unchanged, so a name from outside must pass is_plain_file_name
// first.
std::string simulation_file_path(const std::string& name) {
  return std::string(ThreadComm::kSimulationFolder) + "/sim_" + name + ".dat";
}

// The error_code form does not throw for a path that can't be examined; that counts as no file, as
// a directory does.
bool is_file(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The span points into the packet itself and is valid only while that object lives. The callers
// below pass local packets, so a post function must not keep the span after it returns.
template <typename Packet>
std::span<const uint8_t> body_of(const Packet& packet) {
  return {reinterpret_cast<const uint8_t*>(&packet), sizeof packet};
}

}  // namespace

// The version members are declared before population_ and stand_controller_, so they are already
// built when passed on. The controller's callback captures this, which ties it to this one
// object's address. The omap option only sets the starting gateway kind; set_gateway_kind() can
// change it later.
SimMasterDataSource::SimMasterDataSource(ClockSource& clock, GpsSimDataSource* gps, SimMasterPosts posts,
                                         const std::string& firmware_dir, std::string nbm_serial_path)
    : clock_(clock),
      gps_(gps),
      posts_(std::move(posts)),
      tk_version_(tk_sim_image_version(firmware_dir)),
      lnm_version_(lnm_sim_image_version(firmware_dir)),
      nbm_version_(nbm_sim_image_version(firmware_dir)),
      cx_version_(cx_sim_image_version(firmware_dir)),
      gateway_kind_(opt::omap != 0 ? 1 : 0),
      population_(tk_version_, lnm_version_, nbm_version_, FirmwareVersion{}, std::move(nbm_serial_path)),
      stand_controller_(
          clock, [this] { return stand_drive_rps(); }, cx_version_) {}

SimMasterDataSource::~SimMasterDataSource() = default;

// Only chooses the path; the file is opened by the next replay step. Closing comes first even when
// the same name is chosen again, which restarts the replay and lets a file that failed be tried
// once more.
std::string SimMasterDataSource::select_simulation_file(const std::string& name) {
  close_replay();
  if (is_plain_file_name(name)) {
    path_ = simulation_file_path(name);
    if (is_file(path_)) return name;
  }
  static const std::string kFallbackName = "data";
  path_ = simulation_file_path(kFallbackName);
  if (is_file(path_)) return kFallbackName;
  path_.clear();
  return {};
}

// A mode other than 0 and 1 leaves the replay open, but read() then steps it only with option
// sim_gps.
void SimMasterDataSource::set_active(int mode) {
  active_ = mode;
  if (mode == 0 && opt::sim_gps == 0) close_replay();
}

void SimMasterDataSource::close_replay() {
  replay_.close();
  // Drops what the old replay had queued, so that the GPS source does not deliver it after another
  // file is selected.
  if (gps_ != nullptr) gps_->discard_queued();
  open_failed_ = false;
  end_announced_ = false;
}

// A missing file returns false without setting open_failed_, so each later step looks for it
// again. A file that is there but can't be used sets the flag, which stops the retries and keeps
// the log from filling with one message per read.
bool SimMasterDataSource::open_replay() {
  replay_.close();
  if (path_.empty() || !is_file(path_)) return false;
  FieldMapConfigHolder holder;
  std::array<int32_t, kSimMaxRows> rum_rows{};
  int format = 0;
  int64_t first_record = 0;
  {
    FieldMapParser parser(path_, FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
    if (parser.open() != 1 || parser.read_header(holder, &format, nullptr, nullptr, rum_rows.data()) != 1) {
      debug_printf(DLOG_TS "Error opening protocol buffer sim file %s\n", get_current_time_us(), path_.c_str());
      open_failed_ = true;
      return false;
    }
    // Format 29 is refused, 30 is accepted.
    if (format < kSimFirstRecordFormat) {
      debug_printf(DLOG_TS "Non-protocol buffer sim field map files are not supported (%s, %d)\n",
                   get_current_time_us(), path_.c_str(), format);
      open_failed_ = true;
      return false;
    }
    // The parser has just read the header, so its position is where the records begin. It lives
    // only in this block and is gone before the replay opens the same file.
    first_record = parser.position();
  }
  // Opened before the modules are rebuilt, so a failure here leaves the earlier modules in place.
  if (!replay_.open(path_, first_record)) {
    debug_printf(DLOG_TS "Error opening protocol buffer sim file %s\n", get_current_time_us(), path_.c_str());
    open_failed_ = true;
    return false;
  }
  // The file's header records no planter: the simulated modules are those
  // of the planter the display is configured for.
  population_.build(veltrin::config::ConfigRef::current().config(), rum_rows);
  std::array<uint8_t, kSimStartBodySize> start{};
  ThreadComm::write_dc_header(start, ThreadComm::DC_PACKET_TYPE_GPS_BEGINNING_OF_SIM, 0);
  // Sent only once the records are open and the modules built, so a file that fails announces no
  // start.
  if (posts_.dc) posts_.dc(start);
  return true;
}

// Opens the replay on the first step after a selection, then plays it up to now_us.
void SimMasterDataSource::step_replay(uint64_t now_us) {
  if (path_.empty()) return;
  if (!replay_.is_open() && (open_failed_ || !open_replay())) return;
  // Made afresh for each step, because the GPS source, the gateway kind and the mode can change
  // between reads.
  SimReplayTargets targets{population_, incab_, gateway_, gps_, gateway_kind_ == 1, active_ == 1};
  replay_.step(now_us, targets);
  if (gps_ == nullptr) announce_end(now_us);
}

// Reaching the end of the file is not enough, as the last record may still lie ahead in time. If
// it is due at 5,000,000 us, a read at 4,900,000 announces nothing and the first one at or after
// 5,000,000 announces the end, once for each opening.
void SimMasterDataSource::announce_end(uint64_t now_us) {
  if (end_announced_ || !replay_.at_end() || now_us < replay_.last_record_us()) return;
  end_announced_ = true;
  std::array<uint8_t, sizeof(ThreadComm::DcBodyHeader)> end{};
  ThreadComm::write_dc_header(end, ThreadComm::DC_PACKET_TYPE_GPS_END_OF_SIM, static_cast<int64_t>(now_us));
  if (posts_.dc) posts_.dc(end);
}

int SimMasterDataSource::read(std::span<uint8_t> buffer) {
  const auto now_us = static_cast<uint64_t>(std::max<int64_t>(clock_.monotonic_us(), 0));
  // The replay moves on before the modules are polled, so what a record feeds them can go out in
  // the same read. With option sim_gps it also moves on while the read itself passes to the inner
  // source.
  if (active_ == 1 || opt::sim_gps != 0) step_replay(now_us);
  if (active_ == 1) follow_lintrel_height(now_us);
  if (active_ != 1 || buffer.empty()) return inner_ != nullptr ? inner_->read(buffer) : 0;
  // A short buffer is refused before any module is asked, so no packet is taken from a module and
  // then lost.
  if (buffer.size() < kIncabMaxPacketLength || !next_simulated_packet(now_us, buffer)) return 0;
  return static_cast<int>(packet_length(buffer));
}

// The first module with a packet due ends the search, so the order here is also the priority:
// gateway module, row modules, connectors, Lintrel modules, control module, Nimbrel module.
bool SimMasterDataSource::next_simulated_packet(uint64_t now_us, std::span<uint8_t> out) {
  // The two modules have different types; the cast gives both branches their common base.
  SimPeriph& gateway_module = gateway_kind_ == 1 ? static_cast<SimPeriph&>(gateway_) : incab_;
  if (gateway_module.next_packet(now_us, out)) return true;
  if (population_.row_modules().next_packet(now_us, out)) return true;
  for (int i = 0; i < population_.connector_count(); ++i) {
    if (population_.connector(i)->next_packet(now_us, out)) return true;
  }
  for (int i = 0; i < population_.lintrel_count(); ++i) {
    if (population_.lintrel_module(i)->next_packet(now_us, out)) return true;
  }
  CpmSimPeriph* control = population_.control_module();
  if (control != nullptr && control->next_packet(now_us, out)) return true;
  NbmSimPeriph* nimbrel = population_.nimbrel_module();
  return nimbrel != nullptr && nimbrel->next_packet(now_us, out);
}

int SimMasterDataSource::write(std::span<const uint8_t> bytes) {
  if (active_ != 1 || bytes.empty()) return inner_ != nullptr ? inner_->write(bytes) : 0;
  // The simulated modules parse what they get: only whole packets reach them.
  if (holds_incab_data(bytes) && packet_length(bytes) <= bytes.size()) deliver_to_modules(bytes);
  // Zero even for a delivered packet, unlike the other simulated links, which return the count
  // taken.
  return 0;
}

// Routes by group alone: modules of a group all get the packet, with no address compared here. The
// caller must have checked that the packet is whole.
void SimMasterDataSource::deliver_to_modules(std::span<const uint8_t> packet) {
  const uint32_t id = incab_id(packet);
  const int group = incab_group(id);
  if (group == kIdGroupGateway) {
    if (gateway_kind_ == 1) {
      gateway_.handle_packet(packet);
    } else {
      incab_.handle_packet(packet);
    }
  } else if (group == kIdGroupCan) {
    // The display-unit gateway also handles CAN packets; the in-cab module gets only those of the
    // gateway group.
    if (gateway_kind_ == 1) gateway_.handle_packet(packet);
    population_.row_modules().receive(packet);
    const auto now_us = static_cast<uint64_t>(std::max<int64_t>(clock_.monotonic_us(), 0));
    for (int i = 0; i < population_.lintrel_count(); ++i) {
      population_.lintrel_module(i)->handle_packet_at(packet, now_us);
    }
    if (CpmSimPeriph* control = population_.control_module()) control->handle_packet(packet);
  } else if (group == kIdGroupRs485 && incab_sub(id) == 0) {
    for (int i = 0; i < population_.connector_count(); ++i) population_.connector(i)->handle_packet(packet);
  } else if (group == kIdGroupRs485 && population_.nimbrel_module() != nullptr) {
    population_.nimbrel_module()->handle_packet(packet);
  }
}

// Called by the stand controller through the callback set in the constructor. The drives report
// hundredths, so 250 and 310 give 3.1.
double SimMasterDataSource::stand_drive_rps() {
  SrmSimPeriph* meter = population_.test_stand() ? population_.row_module(0) : nullptr;
  // Covers both a planter that is no test stand and a stand without a first row module.
  if (meter == nullptr) return 0.0;
  return std::max(meter->drive_rps_x100(0), meter->drive_rps_x100(1)) / 100.0;
}

void SimMasterDataSource::simulator_command(const ThreadComm::CommInPacket& command) {
  const int32_t sub_command = ThreadComm::comm_in_word0(command);
  if (sub_command != 0) {
    debug_printf(DLOG_TS "Warning, unknown simulator command in comm_in: %i\n", get_current_time_us(),
                 static_cast<int>(sub_command));
    return;
  }
  // The sub-command word does not prove the packet's type, so the cast checks it; a packet of
  // another type is ignored.
  const auto* strip = dynamic_cast<const ThreadComm::comm_in_sim_virtual_incab*>(&command);
  if (active_ != 1 || strip == nullptr) return;
  // With a file, the gateway modules carry the switch byte in their own reports. Both are set, so
  // a later change of gateway kind keeps the override.
  if (path_.empty()) {
    post_switch_status(strip->switch_status);
  } else {
    incab_.set_switch_override(strip->switch_status);
    gateway_.set_switch_override(strip->switch_status);
  }
  // No recorded module reports the strip's lift switch: it reaches the
  // Lintrel modules' height sensors and the planter control thread as a
  // lift sensor reading, with or without a file.
  for (int i = 0; i < population_.lintrel_count(); ++i) {
    population_.lintrel_module(i)->state().set_lifted(strip->lift != 0);
  }
  // From here on follow_lintrel_height() posts by itself. The lift was set on the modules first,
  // so the height posted below is read after the change.
  strip_seen_ = true;
  post_lift_sensor(strip->lift != 0 ? 1 : 0, lintrel_height());
}

float SimMasterDataSource::lintrel_height() {
  return population_.lintrel_count() > 0 ? static_cast<float>(population_.lintrel_module(0)->state().height()) : 0.0f;
}

void SimMasterDataSource::follow_lintrel_height(uint64_t now_us) {
  if (!strip_seen_ || population_.lintrel_count() == 0 || now_us < next_height_post_us_) return;
  // Counted from this read and not from the time that was due, so a late read causes no burst of
  // catching up: a post at 1,130,000 us puts the next at 1,230,000, even if this one was due at
  // 1,100,000.
  next_height_post_us_ = now_us + kSimHeightPostPeriodUs;
  post_lift_sensor(population_.lintrel_module(0)->state().lifted() ? 1 : 0, lintrel_height());
}

void SimMasterDataSource::post_switch_status(uint8_t switch_status) {
  ThreadComm::PlanterControlIncabStatusPacket status{};
  // The time comes from the monotonic clock, so it is not the time of day.
  const TimePair time = split_time_us(clock_.monotonic_us());
  status.type = PLANTER_CONTROL_IN_INCAB_STATUS;
  status.seconds = time.seconds;
  status.microseconds = time.microseconds;
  status.switch_status = switch_status;
  if (posts_.planter_control) posts_.planter_control(body_of(status));
  if (posts_.tk_virtual_incab) posts_.tk_virtual_incab(switch_status);
}

// Fields not set here stay zero. Both the strip command and the periodic post come through here,
// so planter control gets the same packet from either.
void SimMasterDataSource::post_lift_sensor(int lifted, float height) {
  ThreadComm::PlanterControlLnmVrDataPacket lift_state{};
  lift_state.type = PLANTER_CONTROL_IN_LNM_VR_DATA;
  lift_state.lifted = lifted;
  lift_state.height = height;
  if (posts_.planter_control) posts_.planter_control(body_of(lift_state));
}

}  // namespace Comm
