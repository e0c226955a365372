// The companion accessory link's statistics in the system information
// record. The subscriber runs on the event dispatcher's thread and only
// leaves the latest statistics in a mailbox; the data processing thread,
// the record's one writer, takes them from there, stores what changed and
// publishes.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "dataproc/system_info/system_info_data.h"
#include "event/subscriber.h"

class ClockSource;

namespace veltrin::mfi::event {
class MFIStatsResponseEvent;
}

// The record's members made from one statistics report.
CompanionLinkStats companion_link_stats_of(const veltrin::mfi::event::MFIStatsResponseEvent& event);

// The latest statistics not yet taken. Any thread.
class CompanionLinkStatsMailbox {
 public:
  void put(const CompanionLinkStats& stats);
  std::optional<CompanionLinkStats> take();

 private:
  std::mutex mutex_;
  std::optional<CompanionLinkStats> pending_;
};

// Data processing thread: stores the pending statistics in the record and
// publishes it when a member changed (the first statistics always count as
// a change). Returns whether it changed.
bool take_companion_stats(CompanionLinkStatsMailbox& mailbox);

namespace DataProc {

class MFIStatsSubscriber : public veltrin::event::Subscriber {
 public:
  // Made and subscribed to the statistics and connect events on the
  // default dispatcher; unsubscribes when destroyed.
  static std::shared_ptr<MFIStatsSubscriber> create(CompanionLinkStatsMailbox& mailbox, ClockSource& clock);

  MFIStatsSubscriber(CompanionLinkStatsMailbox& mailbox, ClockSource& clock);
  ~MFIStatsSubscriber() override;
  MFIStatsSubscriber(const MFIStatsSubscriber&) = delete;
  MFIStatsSubscriber& operator=(const MFIStatsSubscriber&) = delete;

  // Statistics go to the mailbox; every other event is ignored.
  void processEvent(const std::shared_ptr<veltrin::event::EventObject>& event) override;

  // When the last statistics arrived (program clock); 0 before any.
  int64_t last_update_us() const;

 private:
  CompanionLinkStatsMailbox& mailbox_;
  ClockSource& clock_;
  mutable std::mutex mutex_;
  int64_t last_update_us_ = 0;
};

}  // namespace DataProc
