// The firmware version simulated modules of one kind report: the version of
// the image file the real update path would install, so that simulation
// never starts an update. Read on first use and again while it is 0.0.0 (a
// missing or damaged image leaves it so). The simulation owns one per kind.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "comm/firmware/firmware_image_file.h"
#include "comm/firmware/image_layout.h"

namespace Comm {

class SimImageVersion {
 public:
  // buffer_size: the bytes the image is read into (its end address).
  SimImageVersion(std::string path, const ImageLayout& layout, std::size_t buffer_size);

  // Reads the image while the version is still 0.0.0.
  void load();
  const ImageVersion& version() const { return version_; }
  // Major, minor, patch, CRC low byte, CRC high byte.
  std::array<uint8_t, 5> bytes() const;

 private:
  FirmwareImageFile file_;
  std::size_t buffer_size_;
  ImageVersion version_;
};

// The images of the simulated Tessik Connectors, Lintrel modules and Nimbrel
// module in firmware_dir.
SimImageVersion tk_sim_image_version(const std::string& firmware_dir);
SimImageVersion lnm_sim_image_version(const std::string& firmware_dir);
SimImageVersion nbm_sim_image_version(const std::string& firmware_dir);
// The image of the simulated test-stand controller in firmware_dir.
SimImageVersion cx_sim_image_version(const std::string& firmware_dir);

}  // namespace Comm
