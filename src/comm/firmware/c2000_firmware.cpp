// The C2000 image family: the HEX file's record addresses count 16-bit
// words. The reader streams the file and hands out the in-range words of
// one record per block, two bytes a word; the version is read from a check
// image of [start, end) built by one whole pass of the reader.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comm/firmware/buffered_image.h"
#include "comm/firmware/firmware_families.h"
#include "comm/firmware/hex_file.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/crc16.h"

namespace Comm {
namespace {

using veltrin::bootloader::flash::HexFile;
using veltrin::bootloader::flash::HexRecord;
using veltrin::bootloader::flash::HexRecordResult;

constexpr uint8_t kC2000DataRecord = 0;
constexpr uint8_t kC2000EndRecord = 1;
constexpr uint8_t kC2000UpperAddressRecord = 4;
// The block size of the version pass.
constexpr std::size_t kC2000CheckBlockBytes = 64;

bool c2000_data_log_on() { return opt::d_hexfile_data != 0 || opt::d_detailed_log != 0; }

class C2000FirmwareReader final : public FirmwareReader {
 public:
  explicit C2000FirmwareReader(const FirmwareDescriptor& descriptor)
      : file_(std::string(descriptor.path)), start_(descriptor.start), end_(descriptor.end) {}

  int read(std::span<uint8_t> buffer, uint32_t& block_address) override {
    block_address = 0;
    HexRecord record;
    while (!stopped_) {
      if (file_.next_record(record) != HexRecordResult::kRecord) {
        failed_ = true;
        stopped_ = true;
      } else if (record.type == kC2000EndRecord) {
        stopped_ = true;
      } else if (record.type == kC2000UpperAddressRecord) {
        failed_ = record.count < 2;
        stopped_ = failed_;
        upper_ = static_cast<uint64_t>(record.data[0] << 8 | record.data[1]) << 16;
      } else if (record.type == kC2000DataRecord) {
        const int count = take_words(record, buffer, block_address);
        if (count > 0) return count;
      }
    }
    return 0;
  }

  // True when the file ended in an error: missing, a bad record (an
  // extended address record without its two bytes too) or no end record.
  bool failed() const { return failed_; }

 private:
  int take_words(const HexRecord& record, std::span<uint8_t> buffer, uint32_t& block_address) {
    const uint64_t word_address = upper_ + record.address;
    if (record.count > buffer.size()) {
      debug_printf(DLOG_TS "ERROR, C2000Firmware read exceeded buffer size\n", get_current_time_us());
    }
    if (c2000_data_log_on()) {
      debug_printf(DLOG_TS "C2000Firmware: _linear = 0x%x, rec.address = 0x%x, addr = 0x%x, rec.length = %i\n",
                   get_current_time_us(), static_cast<unsigned>(upper_), static_cast<unsigned>(record.address),
                   static_cast<unsigned>(word_address), static_cast<int>(record.count));
    }
    std::size_t taken = 0;
    // A word takes two bytes; an odd capacity leaves its last byte unused.
    for (std::size_t i = 0; i + 1 < buffer.size() && i < record.count; i += 2) {
      const uint64_t word = word_address + i / 2;
      if (word < start_ || word > end_) continue;
      if (taken == 0) {
        block_address = static_cast<uint32_t>(word);
        if (c2000_data_log_on()) {
          debug_printf(DLOG_TS "C2000Firmware: assigning address to 0x%x\n", get_current_time_us(),
                       static_cast<unsigned>(word));
        }
      }
      buffer[taken++] = record.data[i];
      buffer[taken++] = record.data[i + 1];
    }
    return static_cast<int>(taken);
  }

  HexFile file_;
  uint64_t start_;
  uint64_t end_;
  uint64_t upper_ = 0;
  bool stopped_ = false;
  bool failed_ = false;
};

// What one whole pass over the file gives: the version and the count of
// bytes handed out. Nothing when the file ends in an error or no word of
// the file lies in range.
struct C2000Pass {
  FirmwareVersion version;
  int32_t total = 0;
};

std::optional<C2000Pass> c2000_pass(const FirmwareDescriptor& descriptor) {
  const std::size_t size = descriptor.end > descriptor.start ? (descriptor.end - descriptor.start) * std::size_t{2} : 0;
  if (c2000_data_log_on()) {
    debug_printf(DLOG_TS "C2000Firmware: Allocating buffer of size %u for firmware checksum\n", get_current_time_us(),
                 static_cast<unsigned>(size));
  }
  std::vector<uint8_t> check(size, 0xFF);
  C2000FirmwareReader reader(descriptor);
  std::array<uint8_t, kC2000CheckBlockBytes> block{};
  uint32_t address = 0;
  int64_t total = 0;
  for (int count; (count = reader.read(block, address)) > 0;) {
    total += count;
    // The word at the end address lies past the check image.
    const std::size_t at = (std::size_t{address} - descriptor.start) * 2;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count) && at + i < check.size(); ++i) check[at + i] = block[i];
  }
  if (reader.failed() || total == 0) return std::nullopt;
  return C2000Pass{image_version(check, descriptor, crc16_ccitt(check)), static_cast<int32_t>(total)};
}

// The image of one C2000 file. The file was read whole at creation; each
// reader is given only after a fresh pass shows the file unchanged.
class C2000Firmware final : public Firmware {
 public:
  C2000Firmware(const FirmwareDescriptor& descriptor, const C2000Pass& pass)
      : path_(descriptor.path), descriptor_(descriptor), pass_(pass) {
    descriptor_.path = path_;
  }

  FirmwareVersion version() override { return pass_.version; }
  int32_t size() override { return pass_.total; }
  std::unique_ptr<FirmwareReader> create_reader() override {
    const std::optional<C2000Pass> again = c2000_pass(descriptor_);
    if (!again || again->version != pass_.version || again->total != pass_.total) return nullptr;
    return std::make_unique<C2000FirmwareReader>(descriptor_);
  }

 private:
  std::string path_;
  FirmwareDescriptor descriptor_;
  C2000Pass pass_;
};

}  // namespace

std::shared_ptr<Firmware> load_c2000_firmware(const FirmwareDescriptor& descriptor) {
  log_version_enter("C2000Firmware", descriptor.path);
  const std::optional<C2000Pass> pass = c2000_pass(descriptor);
  if (!pass) return nullptr;
  log_version_exit("C2000Firmware", descriptor.path, pass->version);
  return std::make_shared<C2000Firmware>(descriptor, *pass);
}

}  // namespace Comm
