// The script of the scripted replay: one packet per line, with when and how
// often it is injected into the reads or the writes of the link.
//
//   read at 0.5 period 0.2 limit 10 0xd40a...   # comment
//
// Per line, after cutting it at "#" and trimming blanks at both ends, words
// are split at every blank (two blanks in a row make an empty word) and
// lower-cased: "at" seconds (0 or more) after loading, "period" seconds
// (above 0), "limit" count (C notation, not 0), "read" or "write", and
// "0x" words whose hexadecimal pairs append up to 74 data bytes. A bad
// value is logged and left at 0, any other word is logged and skipped; a
// line without a direction or without data queues nothing. Lines hold at
// most 199 characters: a longer one ends the loading, as does the limit on
// records. Every message is logged only with d_tee.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/sources/packet_trace.h"

class ClockSource;

namespace Comm {

inline constexpr std::size_t kReplayMaxLineLength = 199;
inline constexpr std::size_t kReplayMaxRecords = 100'000;
// The latest "at" and the longest "period", in seconds.
inline constexpr double kReplayMaxSeconds = 1e9;

// The records of the script in file order, each of record_type, timed from
// the clock's wall time now (the time of loading); none when the file
// cannot be opened.
std::vector<PacketTraceRecord> load_replay_script(const std::string& file_name, uint32_t record_type,
                                                  ClockSource& clock);

}  // namespace Comm
