/*
 * Keeps, for each row module family, whether it is expected and whether it has reported, and posts
 * a ready packet once these flags settle on a source. Reports, expectation changes and timeouts
 * alter the flags and then call process_state(), which posts nothing while an expected family is
 * outstanding. The ready record of the last deciding report is stored until post_ready() copies it
 * into the packet. reset() begins a new round, and tick() must be called regularly because it
 * alone ends a wait in which nobody reports.
 */
#include "comm/link/comm_ready.h"

#include <algorithm>

#include "comm/link/comm_modes.h"
#include "comm/link/dc_post.h"
#include "comm/programmer/programming_lock.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/packet_bytes.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr int64_t kReadyStaleUs = 8'000'000;
constexpr int64_t kReadyWindowUs = 120'000'000;

bool ready_log_on() { return opt::d_comm_ready != 0 || opt::d_detailed_log != 0; }

const char* ready_source_text(int source) {
  switch (source) {
    case TC_ROW_STATUS_SOURCE_TK:
      return "TK";
    case TC_ROW_STATUS_SOURCE_SRM:
      return "SRM";
    case TC_ROW_STATUS_SOURCE_MISSING:
      return "MISSING";
    default:
      return "?";
  }
}

double ready_age_s(int64_t now_us, int64_t then_us) { return static_cast<double>(now_us - then_us) / 1e6; }

}  // namespace

// last_activity_us_ is initialised from reset_us_, which works only because reset_us_ is declared
// before it in the class. Both windows therefore start at the same instant.
CommReady::CommReady(DcPoster& poster, ClockSource& clock, const CommModes& modes)
    : poster_(poster), clock_(clock), modes_(modes), reset_us_(clock.monotonic_us()), last_activity_us_(reset_us_) {
  if (ready_log_on()) debug_printf(DLOG_TS "CommReady: construction\n", clock_.wall_us());
}

void CommReady::reset() {
  if (ready_log_on()) {
    debug_printf(DLOG_TS "CommReady: Sending DC_PACKET_TYPE_RESET packet to data_proc\n", clock_.wall_us());
  }
  // Posted before the flags are cleared, and so ahead of any ready packet of the new round.
  post_header_only(ThreadComm::DC_PACKET_TYPE_RESET);
  expect_tk_ = true;
  tk_ready_ = false;
  expect_srm_ = !modes_.demo() && (modes_.omap || modes_.x86);
  srm_ready_ = false;
  cx_ready_ = false;
  // Sets ready back to false, which puts tick() to work again.
  state_ = CommReadyState{};
  reset_us_ = clock_.monotonic_us();
  last_activity_us_ = reset_us_;
}

void CommReady::tick(int packets) {
  if (state_.ready) return;
  const int64_t now = clock_.monotonic_us();
  if (ready_log_on()) {
    debug_printf(DLOG_TS "CommReady: tick(%d) now-reset=%.6lf now-activity=%.6lf now-programming=%.6lf\n",
                 clock_.wall_us(), packets, ready_age_s(now, reset_us_), ready_age_s(now, last_activity_us_),
                 ready_age_s(now, last_programming_us_.value_or(0)));
  }
  if (packets > 0) last_activity_us_ = now;
  // No timeout can strike during programming. Each such tick moves the time stamp on, so the 120 s
  // window counts from the last tick that saw the lock.
  if (firmware_programming_active()) {
    last_programming_us_ = now;
    return;
  }
  const bool stale = now - last_activity_us_ > kReadyStaleUs;
  // Waiting goes on while a window is open and packets are recent. At 100 s after the reset, a
  // packet 3 s ago means wait and one 9 s ago means timeout; at 130 s it is a timeout despite
  // traffic, unless programming was seen within the last 120 s.
  const bool in_window =
      (last_programming_us_ && now - *last_programming_us_ <= kReadyWindowUs) || now - reset_us_ <= kReadyWindowUs;
  if (in_window && !stale) return;
  if (ready_log_on()) debug_printf(DLOG_TS "CommReady: tick() sees TIMEOUT\n", clock_.wall_us());
  // All four flags must be false for process_state() to take its MISSING branch.
  expect_tk_ = false;
  tk_ready_ = false;
  expect_srm_ = false;
  srm_ready_ = false;
  process_state();
}

void CommReady::srm_expected(bool expected) {
  if (ready_log_on()) {
    if (expected) {
      debug_printf(DLOG_TS "CommReady: SRMs daisy chain complete SRMs expected\n", clock_.wall_us());
    } else {
      debug_printf(DLOG_TS "CommReady: SRMs are not expected\n", clock_.wall_us());
    }
  }
  // Only a change is evaluated, so a repeated call posts nothing. If the Tessik Connectors are
  // already ready, a change to false completes the decision at once.
  if (expected == expect_srm_) return;
  expect_srm_ = expected;
  process_state();
}

// What follows depends on the SRMs: if they are ready they become the source, if they are still
// expected the wait goes on, and if they are neither, the source is missing.
void CommReady::tk_all_timeout() {
  if (ready_log_on()) debug_printf(DLOG_TS "CommReady: tk_all_timeout called\n", clock_.wall_us());
  if (!expect_tk_) return;
  expect_tk_ = false;
  process_state();
}

void CommReady::tk_ready(const TkInfoRecord& info, const ReadyRecord& record, bool reset_flag,
                         bool configuration_handed_over) {
  if (ready_log_on()) {
    debug_printf(DLOG_TS "CommReady: TKs have entered the ready state reset=%d\n", clock_.wall_us(),
                 reset_flag ? 1 : 0);
  }
  ThreadComm::DcTkInfoPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_TK_INFO, 0, clock_.monotonic_us()};
  std::copy(info.begin(), info.end(), packet.info);
  // The info packet goes out at once, even if the ready packet still has to wait for the SRMs.
  poster_.post(packet_bytes(packet));
  tk_ready_ = true;
  configuration_handed_over_ = configuration_handed_over;
  record_ = record;
  reset_flag_ = reset_flag;
  process_state();
}

void CommReady::srm_ready(bool has_seed_sensors, const SrmInfoRecord& info, const std::optional<ReadyRecord>& record,
                          bool reset_flag) {
  if (ready_log_on()) {
    debug_printf(DLOG_TS "CommReady: SRMs have entered the ready state have_seed_sensors=%d\n", clock_.wall_us(),
                 has_seed_sensors ? 1 : 0);
  }
  ThreadComm::DcSrmInfoPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_INFO, 0, clock_.monotonic_us()};
  std::copy(info.begin(), info.end(), packet.info);
  poster_.post(packet_bytes(packet));
  srm_ready_ = true;
  // The report itself proves the SRMs are there. Without this, a report arriving while they were
  // not expected could not reach the SRM branch of process_state().
  expect_srm_ = true;
  if (record && has_seed_sensors) {
    if (ready_log_on()) debug_printf(DLOG_TS "CommReady: TKs are not expected\n", clock_.wall_us());
    // Clearing the expectation selects the SRM branch even if the Tessik Connectors have reported.
    // Without seed sensors or a record it stays set, and record_ is left to tk_ready().
    expect_tk_ = false;
    record_ = *record;
    reset_flag_ = reset_flag;
  } else if (ready_log_on()) {
    debug_printf(DLOG_TS "CommReady: TKs are expected\n", clock_.wall_us());
  }
  process_state();
}

void CommReady::cx_ready() {
  if (ready_log_on()) debug_printf(DLOG_TS "CommReady: The CXUltra has entered the ready state\n", clock_.wall_us());
  cx_ready_ = true;
  process_state();
}

void CommReady::process_state() {
  const bool log = ready_log_on();
  if (log) {
    debug_printf(DLOG_TS "CommReady: process_state expect_tk=%d tk_ready=%d, expect_srm=%d, srm_ready=%d\n",
                 clock_.wall_us(), expect_tk_ ? 1 : 0, tk_ready_ ? 1 : 0, expect_srm_ ? 1 : 0, srm_ready_ ? 1 : 0);
  }
  // The test stand takes precedence over the row modules, and row_status_source is left as it was.
  if (cx_ready_) {
    if (log) debug_printf(DLOG_TS "CommReady: Should send DC_PACKET_TYPE_CX_READY\n", clock_.wall_us());
    state_.ready = true;
    post_header_only(ThreadComm::DC_PACKET_TYPE_CX_READY);
    return;
  }
  // SRMs that are expected must have reported too, although the row data comes from the Tessik
  // Connectors. With expect_tk, tk_ready and expect_srm set but srm_ready not, no branch matches
  // and nothing is posted.
  if (expect_tk_ && tk_ready_ && (srm_ready_ || !expect_srm_)) {
    if (log) {
      debug_printf(DLOG_TS "CommReady: Should send DC_PACKET_TYPE_READY with source TC_ROW_STATUS_SOURCE_TK\n",
                   clock_.wall_us());
    }
    post_ready(TC_ROW_STATUS_SOURCE_TK);
  } else if (expect_srm_ && srm_ready_ && !expect_tk_) {
    if (log) {
      debug_printf(DLOG_TS "CommReady: Should send DC_PACKET_TYPE_READY with source TC_ROW_STATUS_SOURCE_SRM\n",
                   clock_.wall_us());
    }
    post_ready(TC_ROW_STATUS_SOURCE_SRM);
  } else if (!expect_srm_ && !srm_ready_ && !expect_tk_ && !tk_ready_) {
    if (log) {
      debug_printf(DLOG_TS "CommReady: Should send DC_PACKET_TYPE_READY with source TC_ROW_STATUS_SOURCE_MISSING\n",
                   clock_.wall_us());
    }
    post_ready(TC_ROW_STATUS_SOURCE_MISSING);
  }
}

void CommReady::post_ready(int source) {
  state_.row_status_source = source;
  state_.ready = true;
  ThreadComm::DcReadyPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_READY, 0, clock_.monotonic_us()};
  // With no source there is no valid record, so the packet keeps the zeros it was initialised
  // with.
  if (source != TC_ROW_STATUS_SOURCE_MISSING) std::copy(record_.begin(), record_.end(), packet.record);
  // The modes are read at this moment, not at the reset. A legacy demo sets both demo flags, a
  // file demo only the first.
  packet.flags = static_cast<uint8_t>((reset_flag_ ? ThreadComm::kReadyFlagReset : 0) |
                                      (modes_.demo() ? ThreadComm::kReadyFlagDemo : 0) |
                                      (modes_.legacy_demo() ? ThreadComm::kReadyFlagLegacyDemo : 0) |
                                      (configuration_handed_over_ ? ThreadComm::kReadyFlagConfiguration : 0));
  packet.source = static_cast<uint8_t>(source);
  poster_.post(packet_bytes(packet));
  if (ready_log_on()) {
    debug_printf(DLOG_TS "CommReady: sending DC_PACKET_TYPE_READY packet to data_proc reset=%d source=%s\n",
                 clock_.wall_us(), reset_flag_ ? 1 : 0, ready_source_text(source));
  }
}

void CommReady::post_header_only(int32_t type) {
  const ThreadComm::DcBodyHeader header{type, 0, clock_.monotonic_us()};
  poster_.post(packet_bytes(header));
}

}  // namespace Comm
