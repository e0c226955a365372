// Header rows and table rows of tab-separated sections read through
// ColumnMap over the real key tables.
#include "config/text/column_tables/column_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/numbered.h"

namespace veltrin::config {
namespace {

using Cells = std::vector<std::string_view>;

// Swaps each cell's key index for the key's name, so that expected results can be written by name
// and stay readable when the table gains rows. The span must be the same key table the map was
// built over, since key_index counts into it. Cell order is kept, so comparing the result also
// checks the order.
std::vector<std::pair<std::string, std::string>> keyed(std::span<const ColumnKey> keys,
                                                       const std::vector<KeyCell>& cells) {
  std::vector<std::pair<std::string, std::string>> result;
  for (const KeyCell& cell : cells) result.emplace_back(keys[cell.key_index].key, std::string(cell.text));
  return result;
}

TEST(ColumnMapTest, RowsSplitAtEveryTab) {
  const struct {
    std::string_view row;
    Cells cells;
  } cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a\tb", {"a", "b"}},
      {"a\tb\t", {"a", "b", ""}},
      {"\t", {"", ""}},
      {"a\t\tb", {"a", "", "b"}},
      {"a b\t c ", {"a b", " c "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.row)));
    EXPECT_EQ(split_cells(c.row), c.cells);
  }
}

TEST(ColumnMapTest, KnownKeysAreReadFromTheirOwnColumnsInAnyOrder) {
  const auto keys = client_config_keys();
  ColumnMap map(keys);
  // The trailing tab gives this header four cells, of which two name keys. "notes" and the empty
  // last cell are passed over, but they still count as columns.
  EXPECT_EQ(map.read_header("notes\tclient_deleted\tclient_name\t"), 2);
  // column() takes an index into the key table and returns the position in the header, counted
  // from 0.
  EXPECT_EQ(map.column(0), 2);  // client_name
  EXPECT_EQ(map.column(1), 1);  // client_deleted
  // Cells come back in key table order and not in header order: client_name is first here although
  // its column is the later one.
  const std::vector<std::pair<std::string, std::string>> expected = {{"client_name", "Smith"},
                                                                     {"client_deleted", "No"}};
  EXPECT_EQ(keyed(keys, map.cells_of("x\tNo\tSmith\t")), expected);
}

TEST(ColumnMapTest, AKeyNamedTwiceKeepsItsFirstColumn) {
  const auto keys = farm_config_keys();
  ColumnMap map(keys);
  // The return value counts distinct keys matched, so three header cells give 2. The repeated
  // column still takes up a place, which is why "Yes" is read from the third cell and "South" is
  // lost.
  EXPECT_EQ(map.read_header("farm_name\tfarm_name\tfarm_deleted"), 2);
  EXPECT_EQ(map.column(0), 0);
  const std::vector<std::pair<std::string, std::string>> expected = {{"farm_name", "North"},
                                                                     {"farm_deleted", "Yes"}};
  EXPECT_EQ(keyed(keys, map.cells_of("North\tSouth\tYes")), expected);
}

TEST(ColumnMapTest, ARowWithAnotherCellCountGivesNoCells) {
  ColumnMap map(client_config_keys());
  // The closing tab makes this a header of three cells, and a row must have exactly three too.
  // "Smith\tNo" holds both values but splits into two cells, so the whole row is dropped rather
  // than read in part.
  ASSERT_EQ(map.read_header("client_name\tclient_deleted\t"), 2);
  const struct {
    std::string_view row;
    std::size_t cells;
  } cases[] = {
      {"Smith\tNo\t", 2},
      {"Smith\tNo", 0},
      {"Smith\tNo\t\t", 0},
      {"Smith", 0},
      {"\t\t", 2},  // empty cells are still cells
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.row)));
    EXPECT_EQ(map.cells_of(c.row).size(), c.cells);
  }
}

TEST(ColumnMapTest, AHeaderThatMatchesNoKeyMakesEveryRowIgnored) {
  ColumnMap map(client_config_keys());
  EXPECT_TRUE(map.cells_of("a").empty()) << "no header read yet";
  // Matching is case-sensitive, so "Client_Name" is not client_name. The row below has two cells
  // like this header, which shows that it is ignored for want of a key and not for its cell count.
  EXPECT_EQ(map.read_header("Client_Name\tname"), 0);
  EXPECT_TRUE(map.cells_of("Smith\tx").empty());
  EXPECT_EQ(map.column(0), -1);
}

TEST(ColumnMapTest, ReadOnlyKeysOfOlderHeadersAreRead) {
  const auto keys = crop_config_keys();
  ColumnMap map(keys);
  // crop_id and ryzel_id are written into neither text block, yet the map must still find them,
  // because it matches against the whole key table and not just the written keys.
  EXPECT_EQ(map.read_header("crop_id\tryzel_id\tcrop_name"), 3);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"crop_id", "Corn"}, {"crop_name", "Corn"}, {"ryzel_id", "12"}};
  EXPECT_EQ(keyed(keys, map.cells_of("Corn\t12\tCorn")), expected);
}

TEST(ColumnMapTest, EachHeaderStartsAfresh) {
  ColumnMap map(client_config_keys());
  ASSERT_EQ(map.read_header("client_name\tclient_deleted"), 2);
  // The second header has to replace both the columns and the expected cell count. Had the old
  // count of two survived, the row "Smith\tNo" would still be accepted and "No" refused.
  ASSERT_EQ(map.read_header("client_deleted"), 1);
  EXPECT_EQ(map.column(0), -1);
  EXPECT_EQ(map.column(1), 0);
  EXPECT_EQ(map.matched(), 1);
  EXPECT_TRUE(map.cells_of("Smith\tNo").empty());
  EXPECT_EQ(map.cells_of("No").size(), 1u);
}

// A header and a row laid out as the table writer lays them out (each cell
// followed by a tab) give every written key its own cell back.
TEST(ColumnMapTest, AWrittenTableReadsBackKeyByKey) {
  for (const KeyTable table : {KeyTable::kCrop, KeyTable::kSeedHybrid, KeyTable::kField, KeyTable::kFieldSeedHybrid}) {
    SCOPED_TRACE(key_table_name(table));
    const auto keys = column_keys(table);
    std::string header;
    std::string row;
    std::vector<std::size_t> written;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // Keys skipped here leave gaps in the indexes, so the n-th cell belongs to key written[n]
      // and not to key n. Each value is built from its key's index, so a cell handed to the wrong
      // key shows up as a wrong text.
      if (!writes_into(keys[i], TextBlock::kConfigText)) continue;
      header += std::string(keys[i].key) + "\t";
      row += numbered("v", i) + "\t";
      written.push_back(i);
    }
    ColumnMap map(keys);
    EXPECT_EQ(map.read_header(header), static_cast<int>(written.size()));
    const std::vector<KeyCell> cells = map.cells_of(row);
    ASSERT_EQ(cells.size(), written.size());
    for (std::size_t n = 0; n < cells.size(); ++n) {
      EXPECT_EQ(cells[n].key_index, written[n]);
      EXPECT_EQ(cells[n].text, numbered("v", written[n]));
    }
  }
}

}  // namespace
}  // namespace veltrin::config
