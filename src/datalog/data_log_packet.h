// The packets of the data logging inbox: an open, a write or a close of one
// named data log file. The name, then the bytes to write, follow the fixed
// fields in the packet's own memory, so a packet owns nothing to free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum DataLogInType : int32_t {
  LOGGING_IN_OPEN = 1,
  LOGGING_IN_CLOSE = 2,
  LOGGING_IN_WRITE = 3,
};

// Flags of an open; other bits are ignored.
enum DataLogFlags : int32_t {
  DATA_LOG_TRUNCATE = 1,      // start the file empty (else append)
  DATA_LOG_ISO_TIME = 2,      // each write begins with the ISO 8601 UTC time and "; "
  DATA_LOG_MONOTONIC_MS = 4,  // each write begins with the program clock in ms and ","
  DATA_LOG_FLUSH = 8,         // flush after each write
};

struct DataLogPacket {
  int32_t type;
  int32_t flags;  // of an open
  std::size_t name_size;
  std::size_t text_size;  // of a write

  std::string_view name() const { return {bytes(), name_size}; }
  std::string_view text() const { return {bytes() + name_size, text_size}; }
  const char* bytes() const { return reinterpret_cast<const char*>(this + 1); }
};

// Builds a packet in the data logging pool and posts it. Any thread; never
// blocks on the disk.
void post_data_log_packet(int32_t type, std::string_view name, int32_t flags = 0, std::string_view text = {});
