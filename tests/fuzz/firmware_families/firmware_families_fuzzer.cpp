// The four image families on any file content. An image is given only for
// a file that reads whole; its reader never writes past the buffer it is
// handed and ends after a bounded number of blocks.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "comm/firmware/firmware_families.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using FuzzFamilyLoader = std::shared_ptr<Comm::Firmware> (*)(const Comm::FirmwareDescriptor&);

struct FuzzFamily {
  FuzzFamilyLoader load;
  int32_t kind;
  uint32_t start;
  uint32_t end;
};

// Small ranges around the first 64 KiB, one reaching past it; version and
// check offsets inside, at and past each image.
constexpr FuzzFamily kFuzzFamilies[] = {
    {Comm::load_c2000_firmware, Comm::kFirmwareKindC2000, 0x0010, 0x0200},
    {Comm::load_c2000_firmware, Comm::kFirmwareKindC2000, 0xFF00, 0x10100},
    {Comm::load_pic32_firmware, Comm::kFirmwareKindPic32, 0x0000, 0x0400},
    {Comm::load_pic32_firmware, Comm::kFirmwareKindPic32, 0xFF00, 0x10108},
    {Comm::load_dspic33_firmware, Comm::kFirmwareKindDsPic33, 0x0000, 0x0600},
    {Comm::load_dspic33_firmware, Comm::kFirmwareKindDsPic33, 0xFF00, 0x10100},
    {Comm::load_pic8_firmware, Comm::kFirmwareKindPic8, 0x0000, 0x0400},
    {Comm::load_pic8_firmware, Comm::kFirmwareKindPic8, 0xFF00, 0x10120},
};

// Every block through a buffer exactly capacity bytes long.
void fuzz_read_all(Comm::Firmware& image, std::size_t capacity, std::size_t most_blocks) {
  auto reader = image.create_reader();
  if (!reader) return;
  std::vector<uint8_t> buffer(capacity);
  for (std::size_t blocks = 0;; ++blocks) {
    uint32_t address = 0;
    const int count = reader->read(buffer, address);
    if (count <= 0) return;
    if (static_cast<std::size_t>(count) > capacity || blocks > most_blocks) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile file;
  file.assign(data, size);
  for (const FuzzFamily& family : kFuzzFamilies) {
    const uint32_t span = family.end - family.start;
    const Comm::FirmwareDescriptor descriptor = {file.path(), family.kind, family.start, family.end,
                                                 0, span / 2, span, span - 4, span - 3, span + 1};
    std::shared_ptr<Comm::Firmware> image = family.load(descriptor);
    if (!image) continue;
    // Words repeated in the file are handed out again, so the file's
    // length bounds the blocks too.
    const std::size_t most = 2 * std::size_t{span} + size;
    if (image->size() < 0 || static_cast<std::size_t>(image->size()) > most) std::abort();
    for (const std::size_t capacity : {std::size_t{1}, std::size_t{15}, std::size_t{32}, std::size_t{48}}) {
      fuzz_read_all(*image, capacity, most);
    }
  }
  fuzz::drain_debug_log();
  return 0;
}
