// The in-cab module driver's read side: one handler per message of the
// module. Every handler checks the data length before reading a byte.
#include <algorithm>
#include <optional>
#include <string>

#include "comm/datasets/planter_control_post.h"
#include "comm/framing/incab_packet.h"
#include "comm/gateways/gateway_reports.h"
#include "comm/gateways/incab_driver.h"
#include "comm/gateways/incab_messages.h"
#include "comm/gateways/incab_packets.h"
#include "comm/link/dc_post.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/dc_gateway_packets.h"
#include "packets/planter_control_gateway_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"

namespace Comm {

namespace {

constexpr std::size_t kInCabResetAnswerSize = 5;
// One pair for each of the six ports. It must stay equal to the size of powerup_reported_, which
// is compared with and filled from this many bytes.
constexpr std::size_t kInCabPowerupStatusSize = 12;
constexpr std::size_t kInCabCanStatsPartSize = 7;
// Six row words in bytes 0 to 11, then two extra words at 12 and 14.
constexpr std::size_t kInCabNominalSpacingSize = 16;
constexpr uint8_t kInCabResetNotice = 0xFB;
// Unexpected resets count only after the first two minutes.
constexpr int64_t kInCabResetCountAfterUs = 120'000'000;
constexpr int32_t kInCabRepeatedResetValue = 802;
constexpr int kInCabShortSpacing = 1500;
// The starting value for the smallest spacing, so it is what gets reported when all rows are zero,
// and also the largest value that can be reported.
constexpr int kInCabNoSpacing = 10000;
constexpr int64_t kInCabSpacingGapUs = 10'000'000;

bool incab_data_log() { return opt::d_incab_incab_data != 0 || opt::d_detailed_log != 0; }

// Low byte first: 0x34 0x12 gives 0x1234. Indexing a span is not checked, so the caller must make
// sure that offset + 1 lies inside data.
uint16_t incab_u16(std::span<const uint8_t> data, std::size_t offset) {
  return static_cast<uint16_t>(data[offset] | (data[offset + 1] << 8));
}

// The fixed-size span makes the seven-byte length part of the type, so the offsets used here are
// always in range. The words are passed on unscaled; log_incab_can_bus shows the scaling, a tenth
// for the errors and a half for the utilisation.
ThreadComm::DcCanStatsRecord incab_can_record(std::span<const uint8_t, kInCabCanStatsPartSize> part) {
  ThreadComm::DcCanStatsRecord record{};
  record.part = part[0];
  record.error_tx_x10 = incab_u16(part, 1);
  record.error_rx_x10 = incab_u16(part, 3);
  record.utilisation_x2 = incab_u16(part, 5);
  return record;
}

void log_incab_can_bus(char name, std::span<const uint8_t, kInCabCanStatsPartSize> part) {
  debug_printf(DLOG_TS "CAN stats: %c: error tx %.1f rx %.1f bus util %.1f\n", get_current_time_us(), name,
               incab_u16(part, 1) / 10.0, incab_u16(part, 3) / 10.0, incab_u16(part, 5) * 0.5);
}

}  // namespace

// Dispatches on the low 28 bits of the id; an unknown message is logged with its whole id.
// Messages are handled even while the driver is disabled, since enabled_ only holds back what
// get_write_data sends.
void InCab::process_read_data(std::span<const uint8_t> packet) {
  const uint32_t id = incab_id(packet);
  const std::span<const uint8_t> data = incab_data(packet);
  switch (incab_message_key(id)) {
    case INCAB_PGN_422_RESET_INCAB: on_reset_answer(data); break;
    case INCAB_PGN_422_UPDATE_INCAB: on_update_answer(data); break;
    case INCAB_PGN_SEND_INCAB_DATA: on_incab_data(data); break;
    case INCAB_PGN_SEND_POWERUP_STATUS: on_powerup_status(data); break;
    case INCAB_PGN_SEND_CAN_STATS: on_can_stats(data); break;
    case INCAB_PGN_SEND_EVENT_CODES: on_event_codes(data); break;
    case INCAB_PGN_SEND_NOMINAL_SPACING: on_nominal_spacing(data); break;
    case INCAB_PGN_SEND_SPECIAL_RSP_CODE: on_special_response(data); break;
    case INCAB_PGN_GENERIC_DEBUG_MESSAGE:
      if (opt::d_incab_debug != 0) {
        // The text ends at the first zero byte, or at the end of the data if there is none. The
        // copy into a string adds the terminator that %s needs.
        const auto text_end = std::find(data.begin(), data.end(), uint8_t{0});
        const std::string text(data.begin(), text_end);
        debug_printf(DLOG_TS "Debug message from InCab: { %s }\n", get_current_time_us(), text.c_str());
      }
      break;
    case INCAB_IGNORED_MESSAGE: break;
    default:
      debug_printf(DLOG_TS "InCab: unhandled packet type 0x%x\n", get_current_time_us(), id);
      break;
  }
}

void InCab::on_reset_answer(std::span<const uint8_t> data) {
  // The reset request is repeated until answered, so more than one answer can arrive. The first
  // one moves the state on, and the rest are dropped here instead of starting the update again.
  if (state_ != INCAB_STATE_RESET && state_ != INCAB_STATE_LOST_RESET) return;
  if (data.size() < kInCabResetAnswerSize) {
    debug_printf(DLOG_TS "InCab: did not receive enough data in response to RESET_INCAB\n\n", get_current_time_us());
    return;
  }
  detected_ = {data[0], data[1], data[2], incab_u16(data, 3)};
  debug_printf(DLOG_TS "InCab: is reset and ready\n", get_current_time_us());
  debug_printf(DLOG_TS "InCab: detected firmware version = %i.%i.%i, crc = 0x%x\n", get_current_time_us(),
               detected_.major, detected_.minor, detected_.patch, unsigned{detected_.crc});
  const ImageVersion& image = firmware_version();
  // A version of 0.0.0 means that there is no image to offer. Otherwise a mismatch of any kind
  // starts the update, not just an older version in the module.
  const bool image_usable = image.major != 0 || image.minor != 0 || image.patch != 0;
  if (image_usable && !(image == detected_)) {
    start_update();
    return;
  }
  // Reached when the module already matches the image or no image is usable. The first radar
  // report or power-up status then makes it RUNNING, and the radar scaling goes out after that.
  set_state(INCAB_STATE_WAIT_FOR_FIRMWARE);
  send_radar_ = true;
}

void InCab::on_update_answer(std::span<const uint8_t> data) {
  // An answer can arrive late, after the update was abandoned or the driver was reset; it must not
  // reach update_ then.
  if (state_ != INCAB_STATE_UPDATE) {
    debug_printf(DLOG_TS "_process_update got a response when not expected\n", get_current_time_us());
    return;
  }
  switch (update_.answer(data)) {
    case InCabUpdateOutcome::kFinished:
      free_firmware_image();
      // Going back to RESET makes the driver ask for the version again, so the new firmware is
      // checked by the same comparison in on_reset_answer before the module becomes RUNNING.
      set_state(INCAB_STATE_RESET);
      // The module restarts with its new image: that reset notice is expected.
      reset_requested_ = true;
      break;
    case InCabUpdateOutcome::kAbandoned:
      abandon_update();
      break;
    case InCabUpdateOutcome::kNothing:
    case InCabUpdateOutcome::kPacket:
      break;
  }
}

// Each complete report is passed on whatever the state. Only in WAIT_FOR_FIRMWARE and LOST_RESET
// does it also change the state, so a report during RESET or UPDATE cannot cut those short.
void InCab::on_incab_data(std::span<const uint8_t> data) {
  const std::optional<RadarSwitchReport> report = read_radar_switch_report(data);
  if (!report) {
    debug_printf(DLOG_TS "InCab: did not receive enough data for SEND_INCAB_DATA\n", get_current_time_us());
    return;
  }
  if (incab_data_log()) {
    debug_printf(DLOG_TS
                 "InCab: voltage = %.1f, switch_status = 0x%02x, radar velocity = %.2f, stable = %u, pulses = %u, "
                 "period = %.3f, present = %u\n",
                 get_current_time_us(), double{report->voltage}, unsigned{report->switch_status},
                 double{report->radar_velocity}, unsigned{report->stable}, static_cast<unsigned>(report->pulses),
                 double{report->period_s}, unsigned{report->radar_present});
  }
  // Read once, so that both packets and the power-up stamp below carry the same time.
  const int64_t now = clock_.monotonic_us();
  poster_.post(packet_body_bytes(incab_data_packet(*report, now)));
  post_to_planter_control(packet_body_bytes(incab_status_packet(*report, now)));
  if (state_ == INCAB_STATE_WAIT_FOR_FIRMWARE || state_ == INCAB_STATE_LOST_RESET) {
    set_state(INCAB_STATE_RUNNING);
    // The old stamp is zero after a reset and more than 5 s old after a loss. Without a fresh one,
    // next_running_packet would declare the module lost again at once.
    last_powerup_status_us_ = now;
  }
}

void InCab::on_powerup_status(std::span<const uint8_t> data) {
  if (data.size() < kInCabPowerupStatusSize) {
    debug_printf(DLOG_TS "Did not receive enough data in response to INCAB_PGN_SEND_POWERUP_STATUS\n",
                 get_current_time_us());
    return;
  }
  // Stamped before the comparison below, because an unchanged status also proves that the module
  // is alive and must hold off the five-second loss check.
  last_powerup_status_us_ = clock_.monotonic_us();
  // LOST_RESET is not ended here; that takes a radar report or a reset answer.
  if (state_ == INCAB_STATE_WAIT_FOR_FIRMWARE) set_state(INCAB_STATE_RUNNING);
  if (std::equal(powerup_reported_.begin(), powerup_reported_.end(), data.begin())) return;
  if (opt::d_incab != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "InCab: Powerup status has changed\n", get_current_time_us());
  }
  if (incab_data_log()) {
    debug_printf(DLOG_TS
                 "InCab: Powerup tk0 = %u,%u, tk1 = %u,%u, tk2 = %u,%u, tk3 = %u,%u, nbm = %u,%u, ls = %u,%u\n",
                 get_current_time_us(), data[0], data[1], data[2], data[3], data[4], data[5], data[6], data[7],
                 data[8], data[9], data[10], data[11]);
  }
  // powerup_state_packet compares these bytes with the wanted pairs. Once they match, it falls
  // back from sending the change to the slow repeat. The copy has to follow the comparison above,
  // or no change would ever be noticed.
  std::copy_n(data.begin(), kInCabPowerupStatusSize, powerup_reported_.begin());
}

// The two buses arrive in separate messages. A part whose first byte is 0 is kept as bus A and
// posts nothing; a part with any other first byte is taken as bus B and posts both.
void InCab::on_can_stats(std::span<const uint8_t> data) {
  if (data.size() < kInCabCanStatsPartSize) {
    // A short part is dropped whole: nothing stale is posted.
    debug_printf(DLOG_TS "Note enough data for INCAB_PGN_422_SEND_CAN_STATS\n", get_current_time_us());
    return;
  }
  const std::span<const uint8_t, kInCabCanStatsPartSize> part = data.first<kInCabCanStatsPartSize>();
  if (part[0] == 0) {
    std::copy(part.begin(), part.end(), can_stats_bus_a_.begin());
    return;
  }
  ThreadComm::DcCanStatsPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_CAN_STATS, 0, 0};
  // The kept bus A part is not cleared after posting, so a bus B part that comes without a new one
  // is paired with the last bus A part received, or with zeros if there was none.
  packet.buses[0] = incab_can_record(can_stats_bus_a_);
  packet.buses[1] = incab_can_record(part);
  if (opt::d_can_stats != 0) {
    log_incab_can_bus('A', can_stats_bus_a_);
    log_incab_can_bus('B', part);
  }
  poster_.post(packet_body_bytes(packet));
}

void InCab::on_event_codes(std::span<const uint8_t> data) {
  if (data.empty()) {
    debug_printf(DLOG_TS "InCab: did not receive enough data for SEND_EVENT_CODES\n", get_current_time_us());
    return;
  }
  if (incab_data_log()) debug_printf(DLOG_TS "InCab: Event codes = 0x%02x\n", get_current_time_us(), data[0]);
  // Remembered because on_unexpected_reset sends the latest code again with its own value.
  event_code_ = data[0];
  poster_.post(packet_body_bytes(incab_event_packet(event_code_, 0)));
}

// Reduces the row spacings to the smallest one and a short-spacing flag, then posts the full
// packet to data processing and a short summary to planter control.
void InCab::on_nominal_spacing(std::span<const uint8_t> data) {
  if (data.size() < kInCabNominalSpacingSize) {
    debug_printf(DLOG_TS "InCab: did not receive enough data for SEND_NOMINAL_SPACING\n", get_current_time_us());
    return;
  }
  const int64_t now = clock_.monotonic_us();
  ThreadComm::DcNominalSpacingPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_NOMINAL_SPACING_DATA, 0, now};
  bool short_spacing = false;
  int smallest = kInCabNoSpacing;
  for (int i = 0; i < ThreadComm::kNominalSpacingRows; ++i) {
    // Only the low 14 bits are the spacing. 0xC5DC gives 0x05DC = 1500, which is just not short,
    // as the limit itself is excluded.
    const int nominal = incab_u16(data, static_cast<std::size_t>(2 * i)) & 0x3FFF;
    packet.nominal[i] = static_cast<uint16_t>(nominal);
    if (nominal >= 1 && nominal < kInCabShortSpacing) short_spacing = true;
    // A zero row counts neither as short nor as the smallest; otherwise a single empty row would
    // bring the result down to 0.
    if (nominal != 0) smallest = std::min(smallest, nominal);
  }
  packet.extra[0] = incab_u16(data, 12);
  packet.extra[1] = incab_u16(data, 14);
  // The link is asked only when a row is short. An empty link_ready_ gives 0, since calling an
  // empty std::function would throw.
  packet.flag = short_spacing && link_ready_ && link_ready_() ? 1 : 0;
  // No previous report, or one more than 10 s ago, gives 0.
  const int64_t gap_us = now - last_spacing_us_;
  // A gap of 2,500,000 us gives 2.5; exactly 10 s still counts.
  packet.seconds = last_spacing_us_ != 0 && gap_us <= kInCabSpacingGapUs ? static_cast<float>(gap_us / 1e6) : 0.0f;
  packet.smallest = smallest;
  poster_.post(packet_body_bytes(packet));
  if (opt::d_newseed != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "LNM Tnom = %d %d %d %d %d %d  planter = %d %d %.3f\n", get_current_time_us(),
                 packet.nominal[0], packet.nominal[1], packet.nominal[2], packet.nominal[3], packet.nominal[4],
                 packet.nominal[5], smallest, packet.flag, double{packet.seconds});
  }
  ThreadComm::PlanterControlSpacingPacket spacing{};
  spacing.type = PLANTER_CONTROL_IN_SPACING;
  spacing.flag = packet.flag;
  spacing.seconds = packet.seconds;
  spacing.smallest = smallest;
  post_to_planter_control(packet_body_bytes(spacing));
  // Set last, because the gap above needs the time of the previous report. Messages that are too
  // short return earlier and do not move it.
  last_spacing_us_ = now;
}

void InCab::on_special_response(std::span<const uint8_t> data) {
  if (data.empty()) {
    debug_printf(DLOG_TS "InCab: did not receive enough data for SEND_SPECIAL_RSP_CODE\n", get_current_time_us());
    return;
  }
  if (incab_data_log()) debug_printf(DLOG_TS "InCab: Special response = %u\n", get_current_time_us(), data[0]);
  if (data[0] != kInCabResetNotice) return;
  // The register needs three bytes of data. A shorter notice is logged with 0 but is still handled
  // as a reset.
  const unsigned reset_register = data.size() >= 3 ? incab_u16(data, 1) : 0u;
  debug_printf(DLOG_TS "RESET: INCAB: RESET_NOTIFY, PIC reset reg = 0x%x\n", get_current_time_us(), reset_register);
  // Each request excuses one notice. reset() and a finished update raise the flag; a further
  // notice without a new request is taken as unexpected.
  if (reset_requested_) {
    reset_requested_ = false;
    return;
  }
  on_unexpected_reset();
}

void InCab::on_unexpected_reset() {
  debug_printf(DLOG_TS "RESET: InCab unexpected reset\n", get_current_time_us());
  debug_printf(DLOG_TS "RESET: resetting COMM Stack due to InCab reset\n", get_current_time_us());
  // Posted before the age check below, so resets in the first two minutes also restart
  // communication, though they are not counted.
  ThreadComm::post_comm_in(new ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_RESET, 1));
  if (clock_.monotonic_us() - created_us_ <= kInCabResetCountAfterUs) return;
  // The test for exactly 2 posts the event once, on the second counted reset. Later ones only
  // raise the count, which append_status_entries reports and reset() does not clear.
  if (++unexpected_resets_ == 2) {
    poster_.post(packet_body_bytes(incab_event_packet(event_code_, kInCabRepeatedResetValue)));
  }
}

}  // namespace Comm
