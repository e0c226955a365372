// The SRM peripheral table: its section read by header column, written back
// in key order, merged with a discovered table, and its log text form.
#include "config/modules/srm_periph_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/written_text.h"

namespace {

using veltrin::config::SrmPeripheralTable;
using veltrin::config::SrmPeriphReadState;

SrmPeripheralTable srm_periph_read(const std::vector<std::string>& lines) {
  SrmPeripheralTable table{};
  table.fill(~uint64_t{0});  // the first line of a load clears what was there
  SrmPeriphReadState state;
  bool seen = false;
  for (const std::string& line : lines) veltrin::config::read_srm_periph_line(table, state, &seen, line);
  return table;
}

std::string srm_periph_written(const SrmPeripheralTable& table) {
  return written_text([&](std::FILE* file) { veltrin::config::write_srm_periph_section(file, table); });
}

constexpr uint64_t kSrmPeriphPresent = veltrin::config::kSrmPeriphPresent;
constexpr uint64_t kSrmPeriphK1 = veltrin::config::kSrmPeriphKdose1Expected;
constexpr uint64_t kSrmPeriphK2 = veltrin::config::kSrmPeriphKdose2Expected;

TEST(SrmPeriphTableTest, ReadsTheSectionByHeaderColumns) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<uint64_t> entries;  // the first positions; all later ones are zero
  };
  const Case cases[] = {
      {"header and two lines",
       {"serial_number\tkdose_1_expected\tkdose_2_expected", "1001\t1\t0", "1002\t0\t1"},
       {kSrmPeriphPresent | kSrmPeriphK1 | 1001, kSrmPeriphPresent | kSrmPeriphK2 | 1002}},
      {"keys in another order, trimmed",
       {" kdose_2_expected \tserial_number\tkdose_1_expected", "1\t 77 \t3"},
       {kSrmPeriphPresent | kSrmPeriphK1 | kSrmPeriphK2 | 77}},
      {"a line with two columns under three is ignored",
       {"serial_number\tkdose_1_expected\tkdose_2_expected", "5\t1", "6\t0\t0"},
       {kSrmPeriphPresent | 6}},
      {"serial above 2^48 - 1 keeps its low 48 bits",
       {"serial_number", "281474976710657"},  // 2^48 + 1
       {kSrmPeriphPresent | 1}},
      {"a value that is no number reads 0", {"serial_number\tkdose_1_expected", "abc\tyes"}, {kSrmPeriphPresent}},
      {"unknown columns are skipped", {"colour\tserial_number", "red\t9"}, {kSrmPeriphPresent | 9}},
      {"a header naming no key ignores the section", {"colour\tsize", "red\t9"}, {}},
      {"only a header", {"serial_number"}, {}},
      {"a key named twice takes its first column", {"serial_number\tserial_number", "4\t8"}, {kSrmPeriphPresent | 4}},
      {"columns beyond 50 are dropped",
       {std::string(49, '\t') + "serial_number", std::string(49, '\t') + "12\t13\t14"},
       {kSrmPeriphPresent | 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SrmPeripheralTable table = srm_periph_read(c.lines);
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(table[i], i < c.entries.size() ? c.entries[i] : 0) << "position " << i;
    }
  }
}

TEST(SrmPeriphTableTest, LinesBeyond55PresentEntriesAreDropped) {
  std::vector<std::string> lines = {"serial_number"};
  for (int i = 1; i <= 60; ++i) lines.push_back(std::to_string(i));
  const SrmPeripheralTable table = srm_periph_read(lines);
  for (int i = 0; i < veltrin::config::kSrmPeriphEntries; ++i) {
    EXPECT_EQ(table[i], kSrmPeriphPresent | static_cast<uint64_t>(i + 1));
  }
}

TEST(SrmPeriphTableTest, AnotherLoadStartsAfresh) {
  SrmPeripheralTable table{};
  SrmPeriphReadState state;
  bool seen = false;
  for (const char* line : {"serial_number", "11", "12"})
    veltrin::config::read_srm_periph_line(table, state, &seen, line);
  seen = false;
  for (const char* line : {"kdose_1_expected", "1"}) veltrin::config::read_srm_periph_line(table, state, &seen, line);
  EXPECT_EQ(table[0], kSrmPeriphPresent | kSrmPeriphK1);
  EXPECT_EQ(table[1], 0u);
}

TEST(SrmPeriphTableTest, WritesPresentEntriesInKeyOrderAndReadsThemBack) {
  SrmPeripheralTable table{};
  table[3] = kSrmPeriphPresent | kSrmPeriphK2 | 0xFFFFFFFFFFFF | veltrin::config::kSrmPeriphDaisyChain;
  table[7] = kSrmPeriphPresent | kSrmPeriphK1 | 42;
  table[9] = 55;  // not present: not written
  const std::string text = srm_periph_written(table);
  EXPECT_EQ(text,
            "[SRM Peripherals]\n"
            "serial_number\tkdose_1_expected\tkdose_2_expected\n"
            "281474976710655\t0\t1\n"
            "42\t1\t0\n");
  std::vector<std::string> lines;
  std::size_t start = text.find('\n') + 1;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const SrmPeripheralTable read = srm_periph_read(lines);
  EXPECT_EQ(read[0], kSrmPeriphPresent | kSrmPeriphK2 | 0xFFFFFFFFFFFF);  // packed into the lowest positions
  EXPECT_EQ(read[1], kSrmPeriphPresent | kSrmPeriphK1 | 42);
  EXPECT_EQ(read[2], 0u);
}

TEST(SrmPeriphTableTest, AnEmptyTableIsTheSectionLineAlone) {
  EXPECT_EQ(srm_periph_written(SrmPeripheralTable{}), "[SRM Peripherals]\n");
}

TEST(SrmPeriphTableTest, MergeFillsOnlyFreePositions) {
  constexpr uint64_t kDiscovered = veltrin::config::kSrmPeriphDaisyChain | veltrin::config::kSrmPeriphDiscoveryState;
  SrmPeripheralTable configured{};
  configured[3] = kSrmPeriphPresent | 300;
  SrmPeripheralTable discovered{};
  discovered[3] = kSrmPeriphPresent | kDiscovered | 999;
  discovered[4] = kSrmPeriphPresent | kDiscovered | kSrmPeriphK1 | 400;
  discovered[5] = 500;  // not present
  veltrin::config::srm_periph_merge(&configured, discovered);
  EXPECT_EQ(configured[3], kSrmPeriphPresent | 300);
  EXPECT_EQ(configured[4], kSrmPeriphPresent | kSrmPeriphK1 | 400);
  EXPECT_EQ(configured[5], 0u);
}

TEST(SrmPeriphTableTest, TextForm) {
  std::string missing;
  for (int i = 0; i < 55; ++i) missing += "{MISSING}, ";
  EXPECT_EQ(veltrin::config::srm_periph_text(SrmPeripheralTable{}), missing);

  SrmPeripheralTable table{};
  table[0] = kSrmPeriphPresent | veltrin::config::kSrmPeriphDaisyChain | (uint64_t{2} << 55) | (uint64_t{9} << 57) |
             (uint64_t{1} << 61) | (uint64_t{1} << 63) | 123456;
  const std::string text = veltrin::config::srm_periph_text(table);
  EXPECT_EQ(text.substr(0, text.find("}, ") + 3), "{serial=123456, daisy_chain=1, KV=2, SS=9, ED=101}, ");
  EXPECT_EQ(text.size(), std::string("{serial=123456, daisy_chain=1, KV=2, SS=9, ED=101}, ").size() + missing.size() -
                             std::string("{MISSING}, ").size());
}

}  // namespace
