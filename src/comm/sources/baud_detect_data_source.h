// The GPS port: a serial port whose line rate is found by listening. At each
// candidate rate, from 115200 down to 2400 and round again, it reads the
// port and looks for the start of an NMEA sentence ("$GP" or "$GN"). The
// first one found keeps the rate: the bytes from it on are handed to the
// caller, and from then on reads and writes pass straight through. A rate
// is given up after 3 s or once more than 256 bytes came without one; the
// port is then closed and opened again at the next lower rate.
//
//   closed --open--> listening --signature--> found (pass-through)
//     ^  failed opens retried       |
//     |  every 25th read            | time-out or scan limit: next rate
//     +-----------------------------+
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "comm/sources/baud_rate_table.h"
#include "comm/sources/data_source.h"
#include "comm/sources/gps_signature_scanner.h"
#include "comm/sources/serial_data_source.h"
#include "platform/clock_source.h"

namespace Comm {

class BaudDetectDataSource final : public CloseableDataSource {
 public:
  static constexpr int kOpenRetryCalls = 25;
  static constexpr int kScanLimitBytes = 256;
  static constexpr int64_t kCandidateTimeoutUs = 3'000'000;

  // Detects among candidates, tried from the last one down.
  BaudDetectDataSource(std::string port_name, std::vector<BaudRateEntry> candidates,
                       ClockSource& clock = system_clock_source());

  // True at once when open; otherwise opens the port at the current
  // candidate rate (the fastest at first) and starts listening.
  bool open() override;
  // Closes the port and forgets a signature found; detection starts again
  // at the current candidate.
  void close() override;

  // One step of detection: opens the port when due, gives up a candidate
  // that has timed out, reads and scans. Returns the bytes from the
  // signature on once found, then the port's bytes; 0 while detecting.
  // A buffer shorter than a signature is refused (-1).
  int read(std::span<uint8_t> buffer) override;
  // Passed to the port once a signature was found; 0 before.
  int write(std::span<const uint8_t> bytes) override;
  bool get_baud_rate(int& bits_per_second) override { return port_.get_baud_rate(bits_per_second); }

  bool signature_found() const { return signature_found_; }

 private:
  bool open_when_due();
  int scan_read(std::span<uint8_t> buffer);

  SerialDataSource port_;
  ClockSource& clock_;
  std::vector<BaudRateEntry> candidates_;
  bool port_open_ = false;
  int open_retry_counter_ = 0;
  bool signature_found_ = false;
  int64_t rate_set_at_us_ = 0;
  int bytes_scanned_ = 0;
  int current_candidate_ = -1;
  GpsSignatureScanner scanner_;
};

// The GPS port source of a serial port: every rate of the baud-rate table,
// from 2400 to 115200.
std::unique_ptr<BaudDetectDataSource> create_gps_baud_detect_source(const std::string& port_name,
                                                                    ClockSource& clock = system_clock_source());

}  // namespace Comm
