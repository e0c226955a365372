// What the field summary and the field counters hand to the rest of the
// system: GUI data packets, popups, events on the bus, the wall clock and
// the demo flag. Tests give their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace veltrin::event {
class EventObject;
}
namespace veltrin::protobuf {
class SummaryData;
}

class SummaryOutputs {
 public:
  virtual ~SummaryOutputs() = default;
  // Posts the type word followed by size bytes.
  virtual void post_gui(int32_t type, const void* bytes, std::size_t size) = 0;
  // Hands a copy of the whole summary to the GUI side, which owns it.
  virtual void post_summary(std::unique_ptr<veltrin::protobuf::SummaryData> summary) = 0;
  virtual void show_popup(const std::string& text) = 0;
  virtual void publish(std::shared_ptr<veltrin::event::EventObject> event) = 0;
  virtual int64_t wall_seconds() = 0;
  virtual bool demo() = 0;
};

// The GUI inbox, the popup queue, the event bus and the system clock.
SummaryOutputs& default_summary_outputs();
