// The GPS unit's receiver set-up: command writing and the baud query's reply.
#include <string>

#include "comm/gps/gps_log.h"
#include "comm/gps/gps_unit.h"
#include "comm/gps/receiver_commands.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/hex_bytes.h"

namespace Comm {

namespace {

std::span<const uint8_t> text_bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

bool gps_dump_on() { return opt::d_gps != 0 && opt::d_dump != 0; }

}  // namespace

bool Gps::on_baud_reply(std::string_view sentence, int64_t /*now*/, int64_t /*sentence_time*/) {
  if (gps_log_on()) {
    debug_printf(DLOG_TS "GPS Query Baud Rate return string = %s\n", get_current_time_us(),
                 std::string(sentence).c_str());
  }
  if (!baud_query_pending_) return true;
  baud_query_pending_ = false;
  const int rate = hemisphere_reported_rate(sentence);
  configure_receiver(GPS_RECEIVER_HEMISPHERE);
  if (gps_log_on()) debug_printf(DLOG_TS "Detected Hemisphere GPS Baud Rate = %i\n", get_current_time_us(), rate);
  if (rate > 0 && rate < kHemisphereLineRate) {
    set_receiver_baud();
    if (gps_log_on()) {
      debug_printf(DLOG_TS "Configured Hemisphere GPS Baud Rate to %i\n", get_current_time_us(), kHemisphereLineRate);
    }
    reinitialize_port();
  }
  return true;
}

void Gps::reinitialize_port() {
  if (source_) {
    source_->close();
    source_->open();
  }
  first_data_seen_ = false;
}

bool Gps::write_command(std::span<const uint8_t> bytes) {
  const int written = source_ ? source_->write(bytes) : 0;
  if (written == static_cast<int>(bytes.size())) return true;
  if (gps_log_on()) {
    debug_printf(DLOG_TS "GPS receiver command not written to %s GPS: %d of %zu bytes\n", get_current_time_us(),
                 gps_unit_name(unit_), written, bytes.size());
  }
  return false;
}

bool Gps::configure_receiver(int type) {
  if (type == GPS_RECEIVER_HEMISPHERE) {
    if (gps_log_on()) {
      debug_printf(DLOG_TS "GPS Config Command for Hemisphere GPS:  %s\n", get_current_time_us(),
                   std::string(kHemisphereConfiguration).c_str());
    }
    return write_command(text_bytes(kHemisphereConfiguration));
  }
  if (type != GPS_RECEIVER_TRIMBLE) return false;
  if (gps_dump_on()) {
    debug_printf(DLOG_TS "GPS Config Command 1 for Trimble GPS: { %s }\n", get_current_time_us(),
                 hex_dump_block(kTrimbleCommand1).c_str());
    debug_printf(DLOG_TS "GPS Config Command 2 for Trimble GPS: { %s }\n", get_current_time_us(),
                 hex_dump_block(kTrimbleCommand2).c_str());
  }
  const bool first = write_command(kTrimbleCommand1);
  return write_command(kTrimbleCommand2) && first;
}

bool Gps::query_receiver_baud(int type) {
  if (type != GPS_RECEIVER_HEMISPHERE) return configure_receiver(type);
  if (gps_dump_on()) {
    debug_printf(DLOG_TS "GPS Config Baud Query Command for Hemisphere GPS: { %s }\n", get_current_time_us(),
                 hex_dump_block(text_bytes(kHemisphereBaudQuery)).c_str());
  }
  baud_query_pending_ = true;
  return write_command(text_bytes(kHemisphereBaudQuery));
}

bool Gps::set_receiver_baud() {
  const std::string command = hemisphere_baud_change(kHemisphereLineRate);
  if (gps_dump_on()) {
    debug_printf(DLOG_TS "GPS Config Baud Command for Hemisphere GPS: { %s }\n", get_current_time_us(),
                 hex_dump_block(text_bytes(command)).c_str());
  }
  return write_command(text_bytes(command));
}

}  // namespace Comm
