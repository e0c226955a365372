// The messages a row module sends to its device object.
#include <cstdint>
#include <memory>

#include "comm/drivers/row_module_messages.h"
#include "comm/framing/incab_packet.h"
#include "comm/high_speed_aux_data_event.h"
#include "comm/link/dc_post.h"
#include "comm/periph/periph_notification.h"
#include "comm/periph/periph_srm.h"
#include "comm/periph/srm_device_host.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "options/options.h"
#include "packets/dc_srm_packets.h"
#include "packets/packet_bytes.h"
#include "platform/clock.h"

namespace Comm {
namespace {

// Takes in a row module's packets and moves its state along. process_packet extracts the CAN key,
// lets state_ decide whether the message counts, offers it to collector_ and then passes it to one
// handler by key. An identify message leads from reset to firmware update, or from a later working
// state back to boot, and an accepted boot response leads from boot to config. The handlers also
// count resets and echo errors, mark configuration slots for sending and post results through
// host_.
constexpr uint32_t kSrmEchoKey = 465;
constexpr uint32_t kSrmLocalResetKey = 147;
constexpr uint32_t kSrmIdentifyKey = 224;
constexpr uint32_t kSrmBootResponseKey = 228;
constexpr uint32_t kSrmRequestKey = 234;
constexpr uint32_t kSrmHighSpeedAuxKey = 213;
constexpr uint32_t kSrmVoltageCurrentResponseKey = 196;
constexpr uint32_t kSrmAirPurgeResponseKey = 197;
constexpr uint32_t kSrmAppliedForceResponseKey = 203;
constexpr uint32_t kSrmAdvancedForceResponseKey = 204;
constexpr uint32_t kSrmHighSpeedDataKey = 205;
constexpr uint32_t kSrmGyroOffsetKey = 210;
constexpr int kSrmResetNotification = 12;
constexpr int kSrmKRotorResetNotification = 15;
constexpr int kSrmVelloxResetNotification = 16;
constexpr int kSrmKDoseResetNotification = 18;
constexpr int kSrmFirmwareVersionsFormat = 180;

uint32_t srm_u32(std::span<const uint8_t> data, std::size_t at) {
  // The top byte is widened first because a uint8_t promotes to int, where 0x80 or more shifted by
  // 24 would not fit. Callers must make sure that four bytes are there.
  return static_cast<uint32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 | uint32_t{data[at + 3]} << 24);
}

// Byte 6 of an identify message, 0 when the message is shorter.
int srm_identify_value(std::span<const uint8_t> data) { return data.size() > 6 ? data[6] : 0; }

}  // namespace

void PeriphSrm::process_packet(std::span<const uint8_t> packet, int64_t now_us) {
  if (!holds_incab_data(packet)) return;
  const uint32_t key = can_key(incab_id(packet));
  const std::span<const uint8_t> data = incab_data(packet);
  switch (state_) {
    case SRM_STATE_RESET:
      if (key == kSrmIdentifyKey) {
        // Only a configured module's reset is notified, but the state moves on either way.
        if (configured_) post_periph_notification(host_.poster(), host_.clock(), index, kSrmResetNotification, srm_identify_value(data));
        set_state(SRM_STATE_FIRMWARE_UPDATE, now_us);
      }
      return;
    // Messages are dropped in these two states, so nothing received here can end them.
    case SRM_STATE_FIRMWARE_UPDATE:
    case SRM_STATE_ERROR:
      return;
    case SRM_STATE_BOOT:
      // Repeated identify messages during boot are ignored; passed on, each would be counted by
      // on_identify as one more unexpected reset.
      if (key == kSrmIdentifyKey) return;
      break;
    default:
      break;
  }
  collector_.take_answer(packet, now_us);
  // take_result runs only on a complete set, and the host hears of it only when that call returns
  // true.
  if (collector_.is_complete() && collector_.take_result()) host_.configuration_changed(*this);
  switch (key) {
    case kSrmEchoKey:
      on_echo(data, now_us);
      break;
    case kSrmLocalResetKey:
      on_local_reset(data);
      break;
    case kSrmIdentifyKey:
      on_identify(data, now_us);
      break;
    case kSrmBootResponseKey:
      on_boot_response(data, now_us);
      break;
    case kSrmRequestKey:
      on_request(data);
      break;
    case kSrmHighSpeedAuxKey:
      publish_high_speed_aux(data, now_us);
      break;
    case kSrmVoltageCurrentResponseKey:
    case kSrmAirPurgeResponseKey:
    case kSrmAppliedForceResponseKey:
    case kSrmAdvancedForceResponseKey:
    case kSrmHighSpeedDataKey:
    case kSrmGyroOffsetKey:
      on_test_response(key, data, now_us);
      break;
    default:
      if (opt::d_unhandled_packets) {
        debug_printf(DLOG_TS "SRM: unhandled received packet, pgn, = 0x%x\n", get_current_time_us(), key);
      }
      break;
  }
}

// process_packet gets here only for a module past boot, so an identify message means that it
// restarted. Going back to boot makes it answer with a good boot response again before
// configuration resumes.
void PeriphSrm::on_identify(std::span<const uint8_t> data, int64_t now_us) {
  post_periph_notification(host_.poster(), host_.clock(), index, kSrmResetNotification, srm_identify_value(data));
  ++resets_;
  debug_printf(DLOG_TS "%s: Unexpected reset\n", get_current_time_us(), name.c_str());
  set_state(SRM_STATE_BOOT, now_us);
}

void PeriphSrm::publish_high_speed_aux(std::span<const uint8_t> data, int64_t now_us) const {
  auto event = std::make_shared<veltrin::event::HighSpeedAuxDataEvent>();
  // The message is filled in place inside the event, which is dropped unpublished when the data
  // cannot be built into one.
  if (!build_high_speed_aux(static_cast<uint64_t>(now_us), static_cast<uint32_t>(index), data, event->message())) return;
  veltrin::event::EventBus::instance().publish(event);
}

void PeriphSrm::on_echo(std::span<const uint8_t> data, int64_t now_us) {
  // Bytes 0-3 hold the sequence number and bytes 4-7 the module's own error count, so a shorter
  // message is ignored.
  if (data.size() < 8) return;
  // Sequences and counts wrap at 32 bits.
  const uint32_t received = srm_u32(data, 0);
  const uint32_t module_errors = srm_u32(data, 4);
  if (received != expected_echo_) {
    debug_printf(DLOG_TS "SRM: echo test, expected seq %i, got %i\n", get_current_time_us(),
                 static_cast<int32_t>(expected_echo_), static_cast<int32_t>(received));
    // The size of the gap is added, not just one error: expecting 10 and getting 13 adds 3.
    // Unsigned subtraction keeps this right across the wrap, so expecting 0xFFFFFFFF and getting 1
    // adds 2.
    echo_errors_ += received - expected_echo_;
    debug_printf(DLOG_TS "SRM: echo test error counts, srm = %u, du = %u\n", get_current_time_us(), module_errors,
                 echo_errors_);
  }
  // Following the received number counts a gap once, instead of again for each later message.
  expected_echo_ = received + 1;
  if (opt::log_can_test_data) {
    const ThreadComm::DcCanTestDataPacket packet{{ThreadComm::DC_PACKET_TYPE_CAN_TESTDATA, 0, now_us}, received, module_errors};
    host_.poster().post(packet_bytes(packet));
  }
}

void PeriphSrm::on_local_reset(std::span<const uint8_t> data) {
  if (data.empty()) return;
  // The product byte picks the counter, and append_status_entries reports these counts for the
  // carried modules.
  const int product = data[0];
  auto notify = [&](int code) { post_periph_notification(host_.poster(), host_.clock(), index, code, 0); };
  switch (product) {
    case 64:
    case 65:
      notify(kSrmKRotorResetNotification);
      ++local_resets_.krotor;
      break;
    case 96:
    case 97:
      notify(kSrmVelloxResetNotification);
      ++local_resets_.vellox;
      break;
    case 160:
      notify(kSrmKDoseResetNotification);
      ++local_resets_.kdose;
      break;
    // Products 152 and 181 are counted without a notification.
    case 152:
      ++local_resets_.firmer;
      break;
    case 181:
      ++local_resets_.retrovel;
      break;
    default:
      if (opt::d_unhandled_packets) {
        debug_printf(DLOG_TS "SRM: unknown local device reset, product_type = 0x%x\n", get_current_time_us(), product);
      }
      break;
  }
}

void PeriphSrm::on_boot_response(std::span<const uint8_t> data, int64_t now_us) {
  // Only an answer that starts with 00 E5 00 is accepted; byte 3 then carries the status.
  if (data.size() < 4 || data[0] != 0x00 || data[1] != 0xE5 || data[2] != 0x00) return;
  const int status = data[3];
  // A status other than 0 or 5 sets duplicate_, which stays set here, and does not move the module
  // out of boot. Status 0 or 5 leads to config, but only from boot, so a late answer cannot
  // restart configuration.
  if (status != 0 && status != 5) {
    duplicate_ = true;
  } else if (state_ == SRM_STATE_BOOT) {
    set_state(SRM_STATE_CONFIG, now_us);
  }
  if (duplicate_ && (state_ == SRM_STATE_CONFIG || state_ == SRM_STATE_RUNNING)) {
    debug_printf(DLOG_TS "SRM: Duplicate SRM at address %02x\n", get_current_time_us(), address);
  }
}

void PeriphSrm::on_request(std::span<const uint8_t> data) {
  if (data.size() < 3) return;
  // The requested group number comes low byte first, so byte 1 is its PDU format. Data 00 AA 00
  // asks for format 170, for which force_config marks the general slot.
  const int format = data[1];
  if (format >= kPdu2FirstFormat) {
    if (opt::d_unhandled_packets) {
      debug_printf(DLOG_TS "J1939 request ignored by SRM, PDU = 0x%x\n", get_current_time_us(),
                   static_cast<unsigned>(data[0] | data[1] << 8));
    }
    return;
  }
  if (format == kSrmFirmwareVersionsFormat) {
    // This request has no configuration slot, so it only leaves a flag.
    versions_requested_ = true;
  } else {
    force_config(format);
  }
}

}  // namespace Comm
