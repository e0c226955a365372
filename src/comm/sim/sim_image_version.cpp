// Reading the simulated modules' versions from their image files.
#include "comm/sim/sim_image_version.h"

#include <utility>
#include <vector>

#include "comm/firmware/cx_firmware_update.h"
#include "comm/firmware/nbm_firmware_update.h"

namespace Comm {

SimImageVersion::SimImageVersion(std::string path, const ImageLayout& layout, std::size_t buffer_size)
    : file_(std::move(path), layout, true), buffer_size_(buffer_size) {}

// The empty version doubles as the mark for "not read yet". Once a version is found, later calls
// return at once, so a file changed afterwards is not noticed.
void SimImageVersion::load() {
  if (version_ != ImageVersion{}) return;
  std::vector<uint8_t> buffer(buffer_size_);
  // Whatever a failed check left in the version is cleared, so the next load() tries the file
  // again.
  if (!file_.load_and_check(buffer, version_)) version_ = {};
}

// Does not call load() itself. The CRC goes low byte first: 0x1234 gives 0x34, then 0x12.
std::array<uint8_t, 5> SimImageVersion::bytes() const {
  return {version_.major, version_.minor, version_.patch, static_cast<uint8_t>(version_.crc),
          static_cast<uint8_t>(version_.crc >> 8)};
}

SimImageVersion tk_sim_image_version(const std::string& firmware_dir) {
  return {firmware_dir + "/tk.hex", kTkImageLayout, static_cast<std::size_t>(kTkImageLayout.end)};
}

SimImageVersion lnm_sim_image_version(const std::string& firmware_dir) {
  return {firmware_dir + "/lnm.hex", kLnmImageLayout, static_cast<std::size_t>(kLnmImageLayout.end)};
}

// Shares the layout of the tk.hex image, but the buffer is sized by this module's own capacity,
// not by the layout's end.
SimImageVersion nbm_sim_image_version(const std::string& firmware_dir) {
  return {firmware_dir + "/kv.hex", kTkImageLayout, static_cast<std::size_t>(kNbmImageCapacity)};
}

SimImageVersion cx_sim_image_version(const std::string& firmware_dir) {
  return {firmware_dir + "/cxultra.hex", kTkImageLayout, static_cast<std::size_t>(kCxImageSize)};
}

}  // namespace Comm
