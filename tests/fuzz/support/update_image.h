// For the fuzz targets of drivers that update a module's firmware: an image
// of the connector layout whose version 9.9.9 differs from any a module
// reports, so a reset answer starts an update.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/firmware/hex_text.h"
#include "comm/firmware/image_layout.h"
#include "fuzz/support/fuzz_support.h"

namespace fuzz {

// Writes the image as file_name into a scratch folder kept for the run;
// returns its path.
inline std::string write_update_image(const char* file_name) {
  static const ScratchFolder folder;
  const Comm::ImageLayout& layout = Comm::kTkImageLayout;
  std::vector<uint8_t> image(static_cast<std::size_t>(layout.end), 0xFF);
  for (std::size_t i = 4096; i < 4096 + 2048; ++i) image[i] = static_cast<uint8_t>(i);
  image[static_cast<std::size_t>(layout.magic_offset)] = static_cast<uint8_t>(layout.magic_value);
  image[static_cast<std::size_t>(layout.major_offset)] = 9;
  image[static_cast<std::size_t>(layout.minor_offset)] = 9;
  image[static_cast<std::size_t>(layout.patch_offset)] = 9;
  const std::string text = hex_file_text(image);
  folder.write(file_name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return folder.path() + "/" + file_name;
}

}  // namespace fuzz
