/*
 * Runs the GUI data model from a periodic timer. Each tick turns elapsed time into clock bits,
 * drains the inbox into the model, calls the subscribers whose window and masks match the
 * collected change bits, and then clears those bits. A window or view change drains the inbox too,
 * but neither notifies nor clears. The rest answers queries on what the packets left, such as
 * queued results and the next active row. The timer holds a bare pointer to the model, so the
 * model must outlive it.
 */
#include "gui/gui_data/gui_data_impl.h"

#include <gdk/gdk.h>
#include <glib.h>

#include <algorithm>
#include <memory>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "SummaryData.pb.h"
#include "debuglog/debug_log.h"
#include "gui/gui_data/gui_data_links.h"
#include "gui/gui_data/gui_data_packets.h"
#include "gui/gui_data/gui_data_subscriber.h"
#include "gui/gui_data/screenshot_schedule.h"
#include "gui/gui_data/summary_views.h"
#include "gui/popups/popup_manager.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "platform/clock.h"
#include "profiling/profiler.h"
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
// The on times are shares of the two-second and one-second blink periods: five sixths for the slow
// blink, two thirds for the fast one.
constexpr int32_t kSlowBlinkOnUs = 1'666'667;
constexpr int32_t kFastBlinkOnUs = 666'667;
constexpr int32_t kFieldSummaryView = 79;
constexpr int32_t kLastPassSummaryView = 80;
constexpr uint32_t kSummaryBit = 0x100;
constexpr uint32_t kBoundaryBit = 0x1000;
constexpr int32_t kLastBoundaryState = 6;
constexpr uint32_t kVersionLow = 8'200'000;
constexpr uint32_t kOmapVersionLow = 8'220'000;
constexpr uint32_t kVersionHigh = 8'299'999;

// A function-local static is built on first use, so the holder exists, empty, even when gui_data()
// is called before create_gui_data().
std::unique_ptr<GuiDataImpl>& process_model() {
  static std::unique_ptr<GuiDataImpl> model;
  return model;
}

// Adds d to a period accumulator and returns whether it passed the period
// (at most once per tick: a tick is shorter than every period).
bool step_period(int32_t* accumulator, int64_t d, int32_t period) {
  *accumulator += static_cast<int32_t>(d);
  bool passed = false;
  // The remainder carries over, so late ticks cause no drift. A delayed tick can span several
  // periods: from 0, a step of 2,500,000 against a one-second period subtracts twice, leaves
  // 500,000 and still reports a single pass.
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

// These four records exist from the start, so their accessors can dereference without a check;
// summary_data_ stays null until a summary is there.
GuiDataImpl::GuiDataImpl(ClockSource& clock)
    : clock_(clock),
      live_(std::make_unique<GuiDisplayData>()),
      summary_(std::make_unique<GuiDisplayData>()),
      cff_selection_(std::make_unique<veltrin::protobuf::ClientFarmFieldSingleConfig>()),
      nimbrel_logs_(std::make_unique<NimbrelLogsView>()) {}

// Out of line: the messages are complete here.
GuiDataImpl::~GuiDataImpl() = default;

void GuiDataImpl::register_subscriber(GuiDataSubscriber* subscriber, int32_t window, uint32_t mask0, uint32_t mask1,
                                      uint32_t mask2, uint32_t mask3) {
  if (subscriber == nullptr) return;
  const std::array<uint32_t, kChangeWords> masks{mask0, mask1, mask2, mask3};
  bool listed = false;
  // An update in place keeps the calling order and prevents a second entry, which would call the
  // subscriber twice per tick.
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
  // The bits must be set before the members are overwritten, since they come from comparing old
  // with new.
  if (window != window_) set_change_bits(0, kWindowBit);
  if (view != view_) set_change_bits(0, kViewBit);
  window_ = window;
  view_ = view;
  if (view_ == kFieldSummaryView || view_ == kLastPassSummaryView) refill_summary();
  process_messages(false, false);
}

void GuiDataImpl::refill_summary() {
  // View 80 without a last pass falls back to index 0, the same one view 79 uses.
  const bool last_pass = view_ == kLastPassSummaryView && summary_data_ != nullptr && summary_data_->has_last_pass();
  fill_summary_display(summary_data_.get(), last_pass ? 1 : 0,
                       config_.config.config().planter().effective_row_spacing(), summary_.get());
  set_change_bits(1, kSummaryBit);
}

int GuiDataImpl::tick() {
  // The clock goes first so that its bits are already set when the drain below notifies.
  advance_clock(clock_.monotonic_us());
  process_messages(true, false);
  return 1;
}

void GuiDataImpl::advance_clock(int64_t now) {
  const int64_t d = now - last_tick_us_;
  // The first tick has no earlier time to measure from, so it just records now. A stall does the
  // same: accumulators and blink phases stay put, and not even the tick bit is set. The limit also
  // keeps the steps well within 32 bits.
  if (last_tick_us_ != 0 && d < kStallUs) {
    if (step_period(&two_second_us_, d, kTwoSecondsUs)) set_change_bits(0, kTwoSecondBit);
    if (step_period(&one_second_us_, d, kOneSecondUs)) set_change_bits(0, kOneSecondBit);
    if (step_period(&half_second_us_, d, kHalfSecondUs)) set_change_bits(0, kHalfSecondBit);
    if (step_period(&third_second_us_, d, kThirdSecondUs)) set_change_bits(0, kThirdSecondBit);
    set_change_bits(0, kTickBit);
    const int32_t slow = step_blink(&slow_blink_us_, d, kTwoSecondsUs, kSlowBlinkOnUs);
    // The bit marks a change of phase, not each tick. From 1,600,000 a step of 167,000 gives
    // 1,767,000 and phase 0; two more steps reach 2,101,000, which wraps to 101,000 and phase 1.
    if (slow != blink_phase_slow_) {
      blink_phase_slow_ = slow;
      set_change_bits(0, kSlowBlinkBit);
    }
    const int32_t fast = step_blink(&fast_blink_us_, d, kOneSecondUs, kFastBlinkOnUs);
    if (fast != blink_phase_) {
      blink_phase_ = fast;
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
    // A packet starts with its 32-bit type, which can be read before the packet is applied.
    if (!notify && *static_cast<const int32_t*>(packet) == GUI_DATA_IN_JUMP_TO_WINDOW) {
      held_jumps.push_back(packet);
    } else {
      apply_gui_packet(*this, packet);
    }
  }
  // Held jumps go back once the inbox is empty; posted inside the loop they would be popped again
  // at once and the loop would not end.
  for (void* jump : held_jumps) ThreadComm::gui_in_post(jump);
  if (notify) {
    // This work precedes the test of the change words, so bits it sets in the model still reach
    // subscribers in this pass.
    if ((change_words_[0] & kOneSecondBit) != 0) {
      update_popups(false, false);
      check_screenshot_schedule();
      if (GuiDataLinks* links = gui_data_links()) links->every_second();
    }
    if (std::any_of(change_words_.begin(), change_words_.end(), [](uint32_t word) { return word != 0; })) {
      calls = notify_subscribers();
    }
    // Clearing waits until the calls are done, because subscribers read the change words to see
    // what arrived.
    change_words_.fill(0);
  }
  if (pump) {
    // The caller must hold the GDK lock when pumping. It is released here because callbacks run by
    // the main context, such as gui_timer_tick, take it themselves. The iteration does not block,
    // so the loop ends when nothing is ready.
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
    // A copy, not a reference: a registration during the call can make the vector reallocate.
    const SubscriberEntry entry = subscribers_[i];
    if (entry.subscriber == nullptr || (entry.window != -1 && entry.window != window_)) continue;
    uint32_t met = 0;
    for (int word = 0; word < kChangeWords; ++word) {
      // One shared bit in any word is enough, and several still lead to a single call.
      met |= entry.masks[static_cast<std::size_t>(word)] & change_words_[static_cast<std::size_t>(word)];
    }
    if (met == 0) continue;
    entry.subscriber->on_gui_data_changed(GuiData(this));
    ++calls;
  }
  return calls;
}

int32_t GuiDataImpl::take_summary_event() {
  const int32_t event = summary_event_;
  summary_event_ = 0;
  return event;
}

void GuiDataImpl::truncate_text_log(std::size_t length) {
  // A longer length must be ignored, as resize would pad the log with zero bytes.
  if (length < text_log_.size()) text_log_.resize(length);
}

void GuiDataImpl::append_text_line(const std::string& text) {
  text_log_ += text;
  text_log_ += '\n';
  if (text_log_.size() <= kTextLogLimit) return;
  // The appended line end guarantees a match. Starting one byte early lets exactly the limit
  // remain: with a limit of 10 and three lines of 5 bytes, the search starts at 4, finds the line
  // end there and leaves 10. A single line beyond the limit empties the log.
  const std::size_t end = text_log_.find('\n', text_log_.size() - kTextLogLimit - 1);
  text_log_.erase(0, end + 1);
}

void GuiDataImpl::set_boundary_state(int32_t state) {
  if (state < 0 || state > kLastBoundaryState || state == boundary_state_) return;
  boundary_state_ = state;
  set_change_bits(1, kBoundaryBit);
}

std::unique_ptr<GuiResult> GuiDataImpl::pop_result(int queue) {
  if (queue < 1 || queue > kResultQueues) return nullptr;
  auto& results = result_queues_[static_cast<std::size_t>(queue - 1)];
  if (results.empty()) return nullptr;
  // Queue numbers start at 1, and the oldest result sits at the back. Ownership moves out before
  // the emptied slot is removed.
  std::unique_ptr<GuiResult> oldest = std::move(results.back());
  results.pop_back();
  return oldest;
}

std::size_t GuiDataImpl::queued_results(int queue) const {
  if (queue < 1 || queue > kResultQueues) return 0;
  return result_queues_[static_cast<std::size_t>(queue - 1)].size();
}

const GuiFieldCounterRecord* GuiDataImpl::field_counter(int index) const {
  if (index < 0 || index > 1) return nullptr;
  return &live_->field_counters.counters[static_cast<std::size_t>(index)];
}

bool GuiDataImpl::version_in_range() const {
  const uint32_t version = live_->system_info.hardware_version;
  return version >= (opt::omap != 0 ? kOmapVersionLow : kVersionLow) && version <= kVersionHigh;
}

ActiveRows GuiDataImpl::active_rows() const {
  const uint8_t mode = live_->system_info.system_mode;
  const ThreadComm::ConfigData& source = mode == 1 || mode == 2 ? replay_config_ : config_;
  // The returned span points into the configuration the model holds, so use it before another
  // drain can replace that configuration.
  const auto& planter = source.config.config().planter();
  return {static_cast<int32_t>(planter.num_rows()),
          std::span<const bool>(planter.row_active().data(), static_cast<std::size_t>(planter.row_active_size()))};
}

// Steps from i until an active row or i again. A start outside the rows
// never comes back to itself: the walk ends after it has passed every row,
// and gives i.
int32_t GuiDataImpl::step_row(int32_t i, int32_t direction) const {
  const ActiveRows rows = active_rows();
  const int32_t n = rows.count;
  if (n <= 0) return i;
  // The distance from an outside start is added to the row count: with 8 rows and a start of -3
  // the limit is 11, enough to step through -2 and -1 and then every row. The sum is 64-bit so
  // that a far-off start cannot overflow it.
  const int64_t limit = int64_t{n} + (i < 0 ? -int64_t{i} : i >= n ? int64_t{i} : 0);
  int32_t j = i;
  for (int64_t step = 0; step < limit; ++step) {
    j += direction;
    if (direction > 0 && j >= n) j = 0;
    if (direction < 0 && j < 0) j = n - 1;
    // Back at the start, the walk ends whether or not that row is active, so a lone row gives
    // itself.
    if (j == i) return j;
    // Rows beyond the end of the flag list count as inactive.
    if (j >= 0 && static_cast<std::size_t>(j) < rows.active.size() && rows.active[static_cast<std::size_t>(j)])
      return j;
  }
  return i;
}

int32_t GuiDataImpl::next_row_index(int32_t i) const { return step_row(i, 1); }
int32_t GuiDataImpl::previous_row_index(int32_t i) const { return step_row(i, -1); }

void GuiDataImpl::select_active_row(int32_t* i) const {
  const ActiveRows rows = active_rows();
  // An index outside the flag list is treated like an inactive row; if no row is active, it keeps
  // its value.
  if (*i >= 0 && static_cast<std::size_t>(*i) < rows.active.size() && rows.active[static_cast<std::size_t>(*i)]) return;
  *i = next_row_index(*i);
}

int gui_timer_tick(void* gui_data_impl) {
  if (gui_data_impl == nullptr) return 0;
  // The lock covers the whole tick, so subscribers are called with it held and must not take it
  // again.
  gdk_threads_enter();
  static_cast<GuiDataImpl*>(gui_data_impl)->tick();
  gdk_threads_leave();
  return 1;
}

}  // namespace Gui
