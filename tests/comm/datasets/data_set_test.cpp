// The data-set templates: a set of two message kinds hands each processed
// sequence to its processor with the samples of that sequence; first
// copies win, a retired row's next message only brings it back, short
// messages are refused, and silent rows stop holding the window up.
#include "comm/datasets/data_set.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Comm::DataMemberRow;
using Comm::DataSet;
using Comm::DataSetRegistry;

struct FastRecord : Comm::FixedRecord<2> {};
struct SlowRecord : Comm::FixedRecord<3> {};

class PairProcessor;

class PairSet final : public DataSet<PairProcessor, PairSet> {
 public:
  PairSet(DataSetRegistry& registry, PairProcessor& processor) : DataSet(registry, processor) {}

  std::array<DataMemberRow<FastRecord, 5>, Comm::kDataSetRows> fast;
  std::array<DataMemberRow<SlowRecord, 2>, Comm::kDataSetRows> slow;
};

struct Seen {
  int sequence;
  int row;
  int fast_value;  // -1 when the row had no fast sample
  int64_t fast_time;
  int slow_value;  // -1 when none
};

class PairProcessor {
 public:
  explicit PairProcessor(DataSetRegistry& registry) : set(registry, *this) {}

  void process(PairSet& processed) {
    ++sequences;
    for (int r = 0; r < Comm::kDataSetRows; ++r) {
      const auto& fast = processed.fast[r];
      const auto& slow = processed.slow[r];
      if (!fast.has_current() && !slow.has_current()) continue;
      seen.push_back({processed.current_sequence(), r, fast.has_current() ? fast.current().bytes[1] : -1,
                      fast.has_current() ? fast.current_time() : 0, slow.has_current() ? slow.current().bytes[2] : -1});
    }
  }

  // Offers a fast message of sequence for row; true when stored.
  bool fast(int row, int sequence, uint8_t value, int64_t time = 1) {
    const std::array<uint8_t, 2> message{static_cast<uint8_t>(sequence), value};
    const auto record = Comm::record_from<FastRecord>(message);
    return set.fast[row].set(record->sequence(), time, *record);
  }
  bool slow(int row, int sequence, uint8_t value) {
    const std::array<uint8_t, 3> message{static_cast<uint8_t>(sequence), 0, value};
    const auto record = Comm::record_from<SlowRecord>(message);
    return set.slow[row].set(record->sequence(), 1, *record);
  }

  PairSet set;
  int sequences = 0;
  std::vector<Seen> seen;
};

class DataSetTest : public testing::Test {
 protected:
  // Retires rows from..53 of both kinds by letting rows below from report
  // long enough; returns the next sequence to use. Modules count their
  // sequences from 0 to 59.
  int retire_rows_from(int from) {
    int sequence = 0;
    for (; sequence < 140; ++sequence) {
      for (int r = 0; r < from; ++r) {
        if (sequence % 2 == 0) processor_.fast(r, sequence % 60, 1);
        if (sequence % 5 == 0) processor_.slow(r, sequence % 60, 1);
      }
    }
    processor_.seen.clear();
    return sequence;
  }

  DataSetRegistry registry_;
  PairProcessor processor_{registry_};
};

TEST_F(DataSetTest, MemberCountIsEveryRowOfEveryKind) {
  EXPECT_EQ(processor_.set.member_count(), 2 * Comm::kDataSetRows);
  EXPECT_EQ(processor_.set.fast[0].period(), 2);
  EXPECT_EQ(processor_.set.slow[0].period(), 5);
}

TEST_F(DataSetTest, ShortMessagesHaveNoRecord) {
  const std::array<uint8_t, 2> two{1, 2};
  EXPECT_FALSE(Comm::record_from<SlowRecord>(two).has_value());
  EXPECT_TRUE(Comm::record_from<FastRecord>(two).has_value());
  EXPECT_FALSE(Comm::record_from<FastRecord>(std::span<const uint8_t>()).has_value());
}

TEST_F(DataSetTest, FirstCopyOfASequenceWinsAndReachesTheProcessorWithItsTime) {
  ASSERT_TRUE(processor_.fast(3, 4, 7, 111));
  EXPECT_FALSE(processor_.fast(3, 4, 8, 222));
  // Pushing the window past sequence 4 processes it incomplete.
  ASSERT_TRUE(processor_.fast(3, 14, 9));
  ASSERT_EQ(processor_.seen.size(), 1u);
  EXPECT_EQ(processor_.seen[0].sequence, 4);
  EXPECT_EQ(processor_.seen[0].row, 3);
  EXPECT_EQ(processor_.seen[0].fast_value, 7);
  EXPECT_EQ(processor_.seen[0].fast_time, 111);
  EXPECT_EQ(processor_.seen[0].slow_value, -1);
}

TEST_F(DataSetTest, SilentRowsStopHoldingTheWindowAndComeBackOnTheirSecondMessage) {
  int sequence = retire_rows_from(16);
  EXPECT_EQ(processor_.set.member_count(), 32);
  EXPECT_FALSE(processor_.set.fast[20].active());

  // A complete sequence is processed as soon as its last sample arrives.
  for (int r = 0; r < 16; ++r) {
    EXPECT_TRUE(processor_.seen.empty());
    processor_.slow(r, sequence % 60, 5);
    processor_.fast(r, sequence % 60, 5);
  }
  EXPECT_EQ(processor_.seen.size(), 16u);

  // A retired row's next message brings it back and is dropped; the one
  // after is stored.
  EXPECT_FALSE(processor_.fast(20, (sequence + 2) % 60, 6));
  EXPECT_TRUE(processor_.set.fast[20].active());
  EXPECT_EQ(processor_.set.member_count(), 33);
  EXPECT_TRUE(processor_.fast(20, (sequence + 4) % 60, 6));
}

TEST_F(DataSetTest, AnEarlierSlowSampleCoversTheSequencesOfItsPeriod) {
  const int sequence = retire_rows_from(1);
  ASSERT_EQ(sequence % 10, 0);
  processor_.slow(0, sequence % 60, 2);
  processor_.fast(0, sequence % 60, 3);
  ASSERT_EQ(processor_.seen.size(), 1u);
  EXPECT_EQ(processor_.seen[0].slow_value, 2);
  // Sequence + 2 carries only the fast sample; the slow one of sequence covers it.
  processor_.fast(0, (sequence + 2) % 60, 4);
  ASSERT_EQ(processor_.seen.size(), 2u);
  EXPECT_EQ(processor_.seen[1].fast_value, 4);
  EXPECT_EQ(processor_.seen[1].slow_value, -1);
}

TEST_F(DataSetTest, ResetForgetsTheSamplesAndReturnsEveryRow) {
  retire_rows_from(16);
  processor_.fast(0, 50, 1);
  processor_.set.reset();
  EXPECT_EQ(processor_.set.member_count(), 2 * Comm::kDataSetRows);
  EXPECT_EQ(processor_.set.pending(), 0u);
  EXPECT_TRUE(processor_.set.fast[40].active());
}

}  // namespace
