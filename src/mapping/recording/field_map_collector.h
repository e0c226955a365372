// The subscriber that turns the data events of planting into field-map
// records: it hands every event to the assembler, and on each location
// event publishes what the assembler completed, at most one record unless
// the assembler asks for all, to the companion link, to display sharing
// and to the field-map writer. Every 5 s it forgets what is older than
// 10 s.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "event/initializer.h"
#include "event/subscriber.h"
#include "mapping/recording/field_map_data_assembler.h"
#include "platform/clock_source.h"

namespace veltrin::event {
class FieldMapProtoDataEvent;
}

namespace veltrin::subscriber {

class FieldMapCollector : public event::Subscriber,
                          public event::Initializer,
                          public std::enable_shared_from_this<FieldMapCollector> {
 public:
  explicit FieldMapCollector(ClockSource& clock = system_clock_source());
  // Unsubscribes; pending records are dropped unpublished.
  ~FieldMapCollector() override;

  // Subscribes to the thirty event classes on the "field_map" dispatcher.
  void initialize() override;
  void processEvent(const std::shared_ptr<event::EventObject>& event) override;
  // Publishes one record unless this display watches another one.
  virtual void publishRecord(std::unique_ptr<event::FieldMapProtoDataEvent> record);

 private:
  void dispatchRecords(int64_t now);
  void clearOldData(int64_t now);

  ClockSource& clock_;
  FieldMapDataAssembler assembler_;
  std::deque<std::unique_ptr<event::FieldMapProtoDataEvent>> pending_;
  int64_t last_clear_time_ = 0;
};

}  // namespace veltrin::subscriber
