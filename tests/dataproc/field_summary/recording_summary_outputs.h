// Summary outputs that keep what the field summary and the counters hand
// out: GUI packets by type, popups and the events published.
#pragma once

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SummaryData.pb.h"
#include "dataproc/field_summary/summary_outputs.h"
#include "dataproc/events/field_map_file_generic_write_event.h"
#include "dataproc/events/field_summary_events.h"
#include "event/event_object.h"

// Stands in for the real outputs by keeping everything it is handed, so a test can run the code
// and then inspect what came out. GUI packets are copied as raw bytes, summaries are taken over by
// ownership, and events are shared with whoever else holds them. last() and published() turn the
// stored items back into typed ones. The clock, the demo flag and complete_writes are plain
// members that a test sets before it runs the code that reads them.
class RecordingSummaryOutputs : public SummaryOutputs {
 public:
  void post_gui(int32_t type, const void* bytes, std::size_t size) override {
    const auto* begin = static_cast<const unsigned char*>(bytes);
    gui[type].emplace_back(begin, begin + size);
  }
  void post_summary(std::unique_ptr<veltrin::protobuf::SummaryData> summary) override {
    summaries.push_back(std::move(summary));
  }
  void show_popup(const std::string& text) override { popups.push_back(text); }
  // Completes each write at once, as a writer that is done before the publisher waits.
  void publish(std::shared_ptr<veltrin::event::EventObject> event) override {
    if (complete_writes) {
      if (auto* write = dynamic_cast<veltrin::event::FieldMapFileGenericWriteEvent*>(event.get())) {
        if (write->completion()) write->completion()(nullptr);
      }
      if (auto* summary = dynamic_cast<veltrin::event::FieldMapSummaryDataEvent*>(event.get())) {
        if (summary->completion()) summary->completion()(nullptr);
      }
    }
    // Stored only after the completion has run, so a callback that looks at events does not find
    // its own event there yet.
    events.push_back(std::move(event));
  }
  int64_t wall_seconds() override { return now_s; }
  bool demo() override { return demo_mode; }

  template <typename Record>
  Record last(int32_t type) const {
    // Starts value-initialised, so a type never posted gives the same result as a packet of zeros.
    // Only the newest packet is looked at, and its size must match exactly; an older one that fits
    // is not used instead.
    Record record{};
    const auto found = gui.find(type);
    if (found != gui.end() && !found->second.empty() && found->second.back().size() == sizeof record) {
      std::memcpy(&record, found->second.back().data(), sizeof record);
    }
    return record;
  }
  template <typename Event>
  std::vector<std::shared_ptr<Event>> published() const {
    std::vector<std::shared_ptr<Event>> found;
    for (const auto& event : events) {
      if (auto typed = std::dynamic_pointer_cast<Event>(event)) found.push_back(typed);
    }
    return found;
  }

  std::map<int32_t, std::vector<std::vector<unsigned char>>> gui;
  std::vector<std::unique_ptr<veltrin::protobuf::SummaryData>> summaries;
  std::vector<std::string> popups;
  std::vector<std::shared_ptr<veltrin::event::EventObject>> events;
  int64_t now_s = 1'700'000'000;
  bool demo_mode = false;
  bool complete_writes = true;
};
