// Reads a module's Intel HEX image file into a buffer and checks its
// trailer: the magic byte, the version bytes and the CRC over the
// programmed range, which it writes into the trailer as the module expects.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "comm/firmware/image_layout.h"

namespace Comm {

// How the trailer check of a buffer ended.
enum class ImageCheck { kGood, kBadMagic, kOutsideBuffer };

// Checks the image in buffer against layout. Reads the version bytes into
// version (not on kOutsideBuffer); on kGood also computes the CRC from
// crc_start to crc_offset - 1, skipping every fourth byte (address mod 4 =
// 3) of an instruction image, stores it in version and writes it at
// crc_offset (low byte first, then two zero bytes in an instruction image).
// Logs the bad magic; every offset is checked against the buffer first.
ImageCheck check_image_trailer(std::span<uint8_t> buffer, const ImageLayout& layout, bool instruction_image,
                               ImageVersion& version);

class FirmwareImageFile {
 public:
  // instruction_image: a 24-bit instruction image, whose every fourth byte
  // is a phantom byte left out of the CRC.
  FirmwareImageFile(std::string path, const ImageLayout& layout, bool instruction_image);

  // Reads the file into buffer (addresses 0 to size - 1) and checks it; a
  // file with data records outside the buffer or after its end record is
  // refused. True when the image is good; the buffer then holds it as
  // programmed.
  // On false the buffer holds no usable image and version keeps its CRC.
  bool load_and_check(std::span<uint8_t> buffer, ImageVersion& version) const;

 private:
  std::string path_;
  ImageLayout layout_;
  bool instruction_image_;
};

}  // namespace Comm
