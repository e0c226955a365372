// An in-memory image family for the programmer tests: the image holds the
// given bytes from a start address and hands them out in blocks of the
// reader's buffer size. A scoped registration puts the family in place for
// one test and removes it after.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "comm/firmware/firmware.h"

class FakeFirmware final : public Comm::Firmware {
 public:
  FakeFirmware(Comm::FirmwareVersion version, std::vector<uint8_t> bytes, uint32_t start = 0x1000)
      : version_(version), bytes_(std::move(bytes)), start_(start), size_(static_cast<int32_t>(bytes_.size())) {}

  Comm::FirmwareVersion version() override { return version_; }
  int32_t size() override { return size_; }
  std::unique_ptr<Comm::FirmwareReader> create_reader() override {
    if (!reader_opens_) return nullptr;
    return std::make_unique<Reader>(bytes_, start_);
  }

  void set_size(int32_t size) { size_ = size; }
  void set_reader_opens(bool opens) { reader_opens_ = opens; }

 private:
  class Reader final : public Comm::FirmwareReader {
   public:
    Reader(const std::vector<uint8_t>& bytes, uint32_t start) : bytes_(bytes), start_(start) {}
    int read(std::span<uint8_t> buffer, uint32_t& block_address) override {
      const std::size_t count = std::min(buffer.size(), bytes_.size() - offset_);
      std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset_), count, buffer.begin());
      block_address = start_ + static_cast<uint32_t>(offset_);
      offset_ += count;
      return static_cast<int>(count);
    }

   private:
    const std::vector<uint8_t>& bytes_;
    uint32_t start_;
    std::size_t offset_ = 0;
  };

  Comm::FirmwareVersion version_;
  std::vector<uint8_t> bytes_;
  uint32_t start_;
  int32_t size_;
  bool reader_opens_ = true;
};

// The bytes 0, 1, 2, ... of an image of count bytes.
inline std::vector<uint8_t> fake_image_bytes(std::size_t count) {
  std::vector<uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i);
  return bytes;
}

class ScopedFirmwareFamily {
 public:
  ScopedFirmwareFamily(int32_t kind, Comm::FirmwareFamily family) : kind_(kind) {
    Comm::set_firmware_family(kind_, std::move(family));
  }
  ~ScopedFirmwareFamily() { Comm::set_firmware_family(kind_, {}); }
  ScopedFirmwareFamily(const ScopedFirmwareFamily&) = delete;
  ScopedFirmwareFamily& operator=(const ScopedFirmwareFamily&) = delete;

 private:
  int32_t kind_;
};
