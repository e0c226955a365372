/*
 * Queues raw bytes as an ordinary line record with its own pair of format functions, so the writer
 * handles it like any debug_printf line. The hex text is made only on the writer's side.
 */
#include "debuglog/debug_log_text.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "debuglog/debug_log.h"
#include "debuglog/hex_dump_text.h"
#include "thread_comm/packet_header.h"

namespace {

// The arguments of a byte-dump line: the count, then the bytes.
std::span<const uint8_t> dumped_bytes(const DebugLogLine& line) {
  // Copied out bytewise, the same way it was stored, so the argument area needs no alignment.
  int32_t count = 0;
  std::memcpy(&count, line.arguments(), sizeof count);
  return {line.arguments() + sizeof count, static_cast<std::size_t>(count)};
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
void print_dump_line(std::FILE* file, const DebugLogLine& line) {
  std::fprintf(file, line.format, line.time, hex_dump_text(dumped_bytes(line)).c_str());
}

std::string dump_line_text(const DebugLogLine& line) {
  const std::string bytes = hex_dump_text(dumped_bytes(line));
  // The first call only measures; the second writes into a string of that length, whose own
  // terminator takes the zero byte.
  const int length = std::snprintf(nullptr, 0, line.format, line.time, bytes.c_str());
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, line.format, line.time, bytes.c_str());
  return text;
}
#pragma GCC diagnostic pop

}  // namespace

void debug_log_text(const char* format, int64_t time_us, std::span<const uint8_t> bytes) {
  // Capped before the size is worked out, so the stored 32-bit count, the allocation and the copy
  // agree.
  bytes = bytes.first(std::min<std::size_t>(bytes.size(), INT32_MAX));
  const int32_t count = static_cast<int32_t>(bytes.size());
  // A 16-byte dump takes the two headers plus 4 + 16 bytes.
  const std::size_t size = sizeof(PacketHeader) + sizeof(DebugLogLine) + sizeof count + bytes.size();
  auto* line = static_cast<DebugLogLine*>(debug_log_alloc(size));
  line->header.type = DEBUG_LOG_LINE;
  line->format = format;
  line->print = &print_dump_line;
  line->to_string = &dump_line_text;
  line->time = time_us;
  std::memcpy(line->arguments(), &count, sizeof count);
  // An empty span may have a null pointer, which memcpy must not be given even for zero bytes.
  if (!bytes.empty()) std::memcpy(line->arguments() + sizeof count, bytes.data(), bytes.size());
  debug_log_post(line);
}
