// Decoding companion command frames into data processing packets.
#include "companion/command_frames.h"

#include <climits>

#include "companion/companion_message_ids.h"
#include "debuglog/debug_log.h"
#include "http.pb.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"

namespace veltrin::companion {
namespace {

// Sorts a companion frame by its id, decodes its payload and hands the result to the data
// processing thread. post_companion_command turns away foreign ids and oversized payloads first,
// because the later steps cast the size to int for the parser. A payload under the variable-rate
// id is tested as an HTTP response before it is decoded as a command.
bool fits_parser(std::span<const uint8_t> payload) { return payload.size() <= INT_MAX; }

bool is_http_response(std::span<const uint8_t> payload) {
  protobuf::HttpResponse response;
  // Partial parsing tolerates missing required fields, so any payload that parses is judged by its
  // path alone.
  return response.ParsePartialFromArray(payload.data(), static_cast<int>(payload.size())) && response.has_path();
}

template <typename Packet>
CommandFrame decode_and_post(uint32_t id, std::span<const uint8_t> payload) {
  Packet* packet = new_data_proc_command_packet<Packet>();
  if (!packet->command.ParseFromArray(payload.data(), static_cast<int>(payload.size()))) {
    // The packet is allocated before decoding, so a failure has to release it here; on success the
    // post hands it over instead.
    release_data_proc_packet(packet);
    debug_printf(DLOG_TS "Companion command 0x%08X dropped: its %zu bytes do not decode\n", get_current_time_us(),
                 id, payload.size());
    return CommandFrame::kDropped;
  }
  ThreadComm::data_proc_in_post(packet);
  return CommandFrame::kPosted;
}

}  // namespace

CommandFrame post_companion_command(uint32_t id, std::span<const uint8_t> payload) {
  if (id < kSystemCommandId || id > kDownForceCommandId) return CommandFrame::kNotACommand;
  if (!fits_parser(payload)) {
    debug_printf(DLOG_TS "Companion command 0x%08X dropped: %zu bytes are too many\n", get_current_time_us(), id,
                 payload.size());
    return CommandFrame::kDropped;
  }
  switch (id) {
    case kSystemCommandId: return decode_and_post<SystemCommandPacket>(id, payload);
    case kVariableRateCommandId:
      if (is_http_response(payload)) return CommandFrame::kHttpResponse;
      return decode_and_post<VariableRateCommandPacket>(id, payload);
    case kSwathCommandId: return decode_and_post<SwathCommandPacket>(id, payload);
    // Only the down-force id is left here, since the range test above lets through just the four
    // consecutive command ids.
    default: return decode_and_post<DownForceCommandPacket>(id, payload);
  }
}

}  // namespace veltrin::companion
