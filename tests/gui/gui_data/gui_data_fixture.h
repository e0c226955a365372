// A fresh GUI data model on a hand-moved clock, over empty inboxes, and the
// posting of GUI data packets as their producers post them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/gui_data/gui_data_packets.h"
#include "gui/gui_data/gui_data_subscriber.h"
#include "gui/gui_data/screenshot_schedule.h"
#include "gui/navigation/current_window.h"
#include "gui/navigation/row_failure_seen.h"
#include "gui/widgets/toolkit_settle.h"
#include "packets/gui_config_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

// Releases every packet waiting in the GUI inbox; the other inboxes the
// model posts to are emptied too.
inline void drain_inboxes() {
  while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  while (void* packet = ThreadComm::mapping_control_in_pop()) release_mapping_control_packet(packet);
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
}

// The types of the packets waiting in the GUI inbox, oldest first; they are
// released.
inline std::vector<int32_t> take_gui_types() {
  std::vector<int32_t> types;
  while (void* packet = ThreadComm::gui_in_pop()) {
    types.push_back(*static_cast<const int32_t*>(packet));
    release_gui_packet(packet);
  }
  return types;
}

// A block packet: the type, then the record's bytes.
inline void post_block(int32_t type, const void* record, std::size_t size) {
  auto* packet = static_cast<unsigned char*>(ThreadComm::gui_in_alloc(sizeof(int32_t) + size));
  std::memcpy(packet, &type, sizeof type);
  if (size != 0) std::memcpy(packet + sizeof type, record, size);
  ThreadComm::gui_in_post(packet);
}

template <typename Record>
void post_block(int32_t type, const Record& record) {
  post_block(type, &record, sizeof record);
}

inline void post_bare(int32_t type) { post_block(type, nullptr, 0); }

inline void post_value(int32_t type, int32_t value) { post_block(type, value); }

// A packet struct built in place, its type first.
template <typename Packet, typename... Fields>
void post_struct(Fields&&... fields) {
  void* memory = ThreadComm::gui_in_alloc(sizeof(Packet));
  ThreadComm::gui_in_post(new (memory) Packet{std::forward<Fields>(fields)...});
}

// Posts the configuration as the configuration thread hands it to the GUI.
inline void post_config_data(const veltrin::config::PlanterConfig& config) {
  ThreadComm::ConfigData data;
  data.config = veltrin::config::ConfigRef(std::make_shared<veltrin::config::PlanterConfig>(config),
                                           std::make_shared<veltrin::config::CTDependencyList>());
  post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
}

// Posts the display settings with the unit system, the rest default.
inline void post_display_units(int units) {
  DisplayConfig display{};
  display.display_units = static_cast<int8_t>(units);
  post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
}

// Records the change words it sees at each call.
class RecordingSubscriber : public Gui::GuiDataSubscriber {
 public:
  void on_gui_data_changed(Gui::GuiData data) override {
    std::array<uint32_t, Gui::kChangeWords> words{};
    for (int word = 0; word < Gui::kChangeWords; ++word)
      words[static_cast<std::size_t>(word)] = data->change_word(word);
    calls.push_back(words);
  }
  // Word `word` of the last call, 0 without a call.
  uint32_t last(int word) const { return calls.empty() ? 0 : calls.back()[static_cast<std::size_t>(word)]; }

  std::vector<std::array<uint32_t, Gui::kChangeWords>> calls;
};

class GuiDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drain_inboxes();
    Gui::reset_screenshot_tour();
    Gui::set_current_window(-1);
    Gui::reset_row_failure_seen();
    Gui::create_gui_data(clock_);
    take_log_lines();
  }
  void TearDown() override {
    Gui::destroy_gui_data();
    drain_inboxes();
    Gui::reset_screenshot_tour();
    Gui::reset_row_failure_seen();
    Gui::set_current_window(-1);
    // What the screens a test built left to the toolkit runs now.
    Gui::test::settle_toolkit();
  }

  Gui::GuiDataImpl& model() { return *Gui::gui_data(); }

  // Subscribes `all_` to every bit of any window and makes the first tick,
  // after which intervals count.
  void start_clock() {
    model().register_subscriber(&all_, -1, ~0u, ~0u, ~0u, ~0u);
    model().tick();
    all_.calls.clear();
  }

  // Applies the packets waiting now, as a pass would, but leaves what they
  // post (popups) in the inbox, away from the process-wide popup manager.
  void apply_waiting() {
    std::vector<void*> waiting;
    while (void* packet = ThreadComm::gui_in_pop()) waiting.push_back(packet);
    for (void* packet : waiting) Gui::apply_gui_packet(model(), packet);
  }

  // A tick `step_us` after the previous one.
  void tick_after(int64_t step_us) {
    clock_.advance_us(step_us);
    model().tick();
  }

  ManualClock clock_;
  RecordingSubscriber all_;
};
