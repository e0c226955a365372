// The templates every row data set is built on. A set derives from
// DataSet<Processor, Set> with itself as Set and holds its member rows as
// fixed arrays of DataMemberRow<Record, N>, one array per message kind (and
// array index); the processor owns the set and turns each processed
// sequence into figures, events and packets.
//
// Samples live in the member row's ring, one per slot, so storing a sample
// allocates nothing; a sample is meaningful while its slot's present bit
// is set, and processing a sequence releases it by clearing that bit.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "comm/datasets/data_set_base.h"
#include "comm/module_record.h"

namespace Comm {

inline constexpr int kSequenceMask = 0x3F;
inline constexpr int kDataSetRows = 54;     // planter rows 0 to 53
inline constexpr int kDataSetModules = 55;  // module indexes 0 to 54

// The sequence number in the first byte of a row message.
inline int message_sequence(uint8_t first_byte) { return first_byte & kSequenceMask; }
// The array index in the first byte of a multi-array message kind.
inline int message_array_index(uint8_t first_byte) { return first_byte >> 6; }

// One module message kind as a data set stores it: its first Size bytes.
template <std::size_t Size>
struct FixedRecord {
  static constexpr std::size_t kSize = Size;
  std::array<uint8_t, Size> bytes{};

  ModuleRecord view() const { return ModuleRecord(bytes); }
  int sequence() const { return message_sequence(bytes[0]); }
  int array_index() const { return message_array_index(bytes[0]); }
};

// The record of a message, or none when the message is shorter than it.
template <typename Record>
std::optional<Record> record_from(std::span<const uint8_t> message) {
  if (message.size() < Record::kSize) return std::nullopt;
  Record record;
  std::copy_n(message.begin(), Record::kSize, record.bytes.begin());
  return record;
}

// The record of a message's first bytes, zero past the message's end.
template <typename Record>
Record record_zero_filled(std::span<const uint8_t> message) {
  Record record;
  std::copy_n(message.begin(), std::min(message.size(), Record::kSize), record.bytes.begin());
  return record;
}

// One (message kind, row) pair of a set: a ring of 30 samples. N is the
// number of samples per ten sequences (5, 2 or 1).
template <typename Record, int N>
class DataMemberRow final : public DataMemberRowBase {
  static_assert(N == 1 || N == 2 || N == 5, "a row message comes every 2nd, 5th or 10th sequence");

 public:
  DataMemberRow() : DataMemberRowBase(10 / N) {}
  ~DataMemberRow() = default;

  // Stores a sample of sequence received at time_usec. Dropped (false)
  // when the row was inactive (the sample brings it back), when the
  // window refuses the sequence, or when the slot already holds one.
  bool set(int sequence, int64_t time_usec, const Record& sample) {
    if (!active()) {
      reactivate();
      return false;
    }
    if (!sync(sequence)) return false;
    const int d = set().registry()->distance(sequence);
    if (has_sample(d)) return false;
    ring_[static_cast<std::size_t>(set().registry()->slot(d))] = sample;
    store(d, time_usec);
    return true;
  }

  // The sample of the sequence being processed.
  bool has_current() const { return has_sample(set().current_distance()); }
  const Record& current() const { return ring_[static_cast<std::size_t>(current_slot())]; }
  int64_t current_time() const { return receive_time(current_slot()); }

 private:
  using DataMemberRowBase::set;
  int current_slot() const { return set().registry()->slot(set().current_distance()); }

  std::array<Record, kRingSlots> ring_{};
};

template <typename Processor, typename Set>
class DataSet : public DataSetBase {
 public:
  void process() final { processor_->process(static_cast<Set&>(*this)); }

 protected:
  DataSet(DataSetRegistry& registry, Processor& processor) : DataSetBase(registry), processor_(&processor) {}
  ~DataSet() = default;

 private:
  Processor* processor_;
};

}  // namespace Comm
