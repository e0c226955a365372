// The sequence window the row data sets share. Row modules stamp their
// messages with a small sequence number; a data set combines, per
// sequence, the samples of all its member rows and processes the sequence
// once every active row is accounted for it, or when the window must move
// on. The window covers 30 sequences in a ring of 30 slots: a sample is
// accepted up to 20 sequences after the window start, and the window moves
// when a sample lies more than 9 ahead. A row that misses 50 processed
// sequences in a row drops out of the accounting until it delivers again.
//
// The registry is owned by the data communication thread and outlives its
// sets; a set's member rows are built right after the set and attach to it.
// Everything runs on one thread.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Comm {

class DataSetBase;
class DataMemberRowBase;

inline constexpr int kRingSlots = 30;

class DataSetRegistry {
 public:
  DataSetRegistry() = default;
  // Detaches the sets still registered.
  ~DataSetRegistry();
  DataSetRegistry(const DataSetRegistry&) = delete;
  DataSetRegistry& operator=(const DataSetRegistry&) = delete;

  // Moves the window forward by one sequence: each set processes its
  // oldest slot if it holds data (and the complete slots after it), then
  // clears it.
  void advance_data_sets();
  // Resets every set and returns the window to sequence 0.
  void reset_all_data_sets();

  // The absolute sequence and the ring slot of the window start.
  int seq() const { return seq_; }
  int base() const { return base_; }
  // The distance of a sequence from the window start, 0 to 29.
  int distance(int sequence) const;
  // The ring slot of a distance.
  int slot(int distance) const;
  const std::vector<DataSetBase*>& sets() const { return sets_; }

 private:
  friend class DataSetBase;

  std::vector<DataSetBase*> sets_;
  int seq_ = 0;
  int base_ = 0;
};

class DataSetBase {
 public:
  DataSetBase(const DataSetBase&) = delete;
  DataSetBase& operator=(const DataSetBase&) = delete;

  // The derived set's work on the sequence at current_distance().
  virtual void process() = 0;

  // Processes from distance a: the slot there if it holds data, then each
  // following slot while it is complete and holds data.
  void complete_slots(int a);
  // Resets every member row; no data, no counts, every row counted active.
  void reset();
  // Drops the data and the count of the window's first slot.
  void clear_current_slot();
  // Writes the slot table to the debug log.
  void print_slots() const;

  int current_distance() const { return current_distance_; }
  int current_sequence() const;
  DataSetRegistry* registry() const { return registry_; }
  // Slots holding a sample not yet processed, one bit per ring slot.
  uint32_t pending() const { return pending_; }
  // How many rows are accounted for ring slot s.
  int count(int s) const { return count_[static_cast<std::size_t>(s)]; }
  int member_count() const { return member_count_; }
  const std::vector<DataMemberRowBase*>& members() const { return members_; }
  // A slot is complete once every active row is accounted for it.
  bool complete(int s) const { return count(s) >= member_count_; }

 protected:
  // Registers the set and makes it the set under construction, to which
  // the member rows built next attach.
  explicit DataSetBase(DataSetRegistry& registry);
  // Unregisters the set; its rows are the derived set's and already gone.
  virtual ~DataSetBase();

 private:
  friend class DataSetRegistry;
  friend class DataMemberRowBase;

  DataSetRegistry* registry_;
  int current_distance_ = 0;
  uint32_t pending_ = 0;
  uint32_t processed_ = 0;  // slots processed since the window reached them
  std::array<int, kRingSlots> count_{};
  int member_count_ = 0;
  std::vector<DataMemberRowBase*> members_;
};

class DataMemberRowBase {
 public:
  DataMemberRowBase(const DataMemberRowBase&) = delete;
  DataMemberRowBase& operator=(const DataMemberRowBase&) = delete;

  // Active, no misses, no samples.
  virtual void reset();
  // Brings an inactive row back into the accounting.
  void reactivate();
  // Prepares the window for a sample of sequence: moves it on as far as
  // needed and processes what became complete. False when the sample is
  // too old (1 to 9 sequences behind the window) and must be dropped.
  bool sync(int sequence);
  // Records a sample at distance d (0 to 29) received at time_usec.
  void store(int d, int64_t time_usec);
  bool has_sample(int d) const;
  // The row's part in processing distance a: counts a miss when it gave no
  // sample, and drops out after 50 in a row. A sequence processed again
  // (a late sample alone) counts no miss and covers nothing.
  void advance(int a, bool again);
  // Accounts the row for the period slots from distance d on.
  void mark_span(int d);

  DataSetBase& set() const { return *set_; }
  bool active() const { return active_; }
  int misses() const { return misses_; }
  uint32_t present() const { return present_; }
  uint32_t covered() const { return covered_; }
  int64_t receive_time(int s) const { return receive_time_[static_cast<std::size_t>(s)]; }
  int period() const { return period_; }
  int last() const { return last_; }

 protected:
  // Attaches to the set under construction; period is the number of
  // sequences one sample covers (1 to 30).
  explicit DataMemberRowBase(int period);
  ~DataMemberRowBase();

 private:
  DataSetRegistry& registry() const { return *set_->registry_; }

  DataSetBase* set_;
  bool active_ = true;
  int misses_ = 0;
  uint32_t present_ = 0;
  uint32_t covered_ = 0;
  std::array<int64_t, kRingSlots> receive_time_{};
  int period_;
  int last_ = 0;
};

}  // namespace Comm
