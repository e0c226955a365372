// The line-oriented Intel HEX reader of the firmware image checks.
#include "comm/firmware/intel_hex_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

#include "comm/firmware/hex_digits.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/hex_bytes.h"

namespace Comm {
namespace {

constexpr std::size_t kHeaderBytes = 4;
// Characters after the colon that a record may use: 4 header bytes, at
// most 20 data bytes and the checksum (a 21st data byte takes its place).
constexpr std::size_t kRecordCharacterLimit = 50;
constexpr std::size_t kLineBufferSize = 512;

enum HexRecordType : int { kDataRecord = 0, kEndOfFileRecord = 1, kExtendedLinearAddressRecord = 4 };

bool hex_trace_on() { return opt::d_hexfile_data != 0 || opt::d_detailed_log != 0; }

std::string_view without_line_end(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// Applies the lines of one HEX file to a buffer, one line at a time.
class IntelHexLoader {
 public:
  // Fills the buffer with 0xFF. path is only named in the log lines.
  IntelHexLoader(std::span<uint8_t> buffer, std::string path);

  // Applies one line (its line end may be included). Lines that do not
  // begin with a colon are ignored. False on an error, which is logged;
  // the read must stop there.
  bool add_line(std::string_view line);
  // True when an end-of-file record was seen; otherwise logs the error.
  // Logs the stray data records.
  bool finish() const;
  const IntelHexStrays& strays() const { return strays_; }

 private:
  std::span<uint8_t> buffer_;
  std::string path_;
  uint32_t upper_address_ = 0;
  bool end_seen_ = false;
  IntelHexStrays strays_;
};

IntelHexLoader::IntelHexLoader(std::span<uint8_t> buffer, std::string path) : buffer_(buffer), path_(std::move(path)) {
  std::fill(buffer_.begin(), buffer_.end(), uint8_t{0xFF});
}

bool IntelHexLoader::add_line(std::string_view line) {
  line = without_line_end(line);
  if (line.empty() || line.front() != ':') return true;
  std::string_view text = line.substr(1);
  text = text.substr(0, text.find('\0'));

  // Header first, then data and checksum up to the record's own length.
  std::array<uint8_t, kRecordCharacterLimit / 2> bytes{};
  std::size_t decoded = 0;
  uint8_t sum = 0;
  std::size_t limit = 2 * kHeaderBytes;
  for (std::size_t i = 0; i < limit && i < kRecordCharacterLimit && i + 1 < text.size(); i += 2) {
    bytes[decoded] = hex_pair_value(text[i], text[i + 1]);
    sum = static_cast<uint8_t>(sum + bytes[decoded]);
    ++decoded;
    if (decoded == kHeaderBytes) limit = 2 * (kHeaderBytes + std::size_t{bytes[0]} + 1);
  }
  const int count = bytes[0];
  const uint32_t address = static_cast<uint32_t>(bytes[1]) << 8 | bytes[2];
  const int type = bytes[3];
  const std::size_t data_held = decoded > kHeaderBytes ? std::min<std::size_t>(decoded - kHeaderBytes, count) : 0;
  const std::span<const uint8_t> data = std::span(bytes).subspan(kHeaderBytes, data_held);

  if (hex_trace_on()) {
    if (opt::d_dump != 0) {
      debug_printf(DLOG_TS "hexfile: line: %i data bytes, type = %i, address = 0x%x { %s }\n", get_current_time_us(),
                   count, type, address, hex_dump_block(data).c_str());
    } else {
      debug_printf(DLOG_TS "hexfile: line: %i data bytes, type = %i, address = 0x%x\n", get_current_time_us(), count,
                   type, address);
    }
  }
  if (sum != 0) {
    debug_printf(DLOG_TS "hexfile: Checksum error reading %s, sum of all data = 0x%x\n", get_current_time_us(),
                 path_.c_str(), static_cast<unsigned>(sum));
    return false;
  }
  if (decoded < kHeaderBytes + static_cast<std::size_t>(count) + 1) {
    debug_printf(DLOG_TS "hexfile: Error %s, record shorter than its %i data bytes\n", get_current_time_us(),
                 path_.c_str(), count);
    return false;
  }

  switch (type) {
    case kDataRecord: {
      if (end_seen_) ++strays_.after_end;
      const uint64_t start = uint64_t{upper_address_} + address;
      if (start + static_cast<uint64_t>(count) <= buffer_.size()) {
        std::copy(data.begin(), data.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(start));
      } else {
        ++strays_.outside_buffer;
      }
      break;
    }
    case kEndOfFileRecord:
      end_seen_ = true;
      break;
    case kExtendedLinearAddressRecord:
      if (count < 2) {
        debug_printf(DLOG_TS "hexfile: data too short for HEX_RECORD_EXT_LINEAR_ADDR record\n", get_current_time_us());
        return false;
      }
      upper_address_ = (uint32_t{data[0]} << 8 | data[1]) << 16;
      if (hex_trace_on()) {
        debug_printf(DLOG_TS "hexfile: ext_linear_address = 0x%x\n", get_current_time_us(), upper_address_);
      }
      break;
    default:
      debug_printf(DLOG_TS "hexfile: unknown record type encountered %i\n", get_current_time_us(), type);
      break;
  }
  return true;
}

bool IntelHexLoader::finish() const {
  if (!end_seen_) {
    debug_printf(DLOG_TS "hexfile: Error %s, did not find end of file\n", get_current_time_us(), path_.c_str());
    return false;
  }
  if (strays_.outside_buffer > 0) {
    debug_printf(DLOG_TS "hexfile: %s: skipped %i data records outside the %zu-byte image\n", get_current_time_us(),
                 path_.c_str(), strays_.outside_buffer, buffer_.size());
  }
  if (strays_.after_end > 0) {
    debug_printf(DLOG_TS "hexfile: %s: %i data records after the end of file record\n", get_current_time_us(),
                 path_.c_str(), strays_.after_end);
  }
  return true;
}

}  // namespace

int read_intel_hex_file(const std::string& path, std::span<uint8_t> buffer, IntelHexStrays* strays) {
  IntelHexLoader loader(buffer, path);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r"), &std::fclose);
  if (!file) {
    debug_printf(DLOG_TS "Error: opening tk firmware: %s\n", get_current_time_us(), path.c_str());
    return -1;
  }
  std::array<char, kLineBufferSize> line{};
  while (std::fgets(line.data(), static_cast<int>(line.size()), file.get()) != nullptr) {
    if (!loader.add_line(std::string_view(line.data()))) return -1;
  }
  if (!loader.finish()) return -1;
  if (strays != nullptr) *strays = loader.strays();
  return 0;
}

}  // namespace Comm
