// The image families of the four processor kinds. Each reads its image's
// Intel HEX file into the layout its modules' bootloader takes, works out
// the image's version and check value, and hands the image out in the
// blocks the programming protocol sends. A family gives no image (so the
// image is unusable and no module is updated) when the file is missing,
// holds a bad record, ends without an end record or has no byte in range.
#pragma once

#include <memory>

#include "comm/firmware/firmware.h"

namespace Comm {

// Word-addressed files; blocks are the in-range words of one record.
std::shared_ptr<Firmware> load_c2000_firmware(const FirmwareDescriptor& descriptor);
// Blocks of 16-byte lines within one 256-byte page, blank lines skipped.
std::shared_ptr<Firmware> load_pic32_firmware(const FirmwareDescriptor& descriptor);
// 24-bit instructions; 48-byte blocks, four a row, blank rows skipped.
std::shared_ptr<Firmware> load_dspic33_firmware(const FirmwareDescriptor& descriptor);
// 32-byte blocks, two a 64-byte row.
std::shared_ptr<Firmware> load_pic8_firmware(const FirmwareDescriptor& descriptor);

// Registers the four families with set_firmware_family. Run it before
// anything builds an image: images are kept once built.
void install_firmware_families();

}  // namespace Comm
