/*
 * Builds the row data sets and carries the calls that concern them together: the tick, the planter
 * configuration and the reset. The configuration is kept as a private copy, so that reset can
 * clear the sets and then configure them again from it. In the tick, the planter features tell
 * several sets whether their equipment is present. Planter heights and serial numbers bypass the
 * sets: a height becomes a packet for the planter control thread, a serial number a line in a text
 * file that is opened on first use.
 */
#include "comm/drivers/srm_row_data.h"

#include <string>

#include "PlanterConfig.pb.h"
#include "comm/datasets/planter_control_post.h"
#include "comm/features/planter_feature_status.h"
#include "comm/link/comm_ready.h"
#include "comm/link/dc_post.h"
#include "comm/module_record.h"
#include "datalog/data_log_packet.h"
#include "datalog/logging_file.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/packet_bytes.h"
#include "packets/planter_control_packets.h"
#include "packets/planter_control_planter_height_packet.h"
#include "platform/clock_source.h"
#include "util/string_printf.h"

namespace Comm {

namespace {

constexpr const char* kSrmRowDataSerialLog = "./data/srm_devices.txt";
constexpr int64_t kSrmRowDataHeightRepeatUsec = 1'000'000;
// One kind byte and eight text bytes.
constexpr std::size_t kSrmRowDataSerialBytes = 9;

bool srm_row_data_any_present(const FeatureRows& rows) {
  for (const auto& entry : rows) {
    if (entry.present) return true;
  }
  return false;
}

// The module's text bytes, each non-printable one as '?'.
std::string srm_row_data_printable(std::span<const uint8_t> bytes) {
  std::string text;
  // A line break in the module's bytes also becomes '?', so one serial number stays on one log
  // line.
  for (const uint8_t c : bytes) text.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
  return text;
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order of this list.
// Moving a set's declaration therefore changes when it attaches to the registry; moving its line
// here does not.
SrmRowData::SrmRowData(const Links& links)
    : clock_(links.clock),
      poster_(links.poster),
      row_map_(links.row_map),
      ready_(links.ready),
      features_(links.features),
      seed_(links.registry, links.poster),
      row_unit_(links.registry, links.poster),
      new_seed_(links.registry, links.clock, links.poster, links.ready),
      edrive_(links.registry, links.clock, links.poster, links.row_map),
      vellox_(links.registry, links.clock, links.poster),
      insecticide_(links.registry, links.clock, links.poster),
      liquid_(links.registry, links.clock, links.poster, links.row_map),
      wprism_(links.registry, links.clock, links.poster),
      firmer_(links.registry, links.clock, links.poster),
      retrovel_(links.registry, links.clock, links.poster),
      down_force_(links.registry, links.clock, links.poster),
      down_force_status_(links.registry, links.clock, links.poster),
      srm_status_(links.registry, links.clock, links.poster, links.row_map),
      live_seed_(links.row_map, links.poster, links.clock),
      stats_(links.poster) {}

// Defined here because the header only forward-declares LoggingFile, and the unique_ptr needs the
// complete type to delete it.
SrmRowData::~SrmRowData() = default;

// Read afresh at each call, so a change of the row status source takes effect with the next
// message or tick.
bool SrmRowData::harness_rows() const { return ready_.row_status_source == TC_ROW_STATUS_SOURCE_TK; }

void SrmRowData::tick(int64_t now_usec, bool electric_drives) {
  const PlanterFeatures& present = features_.features();
  seed_.tick(now_usec, harness_rows());
  row_unit_.tick(now_usec);
  new_seed_.tick(now_usec, harness_rows());
  edrive_.tick(now_usec, electric_drives);
  // This equipment is recorded row by row, so one present row is enough; the sets below have a
  // single flag each.
  vellox_.tick(now_usec, srm_row_data_any_present(present.jc_rows));
  insecticide_.tick(now_usec, present.in.present);
  liquid_.tick(now_usec, present.kdose.present);
  wprism_.tick(now_usec, present.wprism.present);
  firmer_.tick(now_usec, present.firmer.present);
  retrovel_.tick(now_usec, present.retrovel.present);
  down_force_.tick(now_usec);
  down_force_status_.tick(now_usec);
  if (aux_sink_ != nullptr) aux_sink_->tick(now_usec);
  srm_status_.tick(now_usec);
}

void SrmRowData::apply_planter_config(const veltrin::config::PlanterConfig& config) {
  // reset passes the kept object itself. Without the address check the assignment would destroy
  // the object config refers to, and the configure calls below would read freed memory.
  if (planter_config_ == nullptr || planter_config_.get() != &config) {
    planter_config_ = std::make_unique<veltrin::config::PlanterConfig>(config);
  }
  row_unit_.configure(config);
  new_seed_.configure(config);
  edrive_.configure(config);
  vellox_.configure(config);
  insecticide_.configure(config);
  liquid_.configure(config);
  wprism_.configure(config);
  firmer_.configure(config);
  retrovel_.configure(config);
  down_force_.configure(config);
  down_force_status_.configure(config);
  // Last: the seed set's window comes from the active crop.
  seed_.configure(config);
}

void SrmRowData::reset() {
  // Closes the file; the next serial number opens it again with the truncate flag. The kept height
  // and the row status words are not cleared by a reset.
  serial_log_.reset();
  seed_.reset();
  row_unit_.reset();
  new_seed_.reset();
  edrive_.reset();
  vellox_.reset();
  insecticide_.reset();
  liquid_.reset();
  wprism_.reset();
  down_force_.reset();
  down_force_status_.reset();
  // The firmer, Retrovel and module status sets keep their rows.
  if (planter_config_ != nullptr) apply_planter_config(*planter_config_);
}

void SrmRowData::on_planter_height(int64_t now_usec, std::span<const uint8_t> data) {
  const ModuleRecord message(data);
  if (!message.held(2)) return;
  const uint16_t value = message.word16(0);
  // An unchanged value is posted again after 1 s, a changed one at once. The time moves only when
  // a packet is posted, so steady repeats cannot hold the next one back. Both whole bytes are
  // compared, including the bits of byte 0 that the section mask drops.
  if (height_time_ && now_usec - *height_time_ < kSrmRowDataHeightRepeatUsec && value == height_value_) return;
  const int section = message.byte(0) & 7;
  const int height = message.byte(1);
  if (opt::d_detailed_log != 0) debug_printf(DLOG_TS "SRM_PlanterHeight = %d %d\n", clock_.wall_us(), section, height);
  ThreadComm::PlanterControlPlanterHeightPacket packet{};
  packet.type = PLANTER_CONTROL_IN_SRM_PLANTER_HEIGHT;
  packet.section = static_cast<uint32_t>(section);
  // The byte counts half units: 37 becomes 18.5.
  packet.height = static_cast<float>(height) * 0.5f;
  post_to_planter_control(packet_bytes(packet));
  height_time_ = now_usec;
  height_value_ = value;
}

void SrmRowData::log_serial_number(int64_t now_usec, int slot, std::span<const uint8_t> data) {
  // The serial number is d1..d8; a shorter message is not logged.
  if (data.size() < kSrmRowDataSerialBytes) return;
  const int kind = data[0];
  const std::string serial = srm_row_data_printable(data.subspan(1, 8));
  // Opened by the first serial number long enough to log, so no file is opened without one.
  if (serial_log_ == nullptr) {
    serial_log_ = ThreadComm::logging_in_open(kSrmRowDataSerialLog, DATA_LOG_TRUNCATE | DATA_LOG_FLUSH);
  }
  std::string line;
  // Time, slot, kind and serial, such as "5000000 2 1 AB123456".
  string_printf(&line, "%lld %d %d %s", static_cast<long long>(now_usec), slot, kind, serial.c_str());
  ThreadComm::logging_in_write_line(*serial_log_, line);
  if (opt::d_srm != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "SRM_DU_DeviceSerialNumber[%d] = %d '%s'\n", clock_.wall_us(), slot, kind, serial.c_str());
  }
}

}  // namespace Comm
