/*
 * Pins down the binary record that SummaryTotals builds from a field's figures plus those of the
 * running pass. packet_of() puts the type word in front as for posting, and at() reads values back
 * by byte offset. One test checks offsets and sums; the other drives a single object through
 * changing passes and compares it with a new object at each step. That object must be told through
 * entries_replaced(), before update(), when the pass is not a continuation of the last one.
 */
#include "dataproc/field_summary/pass/summary_totals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using veltrin::protobuf::SummaryData_PassData;

// Copies instead of casting, because the type word shifts the doubles off their alignment: hybrid
// 0's seeds lie at 4 + 56 + 8 = 68.
template <typename T>
T at(const std::vector<unsigned char>& packet, std::size_t offset) {
  T value;
  std::memcpy(&value, packet.data() + offset, sizeof value);
  return value;
}

// The packet as it is posted: the type word, then the record.
std::vector<unsigned char> packet_of(const GuiSummaryFiguresRecord& totals) {
  std::vector<unsigned char> packet(sizeof(int32_t) + sizeof totals);
  const int32_t type = 23;
  std::memcpy(packet.data(), &type, sizeof type);
  std::memcpy(packet.data() + sizeof type, &totals, sizeof totals);
  return packet;
}

TEST(SummaryTotals, AddsFieldAndRunningPassAtTheirPacketOffsets) {
  SummaryData_PassData field;
  field.set_acres(10.0);
  field.set_start_time(100);
  field.set_planting_time(5);
  field.set_insecticide_pounds(2.0);
  field.add_seed_hybrid()->set_seeds(1000.0);
  field.add_liquid_product()->set_gallons(3.0);
  SummaryData_PassData running;
  running.set_acres(0.5);
  running.set_distance_planted(12.0);
  running.set_start_time(200);
  running.set_end_time(300);
  running.set_planting_time(2);
  running.set_lintrel_liquid_dispensed(1.5f);
  running.set_insecticide_acres(0.25);
  auto* hybrid = running.add_seed_hybrid();
  // Longer than the 32-byte name field, so 31 characters and a terminator are expected back.
  hybrid->set_seed_name(std::string(40, 'H'));
  hybrid->set_lot_number("LOT-1");
  hybrid->set_seeds(50.0);
  running.mutable_no_seed_hybrid()->set_seeds_per_unit(80000);
  running.add_liquid_product()->set_name("UAN");
  running.mutable_liquid_product(0)->set_gallons(1.0);

  SummaryTotals totals;
  const std::vector<unsigned char> packet = packet_of(totals.update(field, running));
  ASSERT_EQ(packet.size(), 1916u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(packet.data() + 4)), std::string(31, 'H'));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(packet.data() + 36)), "LOT-1");
  // Field and running pass are summed: 1000 + 50.
  EXPECT_EQ(at<double>(packet, 4 + 56 + 8), 1050.0);  // hybrid 0 seeds
  EXPECT_EQ(at<int32_t>(packet, 1412), 80000);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(packet.data() + 1460)), "UAN");
  EXPECT_EQ(at<double>(packet, 1460 + 32 + 8), 4.0);  // product 0 gallons
  EXPECT_EQ(at<double>(packet, 1844), 12.0);
  EXPECT_EQ(at<double>(packet, 1852), 10.5);
  // The start time stays the field's 100 although the running pass has 200. The end time can only
  // come from the running pass, and the planting times add up as 5 + 2.
  EXPECT_EQ(at<int32_t>(packet, 1884), 100);
  EXPECT_EQ(at<int32_t>(packet, 1888), 300);
  EXPECT_EQ(at<int32_t>(packet, 1892), 7);
  EXPECT_EQ(at<float>(packet, 1896), 1.5f);
  EXPECT_EQ(at<double>(packet, 1900), 0.25);
  EXPECT_EQ(at<double>(packet, 1908), 2.0);
  // A hybrid entry takes 88 bytes, so this is the first value of a second entry that neither list
  // has.
  EXPECT_EQ(at<double>(packet, 4 + 88), 0.0);  // hybrid 1: beyond the list
}

// A running pass with that many named hybrids and liquid products, each
// with figures, and a field with one more of each.
SummaryData_PassData pass_with(int hybrids, int products, const std::string& name) {
  SummaryData_PassData pass;
  for (int i = 0; i < hybrids; ++i) {
    auto* hybrid = pass.add_seed_hybrid();
    hybrid->set_seed_name(name + std::to_string(i));
    hybrid->set_lot_number(std::string(30, 'L'));
    hybrid->set_seeds(100.0 + i);
    hybrid->set_pounds(0.5);
  }
  for (int j = 0; j < products; ++j) {
    pass.add_liquid_product()->set_name(name + "-product");
    pass.mutable_liquid_product(j)->set_gallons(2.0 + j);
  }
  pass.mutable_no_seed_hybrid()->set_seeds_per_unit(hybrids);
  pass.set_end_time(hybrids * 10 + products);
  return pass;
}

// A pass gains entries, or is replaced by another with fewer or other ones.
TEST(SummaryTotals, AKeptRecordHasTheBytesOfAFreshOne) {
  struct Step {
    bool new_pass;
    int hybrids;
    int products;
    std::string name;
  };
  // Steps with false repeat the entries before them and append one more hybrid, and in one case a
  // product. Steps with true also shrink the lists, down to no products or no hybrids, so figures
  // of the previous pass could be left behind.
  const Step steps[] = {
      {true, 3, 2, std::string(40, 'A')}, {false, 4, 3, std::string(40, 'A')}, {true, 1, 0, "B"},
      {true, 4, 3, "Long hybrid name"},   {true, 0, 1, "C"},                   {true, 2, 8, "D"},
      {false, 3, 8, "D"},                 {true, 2, 2, "E"},
  };
  SummaryTotals kept;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name + " " + std::to_string(step.hybrids) + "/" + std::to_string(step.products));
    const SummaryData_PassData running = pass_with(step.hybrids, step.products, step.name);
    const SummaryData_PassData field = pass_with(step.hybrids + 1, step.products + 1, "F");
    if (step.new_pass) kept.entries_replaced();
    SummaryTotals fresh;
    // Whole packets are compared, which also covers the bytes after a terminator. With "B"
    // following a name of 40 letters, a text comparison would miss remains of the longer name.
    EXPECT_EQ(packet_of(kept.update(field, running)), packet_of(fresh.update(field, running)));
  }
}

}  // namespace
