// The two small records of a configuration set written as one: the
// manifest kept beside a set (each file's name, size and CRC-32) and the
// journal of a write in progress (each temporary file, the file it
// replaces, and its size and CRC-32). Both are versioned text, one file a
// line, all names plain file names of the record's own folder:
//
//   orvane-config-manifest 1        orvane-config-journal 1
//   config.txt 2210 1c291ca3        temporary-config.txt config.txt 2210 1c291ca3
//   ...                             ...
//   end 5d0c0b0e                    end 9a3f00c2
//
// "end" carries the CRC-32 of every byte before its line, so a record cut
// short or changed anywhere is refused whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ThreadComm {

struct FileDigest {
  uint64_t size = 0;
  uint32_t crc = 0;

  bool operator==(const FileDigest&) const = default;
};

struct SetFileEntry {
  std::string temporary;  // journal only: the finished temporary file
  std::string name;       // the file of the set
  FileDigest digest;
};

enum class SetRecordKind { kManifest, kJournal };

// Bounds of a record a reader accepts.
inline constexpr std::size_t kMaxSetRecordBytes = 4096;
inline constexpr std::size_t kMaxSetRecordEntries = 8;
inline constexpr std::size_t kMaxSetFileNameLength = 128;

// Every journal's temporary names begin with this; no set file's name does.
inline constexpr std::string_view kTemporaryPrefix = "temporary-";

// The digest of bytes held in memory.
FileDigest digest_of(std::string_view bytes);

// The record's text. The entries must satisfy what parse_set_record checks.
std::string format_set_record(SetRecordKind kind, const std::vector<SetFileEntry>& entries);

// Reads a record of the given kind; false, with *entries emptied, for
// anything but a whole, unchanged record within the bounds above, spelt as
// format_set_record spells it (sizes without leading zeros, lower-case
// CRCs), so a record read formats to the same bytes: 1 to
// kMaxSetRecordEntries entries, each name plain (letters, digits, ".", "_",
// "-"; not "." or ".."), no name twice, journal temporaries beginning with
// kTemporaryPrefix and set files not.
bool parse_set_record(SetRecordKind kind, std::string_view bytes, std::vector<SetFileEntry>* entries);

}  // namespace ThreadComm
