// The one-line text of a scheduled packet.
#include "comm/sources/packet_trace.h"

#include <algorithm>

#include "comm/framing/byte_stuffing.h"
#include "comm/framing/message_names.h"
#include "util/string_printf.h"

namespace Comm {
namespace {

constexpr std::size_t kTraceHeaderCrcOffset = 6;

const char* trace_type_name(uint32_t type) {
  switch (type) {
    case PACKET_TRACE_TYPE_UNKNOWN: return "UNKNOWN";
    case PACKET_TRACE_TYPE_INCAB: return "INCAB";
    default: return nullptr;
  }
}

const char* trace_direction_name(uint32_t direction) {
  switch (direction) {
    case PACKET_TRACE_DIRECTION_UNKNOWN: return "UNKNOWN";
    case PACKET_TRACE_DIRECTION_READ: return "READ";
    case PACKET_TRACE_DIRECTION_WRITE: return "WRITE";
    default: return nullptr;
  }
}

void trace_append_label(std::string& text, const char* label, const char* name, uint32_t value) {
  if (name != nullptr) {
    string_appendf(&text, "%s%s", label, name);
  } else {
    string_appendf(&text, "%s%u", label, value);
  }
}

// Microseconds as seconds, in double so that large counts stay exact.
double trace_seconds(int64_t microseconds) { return static_cast<double>(microseconds) / 1e6; }

void trace_append_hex(std::string& text, std::span<const uint8_t> bytes) {
  for (const uint8_t byte : bytes) string_appendf(&text, "%02x", byte);
}

// The 16-bit little-endian value at offset, or 0 when the bytes end first.
uint16_t trace_le16(std::span<const uint8_t> bytes, std::size_t offset) {
  if (offset + 2 > bytes.size()) return 0;
  return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void trace_incab_fields(std::string& text, std::span<const uint8_t> bytes) {
  if (bytes[0] != kFrameStartByte) string_appendf(&text, " start=0x%02x(BAD)", bytes[0]);
  if (bytes.size() < 2) return;
  string_appendf(&text, " data_len=0x%02x", bytes[1]);
  string_appendf(&text, " %s", describe_packet_id(bytes).text.c_str());
  const uint16_t header_crc = trace_le16(bytes, kTraceHeaderCrcOffset);
  if (header_crc != 0) string_appendf(&text, " crc_header=0x%04x", header_crc);
  const std::size_t data_length = std::min<std::size_t>(bytes[1], kIncabMaxDataLength);
  if (data_length == 0) return;
  const std::size_t data_end = std::min(kIncabHeaderLength + data_length, bytes.size());
  if (data_end > kIncabHeaderLength) {
    text += " data=0x";
    trace_append_hex(text, bytes.subspan(kIncabHeaderLength, data_end - kIncabHeaderLength));
  }
  const uint16_t data_crc = trace_le16(bytes, kIncabHeaderLength + data_length);
  if (data_crc != 0) string_appendf(&text, " crc_data=0x%04x", data_crc);
}

}  // namespace

std::string packet_trace_text(const PacketTraceRecord& record, uint64_t startup_us) {
  std::string text;
  trace_append_label(text, "type=", trace_type_name(record.type), record.type);
  trace_append_label(text, " direction=", trace_direction_name(record.direction), record.direction);
  if (startup_us == 0) {
    string_appendf(&text, " timestamp=%.6f", trace_seconds(static_cast<int64_t>(record.timestamp_us)));
  } else {
    string_appendf(&text, " timestamp=%llu (startup+%.6f)", static_cast<unsigned long long>(record.timestamp_us),
                  trace_seconds(static_cast<int64_t>(record.timestamp_us - startup_us)));
  }
  if (record.period_us != 0) string_appendf(&text, " period=%.6f", trace_seconds(record.period_us));
  if (record.limit != 0) string_appendf(&text, " limit=%u", record.limit);
  const std::span<const uint8_t> bytes = record.bytes();
  if (bytes.empty()) return text;
  if (record.type == PACKET_TRACE_TYPE_INCAB) {
    trace_incab_fields(text, bytes);
  } else {
    text += " 0x";
    trace_append_hex(text, bytes);
  }
  return text;
}

}  // namespace Comm
