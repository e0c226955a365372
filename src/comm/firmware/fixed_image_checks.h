// The trailer checks of the Calvex test stand's image and the Nimbrel
// module's kv.hex, for a buffer already filled by read_intel_hex_file: the
// tk.hex layout of a 24-bit instruction image.
#pragma once

#include <span>

#include "comm/firmware/image_layout.h"

namespace Comm {

// 0 when the image is good (its CRC then written into the trailer), -1
// otherwise. The buffer must cover the whole trailer (88,064 bytes).
int check_cx_image(std::span<uint8_t> buffer, ImageVersion& version);
int check_kv_image(std::span<uint8_t> buffer, ImageVersion& version);

}  // namespace Comm
