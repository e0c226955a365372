// A serial port as a closeable data source: opened by name, exclusive, raw
// 8N1 without flow control at the stored rate; reads and writes never wait.
#pragma once

#include <span>
#include <string>

#include "comm/sources/data_source.h"

namespace Comm {

class SerialDataSource final : public CloseableDataSource {
 public:
  static constexpr int kInitialBaudRate = 2400;

  explicit SerialDataSource(std::string port_name);
  ~SerialDataSource() override;
  SerialDataSource(const SerialDataSource&) = delete;
  SerialDataSource& operator=(const SerialDataSource&) = delete;

  // Opens the existing device at the stored rate; true at once when open.
  // False, and closed, when the device is missing or already held.
  bool open() override;
  void close() override;
  // Stores the rate even when closed; false when closed, when the rate is
  // not a supported line rate (2400 to 115200), or when the port refused a
  // setting.
  bool set_baud(int bits_per_second);

  // The bytes waiting; 0 when closed, when nothing waits or on failure.
  int read(std::span<uint8_t> buffer) override;
  // The bytes the port accepted; 0 when closed or on failure. The first
  // short write after each open is logged.
  int write(std::span<const uint8_t> bytes) override;
  bool get_handle(int& handle) override;
  // The stored rate, open or not.
  bool get_baud_rate(int& bits_per_second) override;

  const std::string& port_name() const { return port_name_; }

 private:
  int descriptor_ = -1;
  int baud_rate_ = kInitialBaudRate;
  std::string port_name_;
  bool short_write_warned_ = false;
};

}  // namespace Comm
