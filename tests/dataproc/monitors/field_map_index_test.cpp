// The field-map index: built from the season's files in the field folders,
// cached in its file and trusted only when that file is whole, and the
// replay of the record nearest the tractor within 100 ft.
#include "dataproc/monitors/field_records/field_map_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "dataproc/system_info/system_info_data.h"
#include "support/debug_log_lines.h"
#include "fieldmap/field_map_file_names.h"
#include "fieldmap/legacy_record_writer.h"
#include "fieldmap/planting_log_data.h"
#include "options/options.h"
#include "packets/gui_config_packets.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"
#include "thread_comm/thread_inboxes.h"

namespace {

namespace fs = std::filesystem;

// Writes small field-map files under ./data of a temporary working directory, has
// FieldMapIndex::read build its index from them or load it from the cache, and checks the indexed
// points, the replayed records, the log lines and the GUI packets. An index must be read before it
// can replay. The log and the GUI inbox outlive a single test, so they are drained at both ends of
// each test and wherever only later output may count.
constexpr double kIndexLatitude = 41.5;
constexpr double kIndexLongitude = -93.6;
// Feet per millionth of a degree of latitude.
constexpr double kFeetPerMicrodegree = 131'481'144.0 / 360.0 / 1'000'000.0;
// The index entry and the log lines are compared with this exact text, so the leading ./ matters.
// The date in the name puts the file in the season of index_season().
constexpr char kFirstFile[] = "./data/aaaa/field_map_2026_05_04_000.dat";

struct RecordedPoint {
  double latitude;
  double longitude;
  uint32_t gps_time;
};

// A field-map file of the older row-data kind with one record per point.
std::string write_field_map(const std::string& path, const std::vector<RecordedPoint>& points) {
  fs::create_directories(fs::path(path).parent_path());
  std::FILE* out = std::fopen(path.c_str(), "wb");
  EXPECT_NE(out, nullptr);
  write_field_map_title(out, FieldMapFileKind::kRowData);
  // The farm name written here comes back through the replay target, where a test expects "Home".
  std::fputs("[Field Configuration]\nfield_farm_name=Home\n[Data]\n", out);
  for (const RecordedPoint& point : points) {
    // Zero-initialised, so the fields not set below are written as zeros.
    planting_log_data_t record{};
    record.latitude = point.latitude;
    record.longitude = point.longitude;
    record.gps_time = point.gps_time;
    record.row_count = 16;
    EXPECT_TRUE(writeRowDataRecord(out, record, 0, nullptr));
  }
  std::fclose(out);
  return path;
}

// Points due north of the origin, every 20 ft, gps_time = their number.
std::vector<RecordedPoint> pass_north(int count) {
  std::vector<RecordedPoint> points;
  for (int i = 0; i < count; ++i) {
    // 20 ft are 20 / 0.36523 = 54.76 millionths of a degree; the division by 1e6 turns them into
    // degrees. The number in gps_time lets a test tell which point was replayed.
    points.push_back({kIndexLatitude + i * 20.0 / kFeetPerMicrodegree / 1e6, kIndexLongitude,
                      static_cast<uint32_t>(i)});
  }
  return points;
}

Comm::GpsFix fix_at(double latitude, double longitude) {
  Comm::GpsFix fix;
  fix.latitude = latitude;
  fix.longitude = longitude;
  return fix;
}

int32_t index_season() { return system_info_data::season_of_month(5, 2026); }

// The GUI packets 58 posted since the last call, by their file names.
std::vector<std::string> replayed_files_posted() {
  std::vector<std::string> names;
  // Empties the whole inbox: packets of other types are dropped, and each popped packet is
  // released here.
  while (void* packet = ThreadComm::gui_in_pop()) {
    // The type is read from the leading int32 before the packet is cast, since other packet types
    // share the inbox.
    if (*static_cast<const int32_t*>(packet) == GUI_DATA_IN_REPLAY_CONFIG) {
      names.emplace_back(static_cast<const GuiReplayConfigPacket*>(packet)->header.file_name);
    }
    // Released only after the file name has been copied into a string.
    release_gui_packet(packet);
  }
  return names;
}

bool any_line_starts(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    if (line.rfind(start, 0) == 0) return true;
  }
  return false;
}

class FieldMapIndexTest : public testing::Test {
 protected:
  FieldMapIndexTest() : work_(dir_.path()), trace_(opt::d_replay, 1) {
    // The path is relative, so it must be created after work_ has been constructed.
    fs::create_directories("./data");
    // Discards packets and log lines left over from earlier tests.
    replayed_files_posted();
    take_log_lines();
  }
  ~FieldMapIndexTest() override {
    replayed_files_posted();
    take_log_lines();
  }

  // The record replayed at the position; gps_time -1 when none.
  int64_t replayed_at(FieldMapIndex& index, double latitude, double longitude) {
    const Comm::GpsFix fix = fix_at(latitude, longitude);
    planting_log_data_t record{};
    // The wider return type keeps -1 apart from every uint32_t gps_time.
    if (index.replay(&fix, &record, &target_) != 1) return -1;
    return record.gps_time;
  }

  // work_ is built from dir_.path(), so dir_ must be declared first; destruction in reverse order
  // then ends work_ before dir_.
  TempDir dir_;
  ScopedWorkingDir work_;
  ScopedOption trace_;
  ReplayConfigRecord target_;
};

TEST_F(FieldMapIndexTest, TheNearestRecordWithinAHundredFeetReplays) {
  // The points lie 0, 20, 40, 60 and 80 ft north, numbered 0 to 4.
  write_field_map(kFirstFile, pass_north(5));
  FieldMapIndex index;
  index.read(index_season());
  ASSERT_EQ(index.content().points.size(), 5u);
  struct Case {
    double north_microdegrees;
    double east_microdegrees;
    int64_t replayed;
  };
  // Point 2 lies 40 ft north of the origin; 273 millionths of a degree are
  // 99.7 ft, 277 are 101.2 ft.
  const double point2 = 40.0 / kFeetPerMicrodegree;
  // A degree of longitude is shorter than one of latitude by this factor, about 0.749. Dividing by
  // it makes 273 / 0.749 = 364.5 millionths east the same 99.7 ft as 273 north.
  const double cos_lat = std::cos(kIndexLatitude * 3.1415926536 / 180.0);
  // Both ends of the pass and its side are tried just within and just beyond 100 ft. The case of
  // point 2 plus 4 millionths is 1.5 ft from point 2 and 18.5 ft from point 3, so the nearer one
  // must win.
  const Case cases[] = {
      {point2, 0.0, 2},
      {point2 + 4.0, 0.0, 2},
      {-273.0, 0.0, 0},
      {-277.0, 0.0, -1},
      {point2, 273.0 / cos_lat, 2},
      {point2, 290.0 / cos_lat, -1},
      {80.0 / kFeetPerMicrodegree + 273.0, 0.0, 4},
      {80.0 / kFeetPerMicrodegree + 277.0, 0.0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(replayed_at(index, kIndexLatitude + c.north_microdegrees / 1e6, kIndexLongitude + c.east_microdegrees / 1e6),
              c.replayed)
        << c.north_microdegrees << " north, " << c.east_microdegrees << " east";
  }
}

TEST_F(FieldMapIndexTest, TheGuiIsToldOfEachNewFileReplayedOnce) {
  write_field_map(kFirstFile, pass_north(3));
  const std::string second = "./data/bbbb/field_map_2026_05_05_000.dat";
  std::vector<RecordedPoint> east = pass_north(3);
  // 0.01 degree of longitude is about 2,700 ft here, so a position on one pass can never reach the
  // other within 100 ft.
  for (RecordedPoint& point : east) point.longitude += 0.01;
  write_field_map(second, east);
  FieldMapIndex index;
  index.read(index_season());
  // Drops whatever was posted up to now, so that only packets caused by the replays are counted.
  replayed_files_posted();
  EXPECT_EQ(replayed_at(index, kIndexLatitude, kIndexLongitude), 0);
  EXPECT_EQ(replayed_at(index, kIndexLatitude, kIndexLongitude), 0);
  // Two replays from the same file give one packet. The call also empties the inbox, so the next
  // check sees the second file alone.
  EXPECT_EQ(replayed_files_posted(), (std::vector<std::string>{"field_map_2026_05_04_000.dat"}));
  EXPECT_EQ(target_.data.selected_field.farm().name(), "Home");
  EXPECT_EQ(target_.header.file_format, 16);
  // Both files number their points from 0, so the record cannot tell which file it came from; the
  // posted name does.
  EXPECT_EQ(replayed_at(index, kIndexLatitude, kIndexLongitude + 0.01), 0);
  EXPECT_EQ(replayed_files_posted(), (std::vector<std::string>{"field_map_2026_05_05_000.dat"}));
  const std::vector<std::string> lines = take_log_lines();
  EXPECT_TRUE(any_line_starts(lines, "Opened ./data/bbbb/field_map_2026_05_05_000.dat for replay."));
  EXPECT_TRUE(any_line_starts(lines, "Replay:\t"));
}

TEST_F(FieldMapIndexTest, OnlyTheSeasonsDataFilesInFieldFoldersAreIndexed) {
  write_field_map(kFirstFile, pass_north(2));
  // Three decoys: another season, another name prefix, and a file directly in ./data instead of a
  // field folder. Each has three points, so indexing one would raise the point count above 2.
  write_field_map("./data/aaaa/field_map_2025_05_04_000.dat", pass_north(3));
  write_field_map("./data/aaaa/other_2026_05_04_000.dat", pass_north(3));
  write_field_map("./data/field_map_2026_05_04_000.dat", pass_north(3));
  FieldMapIndex index;
  index.read(index_season());
  ASSERT_EQ(index.content().files.size(), 1u);
  EXPECT_STREQ(index.content().files[0].entry.path, kFirstFile);
  EXPECT_EQ(index.content().points.size(), 2u);
}

TEST_F(FieldMapIndexTest, TheCachedIndexSparesParsingUntilAFileChanges) {
  write_field_map(kFirstFile, pass_north(3));
  FieldMapIndex first;
  first.read(index_season());
  // Drops the lines of the first parse, which would otherwise fail the check that nothing is
  // parsed again.
  take_log_lines();

  // A new object has no points in memory, so without parsing it can get its three only from the
  // cached file.
  FieldMapIndex second;
  second.read(index_season());
  EXPECT_FALSE(any_line_starts(take_log_lines(), "Parsing ./data/"));
  EXPECT_EQ(second.content().points.size(), 3u);
  EXPECT_EQ(replayed_at(second, kIndexLatitude, kIndexLongitude), 0);

  // One more record changes the file's size, which is what makes the cached points stale.
  write_field_map(kFirstFile, pass_north(4));
  second.read(index_season());
  const std::vector<std::string> lines = take_log_lines();
  EXPECT_TRUE(any_line_starts(lines, std::string("Removing data ") + kFirstFile + " since its file size changed..."));
  EXPECT_TRUE(any_line_starts(lines, std::string("Parsing ") + kFirstFile));
  EXPECT_EQ(second.content().points.size(), 4u);
}

TEST_F(FieldMapIndexTest, ADeletedFileLosesItsPointsButKeepsItsEntry) {
  write_field_map(kFirstFile, pass_north(3));
  FieldMapIndex index;
  index.read(index_season());
  fs::remove(kFirstFile);
  // The second pass shows that the entry is kept: the removal is logged again on each read while
  // the points stay empty.
  for (int pass = 0; pass < 2; ++pass) {
    index.read(index_season());
    EXPECT_TRUE(any_line_starts(take_log_lines(), std::string("Removing data for invalid file ") + kFirstFile));
    EXPECT_EQ(index.content().files.size(), 1u);
    EXPECT_TRUE(index.content().points.empty());
  }
  EXPECT_EQ(replayed_at(index, kIndexLatitude, kIndexLongitude), -1);
}

TEST_F(FieldMapIndexTest, AFileThatDoesNotReadToItsEndHasNoPoints) {
  const std::string path = write_field_map(kFirstFile, pass_north(3));
  // Only the end of the file is cut, yet the points of the records before it are dropped too.
  fs::resize_file(path, fs::file_size(path) - 7);
  FieldMapIndex index;
  index.read(index_season());
  EXPECT_TRUE(any_line_starts(take_log_lines(), std::string("Removing data for ") + kFirstFile +
                                                    " since the parsing failed..."));
  ASSERT_EQ(index.content().files.size(), 1u);
  // The entry keeps a file size although the parsing failed; only its points are gone.
  EXPECT_NE(index.content().files[0].entry.file_size, 0);
  EXPECT_TRUE(index.content().points.empty());
}

// Damage to the cached file: it is discarded, said so, and rebuilt.
TEST_F(FieldMapIndexTest, ADamagedIndexFileIsRebuiltNeverTrusted) {
  write_field_map(kFirstFile, pass_north(3));
  const std::string cache = "./data/field_map_index.dat";
  {
    FieldMapIndex built;
    built.read(index_season());
  }
  const std::string whole = read_file_text(cache);
  // The header takes 29 bytes: a 13-byte title, then four-byte words for format (13), season (17),
  // entry count (21) and point count (25). One entry of 888 bytes follows, with its configuration
  // length at 876, and the three points of 16 bytes each end the file.
  ASSERT_GT(whole.size(), 29u + 888u + 48u);
  // Overwrites four bytes in a copy, so the length stays the same and each case carries a single
  // damaged word.
  auto with_word = [&](std::size_t at, uint32_t value) {
    std::string bytes = whole;
    bytes.replace(at, 4, reinterpret_cast<const char*>(&value), 4);
    return bytes;
  };
  // Counted from the end, so the offset does not depend on the length of the configuration. A
  // point starts with the number of its entry, followed by its place in that file.
  const std::size_t first_point = whole.size() - 48;
  struct Case {
    const char* what;
    std::string bytes;
    const char* line;
  };
  // The cache holds one entry and three points, so entry 7 and counts of 1000 cannot be met by its
  // bytes. The expected line tells which stage rejects the file: header, file information or
  // points.
  const Case cases[] = {
      {"entry count beyond the file", with_word(21, 1000), "Error reading field map data index file information"},
      {"point count beyond the file", with_word(25, 1000), "Error reading field map data index information"},
      {"point of no entry", with_word(first_point, 7), "Error reading field map data index information"},
      {"point beyond its file", with_word(first_point + 4, 0x7fffffff), "Error reading field map data index information"},
      {"configuration length beyond the file", with_word(29 + 876, 0x7fffffff),
       "Error reading field map data index file information"},
      {"cut short", whole.substr(0, whole.size() - 3), "Error reading field map data index information"},
      {"cut in its header", whole.substr(0, 20), "Error reading field map data index file header"},
      {"foreign title", "FieldMapIndeY" + whole.substr(13), "Error reading field map data index file header"},
      {"another format", with_word(13, 8), "Discarding field map index (format 8, "},
      {"another season", with_word(17, static_cast<uint32_t>(index_season() - 1)), "Discarding field map index (format 9, "},
  };
  for (const Case& c : cases) {
    // Only the cache is damaged; the field-map file stays whole, so a rebuild can restore all
    // three points.
    write_file_text(cache, c.bytes);
    take_log_lines();
    FieldMapIndex index;
    index.read(index_season());
    const std::vector<std::string> lines = take_log_lines();
    EXPECT_TRUE(any_line_starts(lines, c.line)) << c.what;
    EXPECT_TRUE(any_line_starts(lines, std::string("Parsing ") + kFirstFile)) << c.what;
    EXPECT_EQ(index.content().points.size(), 3u) << c.what;
    // The rebuilt cache must match byte for byte, so the index file may not contain anything that
    // varies between two builds of the same data.
    EXPECT_EQ(read_file_text(cache), whole) << c.what;
  }
}

}  // namespace
