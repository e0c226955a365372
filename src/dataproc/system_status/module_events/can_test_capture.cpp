/*
 * Appends the tail of a CAN test packet to a binary file that the first append opens and the
 * destructor closes.
 */
#include "dataproc/system_status/module_events/can_test_capture.h"

#include <utility>

#include "debuglog/debug_log.h"
#include "packets/dc_srm_packets.h"
#include "platform/clock.h"

namespace {

constexpr std::size_t kCanFrameOffset = 16;
constexpr std::size_t kCanFrameBytes = 8;

std::FILE* open_capture_file(const char* path) { return std::fopen(path, "wb"); }

}  // namespace

// An empty opener is replaced here, because calling an empty std::function in append would throw.
CanTestCapture::CanTestCapture(Opener opener) : opener_(opener ? std::move(opener) : Opener(open_capture_file)) {}

CanTestCapture::~CanTestCapture() {
  if (file_ != nullptr) std::fclose(file_);
}

void CanTestCapture::append(const ThreadComm::DcCanTestDataPacket& packet) {
  if (file_ == nullptr) {
    debug_printf(DLOG_TS "Opening :%s\n", get_current_time_us(), kCanTestCapturePath);
    file_ = opener_(kCanTestCapturePath);
    if (file_ == nullptr) {
      debug_printf(DLOG_TS "Error opening can-log file %s\n", get_current_time_us(), kCanTestCapturePath);
      return;
    }
  }
  // 16 + 8 = 24 bytes: a packet of another size stops the build.
  static_assert(sizeof(ThreadComm::DcCanTestDataPacket) == kCanFrameOffset + kCanFrameBytes);
  std::fwrite(reinterpret_cast<const unsigned char*>(&packet) + kCanFrameOffset, 1, kCanFrameBytes, file_);
  // Empties the stdio buffer, so an abrupt end of the process does not lose this frame there.
  std::fflush(file_);
}
