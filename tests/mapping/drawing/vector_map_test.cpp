// The pass-line file: the bytes a finished line appends, what a load takes
// from whole, damaged and foreign files, and what is written after it.
#include "mapping/drawing/vector_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapping/drawing/drawing_fixture.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

using testing::store_line;
using Line = std::vector<MapPoint>;

// Pins down the pass-line file byte by byte and what a load makes of it. The file is a version
// word of 3 followed by records, each a point count and then x and y per point, in little-endian
// 32-bit words. Helpers build the expected bytes, and the fixture opens maps over one path, so a
// test can write or damage the file, load it, store more lines and load again. A damaged tail is
// cut off, while a file of another version is left alone.
const Line kFirstLine = {{1, 2}, {3, 4}, {5, 6}};
const Line kSecondLine = {{10, 20}, {30, 40}, {50, 60}};
const Line kThirdLine = {{7, 8}};

// Shifting puts the low byte first whatever the host's byte order: 3 becomes 03 00 00 00.
std::string le32(uint32_t value) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFFu));
  return bytes;
}

// A record takes 4 bytes for the count and 8 per point, so a line of three points is 28 bytes.
std::string record_bytes(const Line& line) {
  std::string bytes = le32(static_cast<uint32_t>(line.size()));
  for (const MapPoint& point : line) bytes += le32(point.x) + le32(point.y);
  return bytes;
}

class VectorMapTest : public ::testing::Test {
 protected:
  std::string path() const { return folder_.file("passlines.vec"); }
  std::string bytes() const { return read_file_text(path()); }
  // A map over the file, loaded; the load's answer in loaded.
  std::unique_ptr<VectorMap> open(bool& loaded) const {
    // The map is returned even when the load fails, because some tests go on storing lines in it.
    auto map = std::make_unique<VectorMap>(path());
    loaded = map->load();
    return map;
  }

  TempDir folder_;
};

TEST_F(VectorMapTest, ANewFileLoadsEmptyAndEachFinishedLineAppendsItsRecord) {
  bool loaded = false;
  {
    auto map = open(loaded);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(map->lines().empty());
    store_line(*map, kFirstLine);
    // This is read while the map is still open: the record must be in the file as soon as the line
    // is finished.
    EXPECT_EQ(bytes().size(), 32u);  // 4 + 4 + 8 x 3
    store_line(*map, kSecondLine);
    EXPECT_EQ(bytes(), le32(3) + record_bytes(kFirstLine) + record_bytes(kSecondLine));
    EXPECT_EQ(map->lines(), (std::vector<Line>{kFirstLine, kSecondLine}));
  }
  // Drops what was logged so far, so that the comparison below sees only the second load.
  take_log_lines();
  auto again = open(loaded);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(again->lines(), (std::vector<Line>{kFirstLine, kSecondLine}));
  EXPECT_EQ(
      take_log_line_texts(),
      (std::vector<std::string>{"VectorMap: Loaded vector map (6 points, 2 polys) into memory (6 points, 2 polys)"}));
}

TEST_F(VectorMapTest, AFileCutShortIsCutBackToItsLastWholeRecordBeforeTheNextAppend) {
  struct Case {
    std::string name;
    std::string tail;  // after the version and the first record
    bool loaded;
    std::vector<Line> in_memory;
  };
  const std::string second = record_bytes(kSecondLine);
  // The second record is 28 bytes; less 3 it keeps its count and 21 bytes, which hold two whole
  // points and 5 bytes over. The huge count is followed by 8 bytes, so one point is read. Both
  // loads answer false yet keep those points in memory. Half a count word starts no record, so
  // that load still succeeds.
  const std::vector<Case> cases = {
      {"a record cut in its points", second.substr(0, second.size() - 3), false, {kFirstLine, {{10, 20}, {30, 40}}}},
      {"a count larger than the file", le32(0xFFFFFFFFu) + le32(9) + le32(9), false, {kFirstLine, {{9, 9}}}},
      {"a count word cut short", std::string("\x02\x00", 2), true, {kFirstLine}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file_text(path(), le32(3) + record_bytes(kFirstLine) + c.tail);
    bool loaded = false;
    {
      take_log_lines();
      auto map = open(loaded);
      EXPECT_EQ(loaded, c.loaded);
      EXPECT_TRUE(map->stores_lines());
      EXPECT_EQ(map->lines(), c.in_memory);
      // The load itself cuts the file, to 4 + 28 = 32 bytes, before a line is stored. Without the
      // cut the next record would land behind the broken one and be read as part of it.
      EXPECT_EQ(bytes(), le32(3) + record_bytes(kFirstLine));
      EXPECT_EQ(take_log_line_texts(),
                (std::vector<std::string>{"VectorMap: Cut " + path() + " back to its last whole record (32 bytes)"}));
      store_line(*map, kThirdLine);
    }
    // The partial line was kept only in the first map's memory, so it is gone after a new load.
    auto again = open(loaded);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(again->lines(), (std::vector<Line>{kFirstLine, kThirdLine}));
  }
}

TEST_F(VectorMapTest, ASixtyByteFileLessThreeBytesTakesTheNextLineAfterItsFirst) {
  bool loaded = false;
  {
    auto map = open(loaded);
    store_line(*map, kFirstLine);
    store_line(*map, kSecondLine);
  }
  std::string content = bytes();
  // The version word and two records of 28 bytes each.
  ASSERT_EQ(content.size(), 60u);
  write_file_text(path(), content.substr(0, 57));
  {
    auto map = open(loaded);
    EXPECT_FALSE(loaded);
    store_line(*map, kThirdLine);
  }
  auto again = open(loaded);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(again->lines(), (std::vector<Line>{kFirstLine, kThirdLine}));
}

TEST_F(VectorMapTest, AFileWithoutLinesLoadsQuietly) {
  // Nothing at all, half a version word and a version word alone. The half word needs its length
  // given, since a zero byte would otherwise end the string.
  for (const std::string& content : {std::string(), std::string("\x03\x00", 2), le32(3)}) {
    SCOPED_TRACE(content.size());
    write_file_text(path(), content);
    take_log_lines();
    bool loaded = false;
    auto map = open(loaded);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(map->stores_lines());
    EXPECT_TRUE(map->lines().empty());
    EXPECT_EQ(count_lines_containing(take_log_line_texts(), "Loaded vector map"), 0);
  }
}

TEST_F(VectorMapTest, AFileOfAnotherVersionFailsIsLoggedOnceAndIsNeverWritten) {
  const std::string foreign = le32(2) + record_bytes(kFirstLine);
  write_file_text(path(), foreign);
  VectorMap map(path());
  // The line is still kept in memory, as the check of lines() below shows.
  store_line(map, kSecondLine);  // before any load: a file not known to be ours is left alone
  take_log_lines();
  EXPECT_FALSE(map.load());
  // The second load fails as well but must add no second log line.
  EXPECT_FALSE(map.load());
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"VectorMap: " + path() +
                                                             " is of version 2, not 3; leaving it untouched and "
                                                             "keeping lines in memory only"}));
  EXPECT_FALSE(map.stores_lines());
  EXPECT_EQ(map.lines(), (std::vector<Line>{kSecondLine}));
  // This line stays open: it must neither show up in lines() nor reach the file while another one
  // is finished.
  ActiveLine* open_line = map.start_line();
  open_line->saved = kThirdLine;
  store_line(map, kFirstLine);
  EXPECT_EQ(map.lines(), (std::vector<Line>{kSecondLine, kFirstLine}));
  EXPECT_EQ(bytes(), foreign);
}

TEST_F(VectorMapTest, AFileThatCannotBeOpenedKeepsLinesInMemory) {
  // The parent folder does not exist, so the file cannot be created either.
  const std::string missing = folder_.file("no-folder/passlines.vec");
  VectorMap map(missing);
  take_log_lines();
  EXPECT_FALSE(map.load());
  EXPECT_FALSE(map.stores_lines());
  store_line(map, kFirstLine);
  EXPECT_EQ(map.lines(), (std::vector<Line>{kFirstLine}));
  EXPECT_EQ(take_log_line_texts(),
            (std::vector<std::string>{"VectorMap: Cannot open " + missing + "; keeping lines in memory only"}));
}

TEST_F(VectorMapTest, EmptyLinesAreStoredAndOpenLinesAreStoredWhenTheMapGoes) {
  bool loaded = false;
  {
    auto map = open(loaded);
    store_line(*map, {});
    // An empty line still gets a record, a count word of 0 with no points after it.
    EXPECT_EQ(bytes(), le32(3) + le32(0));
    // Neither line is finished here, so both reach the file only when the map is destroyed at the
    // end of the block, in the order they were started.
    map->start_line()->saved = kFirstLine;
    map->start_line()->saved = kSecondLine;
    // The call must leave both open lines in place.
    map->finish_line(nullptr);  // not one of its lines
    EXPECT_EQ(map->active().size(), 2u);
  }
  EXPECT_EQ(bytes(), le32(3) + le32(0) + record_bytes(kFirstLine) + record_bytes(kSecondLine));
}

TEST_F(VectorMapTest, AppendedLinesFollowTheLoadedOnesInMemoryAndInTheFile) {
  bool loaded = false;
  {
    auto map = open(loaded);
    store_line(*map, kFirstLine);
  }
  auto map = open(loaded);
  ASSERT_TRUE(loaded);
  // Whole lines are handed over at once, without opening each through start_line, and are written
  // in the order given.
  map->append_lines({kSecondLine, kThirdLine});
  EXPECT_EQ(map->lines(), (std::vector<Line>{kFirstLine, kSecondLine, kThirdLine}));
  EXPECT_EQ(bytes(),
            le32(kVectorMapVersion) + record_bytes(kFirstLine) + record_bytes(kSecondLine) + record_bytes(kThirdLine));
}

}  // namespace
}  // namespace veltrin::mapping
