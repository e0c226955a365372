// The GUI data model's state and its periodic step: the clock bits, the
// current window and view, the change words and the subscribers. What each
// packet type changes is in gui_data_packets.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gui/gui_data/gui_data.h"
#include "platform/clock_source.h"

namespace Gui {

struct SubscriberEntry {
  GuiDataSubscriber* subscriber = nullptr;  // not owned
  int32_t window = -1;                      // -1: any window
  std::array<uint32_t, kChangeWords> masks{};
};

class GuiDataImpl {
 public:
  // The tick reads the program clock of `clock`.
  explicit GuiDataImpl(ClockSource& clock = system_clock_source()) : clock_(clock) {}
  GuiDataImpl(const GuiDataImpl&) = delete;
  GuiDataImpl& operator=(const GuiDataImpl&) = delete;

  // A subscriber already listed keeps its place and takes the new window
  // and masks; a null subscriber is ignored.
  void register_subscriber(GuiDataSubscriber* subscriber, int32_t window, uint32_t mask0, uint32_t mask1,
                           uint32_t mask2, uint32_t mask3);
  void unregister_subscriber(GuiDataSubscriber* subscriber);

  // The switch's and the dashboard's: a negative value keeps the current
  // one. Sets the window and view bits of what changed, then drains the
  // inbox without notifying.
  void set_window(int32_t window, int32_t view);
  int32_t window() const { return window_; }
  int32_t view() const { return view_; }

  // The periodic step: clock bits, then a notifying drain. Returns 1.
  int tick();
  // Drains the GUI inbox. With notify, calls the subscribers of the set
  // bits and clears the bits; without, jump requests are put back for the
  // next notifying pass. With pump, runs the GLib main context outside the
  // GDK lock afterwards.
  void process_messages(bool notify, bool pump);

  uint32_t change_word(int word) const { return change_words_[static_cast<std::size_t>(word)]; }
  void set_change_bits(int word, uint32_t bits) { change_words_[static_cast<std::size_t>(word)] |= bits; }
  // Any of the bits of word 0 or of word 1.
  bool any_changed(uint32_t word0_bits, uint32_t word1_bits) const {
    return (change_words_[0] & word0_bits) != 0 || (change_words_[1] & word1_bits) != 0;
  }

  int32_t slow_blink() const { return slow_blink_phase_; }
  int32_t fast_blink() const { return fast_blink_phase_; }

  const std::vector<SubscriberEntry>& subscribers() const { return subscribers_; }

 private:
  // What a change of view refills (the summary record for the summary
  // views); gui_data_packets.cpp.
  void on_view_changed();
  // The clock part of tick at time now.
  void advance_clock(int64_t now);
  // Calls each subscriber whose window and masks meet the change words;
  // returns how many were called.
  int notify_subscribers();

  ClockSource& clock_;
  int32_t window_ = 0;
  int32_t view_ = 0;
  std::array<uint32_t, kChangeWords> change_words_{};
  std::vector<SubscriberEntry> subscribers_;

  int64_t last_tick_us_ = 0;
  int32_t two_second_us_ = 0;
  int32_t one_second_us_ = 0;
  int32_t half_second_us_ = 0;
  int32_t third_second_us_ = 0;
  int32_t slow_blink_us_ = 0;
  int32_t fast_blink_us_ = 0;
  int32_t slow_blink_phase_ = 1;
  int32_t fast_blink_phase_ = 1;
};

// The GTK timeout of the window manager: takes the GDK lock around the
// tick. Returns 0 (removing the timeout) without a model.
int gui_timer_tick(void* gui_data_impl);

// Applies one popped packet other than a jump request to the model and
// releases it (gui_data_packets.cpp).
void apply_gui_packet(GuiDataImpl& model, void* packet);

}  // namespace Gui
