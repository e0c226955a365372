#include "gui/gui_data/gui_data_impl.h"

#include <gdk/gdk.h>
#include <glib.h>

#include <algorithm>
#include <memory>

#include "debuglog/debug_log.h"
#include "gui/popups/popup_manager.h"
#include "gui/health_checks/screenshot_tour.h"
#include "gui/screen_base/gui_data_subscriber.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/gui_jump_packet.h"
#include "platform/clock.h"
#include "profiling/profiler.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

// GDK's thread lock is deprecated but is the lock this program installs.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Gui {

namespace {

// An interval this long or longer means the GUI thread stalled: the clock
// takes no step.
constexpr int64_t kStallUs = 5'000'000;
constexpr int32_t kTwoSecondsUs = 2'000'000;
constexpr int32_t kOneSecondUs = 1'000'000;
constexpr int32_t kHalfSecondUs = 500'000;
constexpr int32_t kThirdSecondUs = 333'333;
constexpr int32_t kSlowBlinkOnUs = 1'666'667;
constexpr int32_t kFastBlinkOnUs = 666'667;

std::unique_ptr<GuiDataImpl>& process_model() {
  static std::unique_ptr<GuiDataImpl> model;
  return model;
}

// Adds d to a period accumulator and returns whether it passed the period
// (at most once per tick: a tick is shorter than every period).
bool step_period(int32_t* accumulator, int64_t d, int32_t period) {
  *accumulator += static_cast<int32_t>(d);
  bool passed = false;
  while (*accumulator > period) {
    *accumulator -= period;
    passed = true;
  }
  return passed;
}

// Moves a blink accumulator on by d, kept at or below period; the phase is
// 1 while it is below on_us.
int32_t step_blink(int32_t* accumulator, int64_t d, int32_t period, int32_t on_us) {
  *accumulator += static_cast<int32_t>(d);
  while (*accumulator > period) *accumulator -= period;
  return *accumulator < on_us ? 1 : 0;
}

}  // namespace

void create_gui_data(ClockSource& clock) { process_model() = std::make_unique<GuiDataImpl>(clock); }
void destroy_gui_data() { process_model().reset(); }
GuiData gui_data() { return GuiData(process_model().get()); }

void GuiDataImpl::register_subscriber(GuiDataSubscriber* subscriber, int32_t window, uint32_t mask0, uint32_t mask1,
                                      uint32_t mask2, uint32_t mask3) {
  if (subscriber == nullptr) return;
  const std::array<uint32_t, kChangeWords> masks{mask0, mask1, mask2, mask3};
  bool listed = false;
  for (SubscriberEntry& entry : subscribers_) {
    if (entry.subscriber != subscriber) continue;
    entry.window = window;
    entry.masks = masks;
    listed = true;
  }
  if (!listed) subscribers_.push_back({subscriber, window, masks});
}

void GuiDataImpl::unregister_subscriber(GuiDataSubscriber* subscriber) {
  if (subscriber == nullptr) return;
  std::erase_if(subscribers_, [subscriber](const SubscriberEntry& entry) { return entry.subscriber == subscriber; });
}

void GuiDataImpl::set_window(int32_t window, int32_t view) {
  if (window < 0) window = window_;
  if (view < 0) view = view_;
  if (window == window_ && view == view_) return;
  if (window != window_) set_change_bits(0, kWindowBit);
  if (view != view_) set_change_bits(0, kViewBit);
  window_ = window;
  view_ = view;
  on_view_changed();
  process_messages(false, false);
}

int GuiDataImpl::tick() {
  advance_clock(clock_.monotonic_us());
  process_messages(true, false);
  return 1;
}

void GuiDataImpl::advance_clock(int64_t now) {
  const int64_t d = now - last_tick_us_;
  if (last_tick_us_ != 0 && d < kStallUs) {
    if (step_period(&two_second_us_, d, kTwoSecondsUs)) set_change_bits(0, kTwoSecondBit);
    if (step_period(&one_second_us_, d, kOneSecondUs)) set_change_bits(0, kOneSecondBit);
    if (step_period(&half_second_us_, d, kHalfSecondUs)) set_change_bits(0, kHalfSecondBit);
    if (step_period(&third_second_us_, d, kThirdSecondUs)) set_change_bits(0, kThirdSecondBit);
    set_change_bits(0, kTickBit);
    const int32_t slow = step_blink(&slow_blink_us_, d, kTwoSecondsUs, kSlowBlinkOnUs);
    if (slow != slow_blink_phase_) {
      slow_blink_phase_ = slow;
      set_change_bits(0, kSlowBlinkBit);
    }
    const int32_t fast = step_blink(&fast_blink_us_, d, kOneSecondUs, kFastBlinkOnUs);
    if (fast != fast_blink_phase_) {
      fast_blink_phase_ = fast;
      set_change_bits(0, kFastBlinkBit);
    }
  }
  last_tick_us_ = now;
}

void GuiDataImpl::process_messages(bool notify, bool pump) {
  const int64_t start = Profiler::start("GuiData process_messages", clock_);
  int messages = 0;
  int calls = 0;
  std::vector<void*> held_jumps;
  while (void* packet = ThreadComm::gui_in_pop()) {
    ++messages;
    if (*static_cast<const int32_t*>(packet) != GUI_DATA_IN_JUMP_TO_WINDOW) {
      apply_gui_packet(*this, packet);
    } else if (!notify) {
      held_jumps.push_back(packet);
    } else {
      const GuiJumpToWindowPacket jump = *static_cast<const GuiJumpToWindowPacket*>(packet);
      release_packet(packet);
      do_jump_to_window(jump.window, jump.param1, jump.param2);
    }
  }
  for (void* jump : held_jumps) ThreadComm::gui_in_post(jump);
  if (notify) {
    if ((change_words_[0] & kOneSecondBit) != 0) {
      update_popups(false, false);
      check_screenshot_schedule();
    }
    if (std::any_of(change_words_.begin(), change_words_.end(), [](uint32_t word) { return word != 0; })) {
      calls = notify_subscribers();
    }
    change_words_.fill(0);
  }
  if (pump) {
    gdk_threads_leave();
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    gdk_threads_enter();
  }
  if (opt::profile) {
    const int64_t now = clock_.monotonic_us();
    debug_printf(DLOG_TS "Profile:  %0.3lf  GuiData process_messages END  %0.3lf  %d messages, %d subscribers\n",
                 get_current_time_us(), static_cast<double>(now) / 1e6, static_cast<double>(now - start) / 1e6,
                 messages, calls);
  }
}

int GuiDataImpl::notify_subscribers() {
  int calls = 0;
  // A subscriber may register or unregister others: the list is read anew
  // after every call.
  for (std::size_t i = 0; i < subscribers_.size(); ++i) {
    const SubscriberEntry entry = subscribers_[i];
    if (entry.subscriber == nullptr || (entry.window != -1 && entry.window != window_)) continue;
    uint32_t met = 0;
    for (int word = 0; word < kChangeWords; ++word) {
      met |= entry.masks[static_cast<std::size_t>(word)] & change_words_[static_cast<std::size_t>(word)];
    }
    if (met == 0) continue;
    entry.subscriber->on_gui_data_changed(GuiData(this));
    ++calls;
  }
  return calls;
}

int gui_timer_tick(void* gui_data_impl) {
  if (gui_data_impl == nullptr) return 0;
  gdk_threads_enter();
  static_cast<GuiDataImpl*>(gui_data_impl)->tick();
  gdk_threads_leave();
  return 1;
}

}  // namespace Gui
