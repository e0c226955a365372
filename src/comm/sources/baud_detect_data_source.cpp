// The baud-detecting GPS port source.
#include "comm/sources/baud_detect_data_source.h"

#include <utility>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {
namespace {

// Detection messages are written under either option, so the port's rate search can be followed
// with the GPS option alone or with detailed logging.
bool gps_detect_logging() { return opt::d_gps || opt::d_detailed_log; }

}  // namespace

BaudDetectDataSource::BaudDetectDataSource(std::string port_name, std::vector<BaudRateEntry> candidates,
                                           ClockSource& clock)
    : port_(std::move(port_name)), clock_(clock), candidates_(std::move(candidates)) {}

// Starts one candidate's trial with fresh limits and no carried bytes. The flag is set only once
// the port has opened, so after a failure the next call tries again from the start.
bool BaudDetectDataSource::open() {
  if (port_open_) return true;
  if (candidates_.empty() || !port_.open()) return false;
  port_open_ = true;
  // -1 starts, and after the slowest rate restarts, at the fastest.
  if (current_candidate_ < 0) current_candidate_ = static_cast<int>(candidates_.size()) - 1;
  const BaudRateEntry& candidate = candidates_[static_cast<std::size_t>(current_candidate_)];
  // set_baud() stands first so that the rate is set even when logging is off. A refused rate does
  // not fail the open: the candidate then simply runs into its time or byte limit.
  if (port_.set_baud(candidate.bits_per_second) && gps_detect_logging()) {
    debug_printf(DLOG_TS "GPS: Initialized port %s for %s bps\n", get_current_time_us(), port_.port_name().c_str(),
                 candidate.name);
  }
  bytes_scanned_ = 0;
  rate_set_at_us_ = clock_.monotonic_us();
  scanner_.clear();
  return true;
}

// The flags are reset before the early return, so they are cleared even when the port was not
// open. A zero retry counter lets the very next read try to open, and the candidate index is left
// alone.
void BaudDetectDataSource::close() {
  signature_found_ = false;
  open_retry_counter_ = 0;
  scanner_.clear();
  if (!port_open_) return;
  port_.close();
  port_open_ = false;
}

int BaudDetectDataSource::read(std::span<uint8_t> buffer) {
  // Three bytes are the least that leaves room for the two carried ones and at least one new byte.
  if (buffer.size() < GpsSignatureScanner::kSignatureLength) return -1;
  if (!port_open_ && !open_when_due()) return 0;
  if (signature_found_) return port_.read(buffer);
  // Both limits are inclusive and checked before the read: after exactly 256 bytes one more read
  // is scanned, and the total may pass the limit by that read's size.
  if (bytes_scanned_ <= kScanLimitBytes && clock_.monotonic_us() - rate_set_at_us_ <= kCandidateTimeoutUs) {
    return scan_read(buffer);
  }
  if (gps_detect_logging()) {
    debug_printf(DLOG_TS "GPS: Failed to detect signature for port %s at %s bps\n", get_current_time_us(),
                 port_.port_name().c_str(), candidates_[static_cast<std::size_t>(current_candidate_)].name);
  }
  // Below index 0 this gives -1, which open() turns back into the last index: with six rates the
  // order is 5, 4, 3, 2, 1, 0, then 5 again. The step comes after the log line, which still needs
  // the old index.
  --current_candidate_;
  close();
  return 0;
}

int BaudDetectDataSource::write(std::span<const uint8_t> bytes) {
  return signature_found_ ? port_.write(bytes) : 0;
}

// Failed opens are retried on every kOpenRetryCalls-th call.
bool BaudDetectDataSource::open_when_due() {
  // At 0 the open is tried at once. A failure leaves 1, the next 24 calls count up to 25, and the
  // call after them tries again.
  if (open_retry_counter_ % kOpenRetryCalls != 0) {
    ++open_retry_counter_;
    return false;
  }
  if (!open()) {
    ++open_retry_counter_;
    if (gps_detect_logging()) {
      debug_printf(DLOG_TS "GPS: Failed to open port %s\n", get_current_time_us(), port_.port_name().c_str());
    }
    return false;
  }
  open_retry_counter_ = 0;
  return true;
}

// Reads after the bytes kept from the last read and scans them all.
int BaudDetectDataSource::scan_read(std::span<uint8_t> buffer) {
  const std::size_t kept = scanner_.restore(buffer);
  const int count = port_.read(buffer.subspan(kept));
  // A failed read counts as no data while detecting. The scanner still holds its carried bytes,
  // since restore() does not clear them.
  if (count <= 0) return 0;
  bytes_scanned_ += count;
  const std::size_t found = scanner_.scan(buffer, kept + static_cast<std::size_t>(count));
  if (found == 0) return 0;
  signature_found_ = true;
  return static_cast<int>(found);
}

std::unique_ptr<BaudDetectDataSource> create_gps_baud_detect_source(const std::string& port_name,
                                                                    ClockSource& clock) {
  std::vector<BaudRateEntry> candidates;
  for (const BaudRateEntry& entry : kBaudRateTable) {
    // The table rises in rate and its order is kept, so the last candidate is the fastest, where
    // detection begins.
    if (entry.bits_per_second > 0) candidates.push_back(entry);
  }
  return std::make_unique<BaudDetectDataSource>(port_name, std::move(candidates), clock);
}

}  // namespace Comm
