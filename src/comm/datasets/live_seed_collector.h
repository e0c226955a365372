// The live-seed collector: follows one planter row seed by seed. It keeps
// which row is followed and in which mode, asks that row's module to start
// sending and a module heard from while not followed to stop, and turns
// each live-seed message of the followed row into a display packet
// (display mode) or a LiveSeedDataEvent (logging mode). Data communication
// thread only.
//
// States: idle -> start pending on an accepted start (a start frame to the
// row's module every 50 ms) -> running once a display-mode message of the
// row arrives (its packet carries the start marker once); an accepted stop
// returns to idle and sends one stop frame. A display request never takes
// over while logging.
#pragma once

#include <cstdint>
#include <span>

#include "platform/clock_source.h"

namespace ThreadComm {
struct ModuleRowMap;
}

namespace Comm {

class DcPoster;

enum class LiveSeedMode : int { kDisplay = 0, kLogging = 1 };
enum class LiveSeedState : int { kIdle = 0, kStartPending = 1, kRunning = 2 };

struct LiveSeedStartRequest {
  int row = -1;
  int marker = 0;  // its low byte goes into the start marker entry
  LiveSeedMode mode = LiveSeedMode::kDisplay;
};

class LiveSeedCollector {
 public:
  // At most one control frame per period.
  static constexpr int64_t kControlPeriodUs = 50'000;
  // The control frame: header, two data bytes and their CRC.
  static constexpr int kControlFrameSize = 12;

  LiveSeedCollector(const ThreadComm::ModuleRowMap& row_map, DcPoster& poster, ClockSource& clock);

  void start(int64_t now_usec, const LiveSeedStartRequest& request);
  void stop(int64_t now_usec, LiveSeedMode mode);
  // An 8-byte live-seed message of planter row 0 to 53 (others are
  // dropped): handled when the row is followed; from any other row it
  // makes the next control frame a stop for that row.
  void on_live_seed(int64_t time_usec, int row, std::span<const uint8_t> message);
  // Fills frame with the next control message: kControlFrameSize, or 0
  // when nothing is due (or frame is too small to hold one).
  int next_frame(int64_t now_usec, std::span<uint8_t> frame);

  LiveSeedState state() const { return state_; }
  LiveSeedMode mode() const { return mode_; }
  int row() const { return row_; }

 private:
  void publish_event(int64_t time_usec, std::span<const uint8_t> message) const;
  void post_display_packet(int64_t time_usec, std::span<const uint8_t> message);
  // Fills frame as a start (true) or stop control message to the row's
  // module; false when the row has no module within 0 to 54.
  bool fill_control(std::span<uint8_t> frame, int row, bool start) const;

  const ThreadComm::ModuleRowMap& row_map_;
  DcPoster& poster_;
  LiveSeedState state_ = LiveSeedState::kIdle;
  LiveSeedMode mode_ = LiveSeedMode::kDisplay;
  int row_ = -1;
  int stop_row_ = -1;
  int marker_ = 0;
  int64_t next_send_us_;
};

// The seed's interval in percent of the nominal seed time, rounded half up
// and capped at 4095; 0 when the nominal seed time is 0.
uint16_t live_seed_percent(uint32_t seed_time, uint32_t nominal_seed_time);

}  // namespace Comm
