// Image files for the simulated modules' versions: erased images whose
// trailer holds the magic value and the version.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "comm/firmware/image_layout.h"
#include "comm/firmware/hex_text.h"
#include "support/temp_dir.h"

namespace sim_test {

inline void write_sim_image(const std::string& path, const Comm::ImageLayout& layout, uint8_t major, uint8_t minor,
                            uint8_t patch) {
  std::vector<uint8_t> image(static_cast<std::size_t>(layout.end), 0xFF);
  image[static_cast<std::size_t>(layout.magic_offset)] = static_cast<uint8_t>(layout.magic_value);
  image[static_cast<std::size_t>(layout.major_offset)] = major;
  image[static_cast<std::size_t>(layout.minor_offset)] = minor;
  image[static_cast<std::size_t>(layout.patch_offset)] = patch;
  write_file_text(path, hex_file_text(image));
}

}  // namespace sim_test
