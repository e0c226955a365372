// The sequence window of the row data sets.
#include "comm/datasets/data_set_base.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <string>
#include <vector>

#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "util/string_printf.h"

namespace Comm {
namespace {

constexpr int kSampleAcceptLimit = 20;
constexpr int kWindowLeadLimit = 9;
constexpr int kRowMissLimit = 50;

// The set whose member rows are being built on this thread.
thread_local DataSetBase* set_under_construction = nullptr;

uint32_t ring_slot_bit(int s) { return uint32_t{1} << s; }

// Sets and rows are destroyed newest first, so the search starts at the back.
template <typename T>
void erase_newest(std::vector<T*>& list, const T* item) {
  const auto found = std::find(list.rbegin(), list.rend(), item);
  if (found != list.rend()) list.erase(std::next(found).base());
}

// One row's part of a slot-table line: active, misses, sample, accounted.
void append_slot_row_text(std::string& line, const DataMemberRowBase& row, int s) {
  std::string text;
  string_printf(&text, "%s %d %s %s   ", row.active() ? "Y" : "N", row.misses(),
                (row.present() & ring_slot_bit(s)) != 0 ? "P" : "-",
                (row.covered() & ring_slot_bit(s)) != 0 ? "R" : "=");
  line += text;
}

}  // namespace

DataSetRegistry::~DataSetRegistry() {
  for (DataSetBase* set : sets_) set->registry_ = nullptr;
}

void DataSetRegistry::advance_data_sets() {
  for (DataSetBase* set : sets_) {
    set->complete_slots(0);
    set->clear_current_slot();
  }
  ++seq_;
  ++base_;
}

void DataSetRegistry::reset_all_data_sets() {
  for (DataSetBase* set : sets_) set->reset();
  seq_ = 0;
  base_ = 0;
}

int DataSetRegistry::distance(int sequence) const {
  const int64_t remainder = (int64_t{sequence} - seq_) % kRingSlots;
  return static_cast<int>(remainder < 0 ? remainder + kRingSlots : remainder);
}

int DataSetRegistry::slot(int distance) const {
  const int64_t remainder = (int64_t{base_} + distance) % kRingSlots;
  return static_cast<int>(remainder < 0 ? remainder + kRingSlots : remainder);
}

DataSetBase::DataSetBase(DataSetRegistry& registry) : registry_(&registry) {
  registry.sets_.push_back(this);
  set_under_construction = this;
}

DataSetBase::~DataSetBase() {
  if (registry_ != nullptr) {
    erase_newest(registry_->sets_, this);
  }
  if (set_under_construction == this) set_under_construction = nullptr;
}

void DataSetBase::complete_slots(int a) {
  int s = registry_->slot(a);
  while ((pending_ & ring_slot_bit(s)) != 0) {
    current_distance_ = a;
    process();
    pending_ &= ~ring_slot_bit(s);
    const bool again = (processed_ & ring_slot_bit(s)) != 0;
    processed_ |= ring_slot_bit(s);
    for (DataMemberRowBase* row : members_) row->advance(a, again);
    ++a;
    s = registry_->slot(a);
    if (!complete(s)) break;
  }
}

void DataSetBase::reset() {
  for (DataMemberRowBase* row : members_) row->reset();
  pending_ = 0;
  processed_ = 0;
  member_count_ = static_cast<int>(members_.size());
  count_.fill(0);
}

void DataSetBase::clear_current_slot() {
  const int s = registry_->slot(0);
  pending_ &= ~ring_slot_bit(s);
  processed_ &= ~ring_slot_bit(s);
  count_[static_cast<std::size_t>(s)] = 0;
}

int DataSetBase::current_sequence() const { return registry_->seq() + current_distance_; }

void DataSetBase::print_slots() const {
  debug_printf(DLOG_TS "Current slot: %d\n", get_current_time_us(), current_distance_);
  std::string line;
  for (int i = 0; i < 10; ++i) {
    const int s = registry_->slot(i);
    string_printf(&line, "Slot %.2d, S %.2d, I %.2d, R %.3d~%.3d %s   ", i, registry_->seq() + i, s, count(s),
                  member_count_, (pending_ & ring_slot_bit(s)) != 0 ? "+" : "-");
    for (const DataMemberRowBase* row : members_) append_slot_row_text(line, *row, s);
    debug_printf(DLOG_TS "%s\n", get_current_time_us(), line.c_str());
  }
  for (int s = 0; s < kRingSlots; ++s) {
    string_printf(&line, "Index %.2d, R %.3d~%.3d %s   ", s, count(s), member_count_,
                  (pending_ & ring_slot_bit(s)) != 0 ? "+" : "-");
    for (const DataMemberRowBase* row : members_) append_slot_row_text(line, *row, s);
    debug_printf(DLOG_TS "%s\n", get_current_time_us(), line.c_str());
  }
}

DataMemberRowBase::DataMemberRowBase(int period)
    : set_(set_under_construction), period_(std::clamp(period, 1, kRingSlots)) {
  assert(set_ != nullptr && "member rows are built right after their data set");
  set_->members_.push_back(this);
  ++set_->member_count_;
}

DataMemberRowBase::~DataMemberRowBase() {
  erase_newest(set_->members_, this);
  if (active_) --set_->member_count_;
}

void DataMemberRowBase::reset() {
  active_ = true;
  misses_ = 0;
  last_ = 0;
  present_ = 0;
  covered_ = 0;
}

void DataMemberRowBase::reactivate() {
  if (active_) return;
  reset();
  ++set_->member_count_;
}

bool DataMemberRowBase::sync(int sequence) {
  DataSetRegistry& window = registry();
  int d = window.distance(sequence);
  if (d > kSampleAcceptLimit) return false;
  misses_ = 0;
  // A sequence that maps before the last sample has wrapped past the ring.
  while (window.seq() + d < last_) {
    window.advance_data_sets();
    d = window.distance(sequence);
  }
  while (d > kWindowLeadLimit) {
    window.advance_data_sets();
    d = window.distance(sequence);
  }
  for (int i = 0; i <= kWindowLeadLimit; ++i) {
    if (!set_->complete(window.slot(i))) return true;
    set_->complete_slots(i);
  }
  return true;
}

void DataMemberRowBase::store(int d, int64_t time_usec) {
  if (d < 0 || d >= kRingSlots) return;
  DataSetRegistry& window = registry();
  const int s = window.slot(d);
  receive_time_[static_cast<std::size_t>(s)] = time_usec;
  present_ |= ring_slot_bit(s);
  mark_span(d);
  last_ = window.seq() + d;
  set_->pending_ |= ring_slot_bit(s);
  if (set_->complete(s)) {
    for (int i = 0; i <= d; ++i) set_->complete_slots(i);
  }
}

bool DataMemberRowBase::has_sample(int d) const {
  return d >= 0 && d < kRingSlots && (present_ & ring_slot_bit(registry().slot(d))) != 0;
}

void DataMemberRowBase::advance(int a, bool again) {
  if (!active_) return;
  DataSetRegistry& window = registry();
  const int s = window.slot(a);
  if ((present_ & ring_slot_bit(s)) != 0) {
    misses_ = 0;
  } else if (!again) {
    ++misses_;
    if (misses_ == kRowMissLimit) {
      active_ = false;
      --set_->member_count_;
      present_ = 0;
      covered_ = 0;
    }
    if ((window.seq() + a) % period_ == 0) mark_span(a);
  }
  present_ &= ~ring_slot_bit(s);
  covered_ &= ~ring_slot_bit(s);
}

void DataMemberRowBase::mark_span(int d) {
  DataSetRegistry& window = registry();
  for (int k = d; k < d + period_; ++k) {
    const int t = window.slot(k);
    covered_ |= ring_slot_bit(t);
    ++set_->count_[static_cast<std::size_t>(t)];
  }
}

}  // namespace Comm
