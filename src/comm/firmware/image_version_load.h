// The version a driver keeps of the image it would install: read once
// through a buffer, zero when the image does not load or updates are
// switched off.
#pragma once

#include <cstdint>
#include <span>

#include "comm/firmware/firmware_image_file.h"
#include "comm/firmware/image_layout.h"

namespace Comm {

// Reads file through buffer into version. The version is zero when the
// image does not load, and with dis_update (logged as "disabling
// <module_name> firmware updates"). True when the image loaded.
bool load_image_version(const FirmwareImageFile& file, std::span<uint8_t> buffer, const char* module_name,
                        ImageVersion& version);

}  // namespace Comm
