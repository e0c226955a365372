// The RS-422 gateway bus.
#include "comm/buses/bus_rs422.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "comm/drivers/driver.h"
#include "comm/framing/packet_log.h"
#include "comm/link/comm_modes.h"
#include "comm/programmer/programming_lock.h"
#include "comm/sources/data_source.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock_source.h"

namespace Comm {

namespace {

constexpr const char kReceivedPrefix[] = "InCab -> DU: ";
constexpr const char kSentPrefix[] = "DU -> InCab: ";
// The pgn of the row-bus statistics answers, never counted or reported.
constexpr int kStatsPgn = 18;
// The CAN source addresses whose packets are not counted as deliveries.
constexpr int kUncountedCanSources[] = {3, 13};
// The gateway module's own messages, not counted outside omap.
constexpr uint32_t kUncountedGatewayIds[] = {0x1000000, 0x2000003, 0x2000004, 0x2000006, 0x2000007, 0x20000FE};

// The top four bits of the id are ignored: 0x32000003 masks to 0x2000003, which is in the table.
bool is_uncounted_gateway_id(uint32_t id) {
  const uint32_t low_bits = id & 0x0FFFFFFFu;
  return std::find(std::begin(kUncountedGatewayIds), std::end(kUncountedGatewayIds), low_bits) !=
         std::end(kUncountedGatewayIds);
}

bool is_uncounted_can_source(int address) {
  return std::find(std::begin(kUncountedCanSources), std::end(kUncountedCanSources), address) !=
         std::end(kUncountedCanSources);
}

}  // namespace

BusRs422::BusRs422(DataSource& source, const CommModes& modes, ClockSource& clock)
    : source_(source), modes_(modes), clock_(clock) {}

void BusRs422::attach(Driver& driver) {
  Bus::attach(driver);
  const int group = driver.id_group();
  const int sub = driver.id_sub();
  const int first = driver.first_address();
  const int last = driver.last_address();
  // Decided once at attach, so a later change of omap or connect does not alter the entry;
  // eligible() asks for the file demo at each use.
  const bool replay_only = (modes_.omap || modes_.connect) && group == kIdGroupRs485;
  entries_.push_back(Entry{&driver, group, sub, replay_only, first, last, {}});
  // The entry must be in the list first, because the driver's add_filter calls look it up there.
  driver.register_filters(*this);
}

void BusRs422::add_filter(uint32_t value, uint32_t mask, Driver& driver) {
  const auto found = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Entry& e) { return e.driver == &driver; });
  if (found != entries_.rend()) found->filters.push_back(Filter{value, mask});
}

bool BusRs422::eligible(const Entry& entry) const { return !entry.replay_only || modes_.file_demo(); }

void BusRs422::collect_statistics(PeriphStats& stats) {
  for (const Entry& entry : entries_) {
    if (eligible(entry)) entry.driver->collect_periph_status(stats);
  }
}

// While module firmware is programmed frames last 10 ms instead of 40.
int BusRs422::frame_length_ms() const {
  return firmware_programming_active() ? kProgrammingFrameLengthMs : kFrameLengthMs;
}

bool BusRs422::detect() { return run_slot() > 0; }

void BusRs422::enable() {
  // The order matters when the gateway driver is also attached: the loop switches it off with the
  // rest, and the last line switches it on again.
  for (const Entry& entry : entries_) {
    if (eligible(entry)) entry.driver->enable(0);
  }
  gateway_ready_ = false;
  if (gateway_ != nullptr) gateway_->enable(1);
}

int BusRs422::take_delivered_count() { return std::exchange(delivered_, 0); }

int BusRs422::run_slot() {
  start_drivers_when_gateway_ready();
  int packets_read = 0;
  for (;;) {
    const int count = source_.read(packet_);
    if (count <= 0) break;
    ++packets_read;
    // The count is cut to the buffer. The span points into packet_, which the next read
    // overwrites, so a driver must copy what it wants to keep.
    deliver(std::span<const uint8_t>(packet_).first(std::min(static_cast<std::size_t>(count), packet_.size())));
  }
  write_phase();
  // The count also holds packets sent through send_direct since the previous slot, because it is
  // cleared only here. The test uses the full 40 frames even while a programming frame has a
  // budget of 10.
  if (can_frames_written_ >= kCanTxBufferFrames) note_limit_reached();
  can_frames_written_ = 0;
  return packets_read;
}

void BusRs422::start_drivers_when_gateway_ready() {
  if (gateway_ready_ || gateway_ == nullptr || !gateway_->is_ready()) return;
  debug_printf(DLOG_TS "Gateway is ready, enable drivers\n", clock_.wall_us());
  for (const Entry& entry : entries_) {
    if (eligible(entry)) entry.driver->enable(1);
  }
  gateway_ready_ = true;
}

void BusRs422::deliver(std::span<const uint8_t> packet) {
  const uint32_t id = incab_id(packet);
  if (packet_dump_selected(id)) log_incab_packet(packet, kReceivedPrefix, kPacketReceived);
  bool matched = false;
  for (const Entry& entry : entries_) {
    if (!eligible(entry)) continue;
    for (const Filter& filter : entry.filters) {
      // There is no break after a match: a packet that meets two filters of a driver is processed
      // and counted twice. A filter value with bits outside its mask can never match.
      if ((id & filter.mask) != filter.value) continue;
      entry.driver->process_read_data(packet);
      ++delivered_;
      matched = true;
    }
  }
  if (matched || deliver_by_group(packet, id) || incab_pgn(id) == kStatsPgn) return;
  if (opt::d_unhandled_packets) {
    debug_printf(DLOG_TS "BusRs422: warning, did not find a periph for pgn=0x%x, group=%i, sub=%i, src_addr=%i\n",
                 clock_.wall_us(), incab_pgn(id), incab_group(id), incab_sub(id), incab_src_addr(id));
  }
}

bool BusRs422::deliver_by_group(std::span<const uint8_t> packet, uint32_t id) {
  const int group = incab_group(id);
  if (group == kIdGroupGateway || group == kIdGroupRs485) {
    // The first eligible entry of the group takes the packet and no other does; the sub-group is
    // compared for row-bus ids only.
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
      return eligible(e) && e.group == group && (group == kIdGroupGateway || e.sub == incab_sub(id));
    });
    if (found == entries_.end()) return false;
    found->driver->process_read_data(packet);
    const bool uncounted = !modes_.omap && (group == kIdGroupGateway ? is_uncounted_gateway_id(id)
                                                                     : incab_pgn(id) == kStatsPgn);
    if (!uncounted) ++delivered_;
    return true;
  }
  if (group != kIdGroupCan) return false;
  // A J1939 request goes to all eligible CAN drivers whatever its source. Other CAN packets go to
  // each driver whose inclusive address range holds the source address.
  const bool request = pdu_format(id) == kJ1939RequestFormat;
  const int source_address = incab_src_addr(id);
  bool taken = false;
  for (const Entry& entry : entries_) {
    if (!eligible(entry) || entry.group != kIdGroupCan) continue;
    if (!request && (source_address < entry.first_address || source_address > entry.last_address)) continue;
    entry.driver->process_read_data(packet);
    if (!is_uncounted_can_source(source_address)) ++delivered_;
    taken = true;
  }
  return taken;
}

void BusRs422::write_phase() {
  // Drivers get the shared buffer with a zeroed header, so no id or length of the last packet read
  // or sent is left in it.
  std::fill_n(packet_.begin(), kIncabHeaderLength, uint8_t{0});
  const int budget = frame_length_ms() * kCanTxBufferFrames / kFrameLengthMs;
  const std::size_t entry_count = entries_.size();
  if (next_driver_ >= entry_count) next_driver_ = 0;
  // Makes at most one round over the entries, starting where the last frame left off. The budget
  // is tested before each packet and not against its size, so the last one may overshoot: at 39 a
  // 3-frame packet brings the count to 42. Packets outside the CAN group cost nothing, so a driver
  // sending only those ends its turn by returning less than 1.
  for (std::size_t left = entry_count; left > 0 && can_frames_written_ < budget; --left) {
    const Entry& entry = entries_[next_driver_];
    while (eligible(entry) && can_frames_written_ < budget) {
      const int length = entry.driver->get_write_data(packet_);
      if (length < 1) break;
      send_direct(std::span<const uint8_t>(packet_).first(std::min(static_cast<std::size_t>(length), packet_.size())));
      std::fill_n(packet_.begin(), kIncabHeaderLength, uint8_t{0});
    }
    next_driver_ = (next_driver_ + 1) % entry_count;
  }
}

int BusRs422::send_direct(std::span<const uint8_t> packet) {
  if (packet_dump_selected(incab_id(packet))) log_incab_packet(packet, kSentPrefix, kPacketSent);
  can_frames_written_ += can_frames(packet);
  return source_.write(packet);
}

// Up to 8 bytes fit one frame; longer data goes 7 bytes to a frame, rounded up: 9 bytes give 15 /
// 7 = 2 and 15 give 21 / 7 = 3.
int BusRs422::can_frames(std::span<const uint8_t> packet) const {
  if (opt::disable_can_throttling || incab_group(incab_id(packet)) != kIdGroupCan) return 0;
  const int data_length = incab_data_length(packet);
  return data_length <= 8 ? 1 : (data_length + 6) / 7;
}

void BusRs422::note_limit_reached() {
  if (!entries_.empty()) next_driver_ = (next_driver_ + 1) % entries_.size();
  if (opt::d_can) {
    debug_printf(DLOG_TS "Reached CAN TX Buffer limit of %i\n", clock_.wall_us(), kCanTxBufferFrames);
  }
  ++limit_hits_;
  const int64_t now = clock_.monotonic_us();
  // The first hit is reported at once, later ones only when more than 30 seconds have passed since
  // the last report. limit_hits_ is not reset, so the message gives the total.
  if (!last_limit_report_us_ || now - *last_limit_report_us_ > kLimitReportIntervalUs) {
    debug_printf(DLOG_TS "InCab CAN TX limit count reached %i times\n", clock_.wall_us(), limit_hits_);
    last_limit_report_us_ = now;
  }
}

}  // namespace Comm
