// Communication readiness: after every communication reset the tracker
// collects the drivers' ready reports, decides once which module family
// carries the row data (Tessik Connectors, SRMs or none) or that the meter
// test stand is ready, and posts the ready packet to the data processing
// thread. Nothing ready in time means missing: 8 s after the last second
// in which the buses delivered packets, and at the latest 120 s after the
// reset or after firmware programming ended. Data communication thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "comm/link/link_services.h"
#include "packets/dc_ready_packets.h"

class ClockSource;

namespace Comm {

class DcPoster;
struct CommModes;

inline constexpr int TC_ROW_STATUS_SOURCE_TK = 0;
inline constexpr int TC_ROW_STATUS_SOURCE_SRM = 1;
inline constexpr int TC_ROW_STATUS_SOURCE_MISSING = 2;

using ReadyRecord = std::array<uint8_t, ThreadComm::kReadyRecordSize>;
using TkInfoRecord = std::array<uint8_t, ThreadComm::kTkInfoSize>;
using SrmInfoRecord = std::array<uint8_t, ThreadComm::kSrmInfoSize>;

// What the tracker has decided since the last reset; the row data sets
// read it.
struct CommReadyState {
  // The last source posted, TC_ROW_STATUS_SOURCE_*.
  int row_status_source = TC_ROW_STATUS_SOURCE_MISSING;
  // A ready packet (or the test stand's) went out.
  bool ready = false;
};

class CommReady final : public Readiness {
 public:
  // The modes are read at each reset and post; all three outlive the tracker.
  CommReady(DcPoster& poster, ClockSource& clock, const CommModes& modes);

  // Posts the reset packet and waits again. SRMs are expected only where
  // their drivers exist: not in demo, and with omap or x86.
  void reset() override;
  // Once a second with the packets both buses delivered; declares the
  // source missing when the time runs out.
  void tick(int packets) override;
  void srm_expected(bool expected) override;

  // No Tessik Connector answered.
  void tk_all_timeout();
  // The Tessik Connectors are ready; configuration_handed_over is the
  // driver's flag that the configuration reached the communication layer.
  void tk_ready(const TkInfoRecord& info, const ReadyRecord& record, bool reset_flag, bool configuration_handed_over);
  // The SRMs are ready. With seed sensors and a record the SRMs carry the
  // row data and the Tessik Connectors are no longer expected.
  void srm_ready(bool has_seed_sensors, const SrmInfoRecord& info, const std::optional<ReadyRecord>& record,
                 bool reset_flag);
  // The meter test stand is ready; no ready packet follows.
  void cx_ready();

  const CommReadyState& state() const { return state_; }
  int row_status_source() const { return state_.row_status_source; }
  bool ready_sent() const { return state_.ready; }

 private:
  void process_state();
  void post_ready(int source);
  void post_header_only(int32_t type);

  DcPoster& poster_;
  ClockSource& clock_;
  const CommModes& modes_;
  bool expect_tk_ = true;
  bool tk_ready_ = false;
  bool configuration_handed_over_ = false;
  bool expect_srm_ = true;
  bool srm_ready_ = false;
  bool cx_ready_ = false;
  CommReadyState state_;
  int64_t reset_us_;
  int64_t last_activity_us_ = 0;
  // The last tick under the programming lock; none before the first.
  std::optional<int64_t> last_programming_us_;
  bool reset_flag_ = false;
  ReadyRecord record_{};
};

}  // namespace Comm
