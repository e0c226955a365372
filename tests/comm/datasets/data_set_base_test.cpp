// The data sets' sequence window: acceptance and window moves, slot
// completion and processing, rows that drop out and come back, resets,
// destroyed sets, and the slot-table dump.
#include "comm/datasets/data_set_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/debug_log_lines.h"

namespace {

// Drives the sequence window with bare rows that carry no message data. A test offers samples
// through CountingSet; the row checks them against the window held by the registry, which the sets
// share, and the set notes each sequence handed to process(). The tests then compare the window
// position, the slot counts, the misses and the processed list. Rows and sets are created inside
// the test bodies and the registry in the fixture, so the registry normally outlives them.
class CountingRow final : public Comm::DataMemberRowBase {
 public:
  explicit CountingRow(int period) : Comm::DataMemberRowBase(period) {}
  ~CountingRow() = default;
};

// A set of rows with the given periods that notes every sequence it processes.
class CountingSet final : public Comm::DataSetBase {
 public:
  CountingSet(Comm::DataSetRegistry& registry, const std::vector<int>& periods) : Comm::DataSetBase(registry) {
    for (const int period : periods) rows.push_back(std::make_unique<CountingRow>(period));
  }
  // Destroys the rows while processed and this class's process() still exist. Left to member
  // destruction, processed would go first, being declared after rows.
  ~CountingSet() override { rows.clear(); }

  void process() override { processed.push_back(current_sequence()); }

  // Offers one sample the way the data sets do; true when it was stored.
  bool offer(std::size_t row_index, int sequence, int64_t time_usec = 0) {
    CountingRow& row = *rows[row_index];
    // A row that dropped out has to count as a member again before its sample is stored, so here
    // the first sample after the silence is kept.
    if (!row.active()) row.reactivate();
    if (!row.sync(sequence)) return false;
    // Taken after sync(), which may move the window: sequence 15 is 15 ahead of a window at 0, but
    // 9 ahead once the window stands at 6.
    const int d = registry()->distance(sequence);
    if (row.has_sample(d)) return false;
    // Storing can complete the slot, so processed may already have grown when offer() returns.
    row.store(d, time_usec);
    return true;
  }

  std::vector<std::unique_ptr<CountingRow>> rows;
  std::vector<int> processed;
};

class DataSetBaseTest : public testing::Test {
 protected:
  // The dump test expects an exact number of lines, so lines logged earlier are taken out first.
  void SetUp() override { take_log_lines(); }
  void TearDown() override { take_log_lines(); }

  Comm::DataSetRegistry registry_;
};

// Sequence 15 may be at most 9 ahead after the move, which puts the window at 15 - 9 = 6. From
// there 5 is behind it and 27 is 21 ahead, so both are refused.
TEST_F(DataSetBaseTest, AcceptsUpToTwentyAheadAndMovesTheWindowPastNine) {
  CountingSet set(registry_, {1, 1});
  EXPECT_FALSE(set.offer(0, 25));
  // A refused sample must leave the window where it was.
  EXPECT_EQ(registry_.seq(), 0);
  ASSERT_TRUE(set.offer(0, 15, 1234));
  EXPECT_EQ(registry_.seq(), 6);
  EXPECT_EQ(registry_.base(), 6);
  EXPECT_EQ(registry_.distance(15), 9);
  EXPECT_TRUE(set.rows[0]->has_sample(9));
  EXPECT_EQ(set.rows[0]->receive_time(15), 1234);
  EXPECT_EQ(set.rows[0]->last(), 15);
  // The window passed six slots, but none of them held a sample, so there was nothing to process.
  EXPECT_TRUE(set.processed.empty());
  EXPECT_FALSE(set.offer(1, 5)) << "one sequence behind the window";
  EXPECT_FALSE(set.offer(1, 27)) << "21 ahead of the window";
}

TEST_F(DataSetBaseTest, SlotIsProcessedOnceEveryActiveRowIsAccountedForIt) {
  CountingSet set(registry_, {1, 1});
  ASSERT_TRUE(set.offer(0, 0));
  EXPECT_EQ(set.count(registry_.slot(0)), 1);
  EXPECT_TRUE(set.processed.empty());
  EXPECT_FALSE(set.offer(0, 0)) << "a second sample of the same sequence is a duplicate";
  ASSERT_TRUE(set.offer(1, 0));
  EXPECT_EQ(set.processed, std::vector<int>{0});
  EXPECT_EQ(set.current_distance(), 0);
  EXPECT_EQ(set.pending(), 0u);
}

TEST_F(DataSetBaseTest, SampleCoversItsPeriod) {
  CountingSet set(registry_, {5, 1});
  ASSERT_TRUE(set.offer(0, 0));
  // Five low bits, one for each of the sequences 0 to 4 that a period-5 sample at 0 accounts for.
  EXPECT_EQ(set.rows[0]->covered(), 0x1Fu);
  for (int d = 0; d < 6; ++d) EXPECT_EQ(set.count(registry_.slot(d)), d < 5 ? 1 : 0) << d;
  for (int sequence = 0; sequence < 6; ++sequence) ASSERT_TRUE(set.offer(1, sequence));
  EXPECT_EQ(set.processed, (std::vector<int>{0, 1, 2, 3, 4})) << "the period-5 row is not accounted for 5";
}

TEST_F(DataSetBaseTest, WindowMovesProcessTheOldestSlotWhetherCompleteOrNot) {
  CountingSet set(registry_, {1, 1});
  ASSERT_TRUE(set.offer(0, 0));
  // Sequence 10 moves the window to 1 and pushes out slot 0, which has a sample from row 0 alone.
  // It is processed incomplete, and the miss goes to row 1.
  ASSERT_TRUE(set.offer(0, 10));
  EXPECT_EQ(registry_.seq(), 1);
  EXPECT_EQ(set.processed, std::vector<int>{0});
  EXPECT_EQ(set.rows[1]->misses(), 1);
  EXPECT_EQ(set.rows[0]->misses(), 0);
}

TEST_F(DataSetBaseTest, SilentRowDropsOutAfterFiftyProcessedSlotsAndComesBack) {
  CountingSet set(registry_, {1, 1});
  // After 58 the window stands at 58 - 9 = 49, so slots 0 to 48 were processed and the silent row
  // has 49 misses. Sequence 59 pushes out one more slot, and the fiftieth miss retires the row.
  for (int sequence = 0; sequence <= 58; ++sequence) ASSERT_TRUE(set.offer(0, sequence)) << sequence;
  EXPECT_TRUE(set.rows[1]->active());
  EXPECT_EQ(set.rows[1]->misses(), 49);
  ASSERT_TRUE(set.offer(0, 59));
  EXPECT_FALSE(set.rows[1]->active());
  EXPECT_EQ(set.member_count(), 1);
  EXPECT_EQ(set.rows[1]->present(), 0u);

  const std::size_t processed = set.processed.size();
  ASSERT_TRUE(set.offer(0, 60));
  EXPECT_EQ(set.processed.size(), processed + 1) << "the remaining row alone completes its slot";

  ASSERT_TRUE(set.offer(1, 61));
  EXPECT_TRUE(set.rows[1]->active());
  EXPECT_EQ(set.member_count(), 2);
}

// Rows of period 2 that send every sequence: each sample of an odd
// sequence finds it complete (covered by the even one) and is processed
// alone. The rows without a sample there do not miss it again each time,
// so the row sending every 5th sequence stays active.
TEST_F(DataSetBaseTest, LateSamplesOfAProcessedSequenceCountNoMisses) {
  // If each late sample counted a miss, the period-5 row would collect 24 of them at sequence 1
  // alone, far over the limit of 5 checked at the end.
  constexpr std::size_t kEveryOther = 24;
  std::vector<int> periods(kEveryOther, 2);
  periods.push_back(5);
  CountingSet set(registry_, periods);
  for (int sequence = 0; sequence < 200; ++sequence) {
    if (sequence % 5 == 0) {
      ASSERT_TRUE(set.offer(kEveryOther, sequence)) << sequence;
    }
    for (std::size_t row = 0; row < kEveryOther; ++row) ASSERT_TRUE(set.offer(row, sequence)) << sequence;
  }
  EXPECT_TRUE(set.rows[kEveryOther]->active());
  EXPECT_LT(set.rows[kEveryOther]->misses(), 5);
  EXPECT_EQ(set.member_count(), static_cast<int>(kEveryOther) + 1);
}

TEST_F(DataSetBaseTest, SequenceBehindTheLastSampleHasWrappedPastTheRing) {
  CountingSet set(registry_, {1});
  ASSERT_TRUE(set.offer(0, 15));
  ASSERT_EQ(registry_.seq(), 6);
  // 11 lies inside the window but behind the row's last sample 15, so it is read as one ring of 30
  // later: 11 + 30 = 41, which moves the window to 41 - 9 = 32.
  ASSERT_TRUE(set.offer(0, 11));
  EXPECT_EQ(registry_.seq(), 32);
  EXPECT_EQ(set.rows[0]->last(), 41);
  EXPECT_EQ(set.processed.back(), 41);
}

TEST_F(DataSetBaseTest, ResetAllReturnsEverySetToTheStart) {
  CountingSet first(registry_, {1, 1});
  CountingSet second(registry_, {2, 2, 2});
  for (int sequence = 0; sequence < 70; ++sequence) first.offer(0, sequence);
  second.offer(1, 3);
  // Makes sure the reset meets a retired row, otherwise the check that every row is active again
  // would prove little.
  ASSERT_FALSE(first.rows[1]->active());
  registry_.reset_all_data_sets();
  EXPECT_EQ(registry_.seq(), 0);
  EXPECT_EQ(registry_.base(), 0);
  for (const Comm::DataSetBase* set :
       {static_cast<Comm::DataSetBase*>(&first), static_cast<Comm::DataSetBase*>(&second)}) {
    EXPECT_EQ(set->pending(), 0u);
    for (int s = 0; s < Comm::kRingSlots; ++s) EXPECT_EQ(set->count(s), 0);
    // members() still lists retired rows while member_count() leaves them out, so equality means
    // that all of them are back.
    EXPECT_EQ(set->member_count(), static_cast<int>(set->members().size()));
    for (const Comm::DataMemberRowBase* row : set->members()) {
      EXPECT_TRUE(row->active());
      EXPECT_EQ(row->present(), 0u);
      EXPECT_EQ(row->covered(), 0u);
      EXPECT_EQ(row->last(), 0);
    }
  }
}

TEST_F(DataSetBaseTest, DestroyedSetIsNoLongerAdvanced) {
  CountingSet kept(registry_, {1});
  auto gone = std::make_unique<CountingSet>(registry_, std::vector<int>{1});
  gone->offer(0, 0);
  gone.reset();
  EXPECT_EQ(registry_.sets(), std::vector<Comm::DataSetBase*>{&kept});
  // Forty steps go past all 30 ring slots, including the one where the destroyed set had its
  // sample.
  for (int i = 0; i < 40; ++i) registry_.advance_data_sets();
  EXPECT_EQ(registry_.seq(), 40);
}

TEST_F(DataSetBaseTest, DestroyingAnInactiveRowLeavesTheActiveCountAlone) {
  CountingSet set(registry_, {1, 1, 1});
  for (int sequence = 0; sequence < 70; ++sequence) set.offer(0, sequence);
  ASSERT_EQ(set.member_count(), 1);
  // Row 2 is retired and already left out of the count, so removing it changes nothing. Row 0,
  // removed next, is the active one and takes the count to 0.
  set.rows.pop_back();
  EXPECT_EQ(set.member_count(), 1);
  set.rows.erase(set.rows.begin());
  EXPECT_EQ(set.member_count(), 0);
}

TEST_F(DataSetBaseTest, SetsOutliveNothingOfADestroyedRegistry) {
  auto registry = std::make_unique<Comm::DataSetRegistry>();
  CountingSet set(*registry, {1});
  // The registry goes first, against the usual order; the set must have its pointer cleared,
  // because its own destructor runs afterwards.
  registry.reset();
  EXPECT_EQ(set.registry(), nullptr);
}

TEST_F(DataSetBaseTest, SlotTableDump) {
  CountingSet set(registry_, {1, 2});
  // A period-2 sample at 1 covers sequences 1 and 2, so both slots show one of two rows accounted
  // for, but only slot 1 holds the sample itself.
  ASSERT_TRUE(set.offer(1, 1));
  set.print_slots();
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines[0], "Current slot: 0\n");
  EXPECT_EQ(lines[1], "Slot 00, S 00, I 00, R 000~002 -   Y 0 - =   Y 0 - =   \n");
  EXPECT_EQ(lines[2], "Slot 01, S 01, I 01, R 001~002 +   Y 0 - =   Y 0 P R   \n");
  EXPECT_EQ(lines[3], "Slot 02, S 02, I 02, R 001~002 -   Y 0 - =   Y 0 - R   \n");
  EXPECT_EQ(lines[11], "Index 00, R 000~002 -   Y 0 - =   Y 0 - =   \n");
  EXPECT_EQ(lines[40], "Index 29, R 000~002 -   Y 0 - =   Y 0 - =   \n");
}

}  // namespace
