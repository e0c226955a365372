// The CAN test capture: the 8-byte frames of the CAN test packets (DC type
// 81) appended to one binary file, truncated at the first packet of the
// run and kept open after.
#pragma once

#include <cstdio>
#include <functional>

namespace ThreadComm {
struct DcCanTestDataPacket;
}

inline constexpr char kCanTestCapturePath[] = "./data/can-test-data.log";

class CanTestCapture {
 public:
  // Opens path for binary writing, truncating it; null on failure.
  using Opener = std::function<std::FILE*(const char* path)>;

  explicit CanTestCapture(Opener opener = nullptr);
  ~CanTestCapture();
  CanTestCapture(const CanTestCapture&) = delete;
  CanTestCapture& operator=(const CanTestCapture&) = delete;

  // Opens the file when it is not open yet (a failure drops the packet; the
  // next one tries again), then appends the frame.
  void append(const ThreadComm::DcCanTestDataPacket& packet);

 private:
  Opener opener_;
  std::FILE* file_ = nullptr;
};
