// The module driver base's firmware image: loading, reading again, freeing.
#include <cstddef>

#include "comm/drivers/driver.h"
#include "comm/firmware/image_version_load.h"

namespace Comm {

bool Driver::allocate_image_buffer() {
  if (image_size_ <= 0) return false;
  if (!image_buffer_) image_buffer_ = std::make_unique<uint8_t[]>(static_cast<std::size_t>(image_size_));
  return true;
}

bool Driver::load_firmware(const std::string& file, const ImageLayout& layout, int image_size,
                           const char* module_name) {
  image_size_ = image_size;
  firmware_file_ = std::make_unique<FirmwareImageFile>(file, layout, true);
  std::span<uint8_t> buffer;
  if (allocate_image_buffer()) buffer = {image_buffer_.get(), static_cast<std::size_t>(image_size_)};
  const bool loaded = load_image_version(*firmware_file_, buffer, module_name, firmware_version_);
  free_firmware_image();
  return loaded;
}

bool Driver::read_firmware_image() {
  if (firmware_file_ && allocate_image_buffer() &&
      firmware_file_->load_and_check(std::span(image_buffer_.get(), static_cast<std::size_t>(image_size_)),
                                     firmware_version_)) {
    return true;
  }
  firmware_version_ = {};
  free_firmware_image();
  return false;
}

void Driver::free_firmware_image() { image_buffer_.reset(); }

std::span<const uint8_t> Driver::firmware_image() const {
  if (!image_buffer_) return {};
  return {image_buffer_.get(), static_cast<std::size_t>(image_size_)};
}

}  // namespace Comm
