#include "comm/datasets/srm_status_data_set.h"

#include <algorithm>
#include <memory>
#include <string>

#include "comm/datasets/data_events_gate.h"
#include "comm/datasets/data_set_events.h"
#include "comm/datasets/planter_control_post.h"
#include "comm/datasets/srm_data_message.h"
#include "comm/link/dc_post.h"
#include "config_manager/module_row_map.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "options/options.h"
#include "packets/dc_srm_status_packet.h"
#include "packets/packet_bytes.h"
#include "packets/planter_control_packets.h"
#include "packets/planter_control_srm_status_packet.h"
#include "platform/clock_source.h"
#include "util/string_printf.h"

namespace Comm {

void SrmStatusDataSet::on_srm_status(int64_t time_usec, int module, std::span<const uint8_t> message) {
  const auto record = record_from<SRM_Status>(message);
  if (!record || module < 0 || module >= kDataSetModules) return;
  max_module_ = std::max(max_module_, module);
  status[static_cast<std::size_t>(module)].set(record->sequence(), time_usec, *record);
}

SrmStatusProcessor::SrmStatusProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster,
                                       const ThreadComm::ModuleRowMap& row_map)
    : set_(registry, *this), clock_(clock), poster_(poster), row_map_(row_map) {
  set_.reset();
}

void SrmStatusProcessor::process(SrmStatusDataSet& set) {
  const int64_t now = clock_.monotonic_us();
  if (data_events_enabled()) publish_event(set);
  for (int m = 0; m < kDataSetModules; ++m) {
    const auto& row = set.status[static_cast<std::size_t>(m)];
    if (!row.has_current()) continue;
    kept_[static_cast<std::size_t>(m)] = row.current();
    module_time_[static_cast<std::size_t>(m)] = row.current_time();
  }
  report(now);
}

void SrmStatusProcessor::publish_event(const SrmStatusDataSet& set) const {
  std::array<StampedRecord, kDataSetModules> current{};
  for (int m = 0; m < kDataSetModules; ++m) {
    const auto& row = set.status[static_cast<std::size_t>(m)];
    if (row.has_current()) current[static_cast<std::size_t>(m)] = {row.current().view(), row.current_time()};
  }
  auto event = std::make_shared<veltrin::event::SrmDataEvent>();
  const SrmSequenceInput input{static_cast<uint32_t>(set.current_sequence()), set.max_module(), current};
  if (build_srm_data(input, event->message())) veltrin::event::EventBus::instance().publish(event);
}

void SrmStatusProcessor::tick(int64_t now_usec) {
  bool expired = false;
  for (int m = 0; m <= std::min(set_.max_module(), kDataSetModules - 1); ++m) {
    auto& kept = kept_[static_cast<std::size_t>(m)];
    if (!kept || now_usec - module_time_[static_cast<std::size_t>(m)] < kExpiryUsec) continue;
    kept.reset();
    expired = true;
  }
  if (expired) report(now_usec);
}

void SrmStatusProcessor::report(int64_t now_usec) {
  post_table(now_usec);
  post_speed_sources(now_usec);
  if (opt::d_srm != 0 || opt::d_detailed_log != 0) log_table();
}

void SrmStatusProcessor::post_table(int64_t now_usec) const {
  ThreadComm::DcSrmStatusPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_STATUS_DATA, 0, now_usec};
  for (int m = 0; m < kDataSetModules; ++m) {
    auto& entry = packet.modules[m];
    const auto& kept = kept_[static_cast<std::size_t>(m)];
    if (!kept) {
      entry.source_and_stale = 1 << 4;
      continue;
    }
    entry.supply_volts = static_cast<uint8_t>(status_supply_volts(*kept));
    entry.p_percent = static_cast<uint8_t>(status_p_percent(*kept));
    entry.c_percent = static_cast<uint8_t>(status_c_percent(*kept));
    entry.source_and_stale = static_cast<uint8_t>(status_speed_source(*kept));
    entry.ground_speed_fps_x100 = static_cast<uint16_t>(status_ground_speed_x100(*kept));
  }
  poster_.post(packet_bytes(packet));
}

void SrmStatusProcessor::post_speed_sources(int64_t now_usec) const {
  ThreadComm::PlanterControlSrmStatusPacket packet{};
  packet.type = PLANTER_CONTROL_IN_SRM_STATUS;
  packet.seconds = static_cast<uint32_t>(now_usec / 1'000'000);
  packet.microseconds = static_cast<uint32_t>(now_usec % 1'000'000);
  for (int row = 0; row < ThreadComm::kSrmStatusPlanterRows; ++row) {
    const std::optional<int> module = ThreadComm::row_to_module(row_map_, row);
    if (!module || *module < 0 || *module >= kDataSetModules) continue;
    const auto& kept = kept_[static_cast<std::size_t>(*module)];
    if (kept) packet.speed_source[row] = static_cast<uint8_t>(status_speed_source(*kept));
  }
  post_to_planter_control(packet_bytes(packet));
}

void SrmStatusProcessor::log_table() const {
  int last_fresh = kDataSetModules - 1;
  while (last_fresh >= 0 && !kept_[static_cast<std::size_t>(last_fresh)]) --last_fresh;
  if (last_fresh < 0) return;
  std::string text = "SRM Status:";
  std::string module_text;
  for (int m = 0; m <= last_fresh; ++m) {
    const auto& kept = kept_[static_cast<std::size_t>(m)];
    string_printf(&module_text, "  %uV p%u%% c%u%%", kept ? status_supply_volts(*kept) : 0u,
                  kept ? status_p_percent(*kept) : 0u, kept ? status_c_percent(*kept) : 0u);
    text += module_text;
  }
  debug_printf(DLOG_TS "%s\n", clock_.wall_us(), text.c_str());
}

}  // namespace Comm
