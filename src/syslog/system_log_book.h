// The posting contract of the system event log as its published entries
// carry it: a post is checked against the event codes and the definition
// table, stamped with the two clocks, and turned into the SystemLogEntry
// of a new entry or of the closing of a lasting one. The book keeps the
// running internal id and the lasting entries still open, keyed by
// (code, index).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace veltrin::protobuf {
class SystemLogEntry;
}

// Only -1 means "no index": packed index words may have bit 31 set.
inline constexpr int32_t kSyslogNoIndex = -1;

// The wall clock counts from 2014-01-04 00:00:00 UTC on.
inline constexpr int64_t kSyslogWallClockValidFromUsec = int64_t{1'388'793'600} * 1'000'000;

struct SyslogPost {
  int32_t code = 0;
  int32_t index = kSyslogNoIndex;
  bool active = false;
  bool popup = false;
  std::string_view text{};
  std::string_view details{};
};

struct SyslogClock {
  int64_t monotonic_usec = 0;
  int64_t wall_usec = 0;
};

// Both clocks read now.
SyslogClock syslog_clock_now();

// Text and details with tabs, carriage returns and line feeds replaced by
// blanks, so no text can split a line of the log file.
std::string syslog_clean_text(std::string_view text);

class SystemLogBook {
 public:
  // Fills entry and returns true when the post publishes a message. An
  // invalid code is refused silently, a code without a definition with a
  // debug line; with disable_system_log nothing happens.
  bool post(const SyslogPost& post, const SyslogClock& now, veltrin::protobuf::SystemLogEntry& entry);

  std::size_t open_entries() const { return open_.size(); }

 private:
  struct OpenEntry {
    uint32_t internal_id;
    int32_t system_id;
    int32_t component_id;
  };

  uint32_t next_id_ = 0;
  std::multimap<std::pair<int32_t, int32_t>, OpenEntry> open_;
};
