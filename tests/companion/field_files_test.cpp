// A field's files for the companion, in a working folder of the test's
// own: the prescription's files beside it, the season window's bounds, the
// names left out, and names and uuids that would leave their folders.
#include "companion/field_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <string>
#include <vector>

#include "accessorysync.pb.h"
#include "ClientFarmFieldConfig.pb.h"
#include "support/temp_dir.h"

namespace {

namespace as = veltrin::accessorysync::protobuf;
using veltrin::companion::add_prescription_files;
using veltrin::companion::add_season_files;
using veltrin::companion::field_paths;

// The tests lay out small files with chosen modification times in a temporary working folder and
// check what the companion would be offered. field_paths turns a field's uuid and prefixed
// prescription name into a folder and a path, and the two listing functions take such paths and
// fill an answer message. The paths are relative, so the fixture has to switch the working folder
// before a file is made. Listings are compared as exact sequences, so their order counts too.
constexpr char kUuid[] = "5F2C8D1E-0A4B-4C6D-9E8F-001122334455";
constexpr char kFolder[] = "./data/5F2C8D1E-0A4B-4C6D-9E8F-001122334455";
// Microseconds in a second: the answer's dates and the window bounds are in microseconds, while
// utime takes whole seconds.
constexpr int64_t kSecond = 1'000'000;

// A file of the given size modified at the given second.
void put(const std::string& path, int64_t modified_s, std::size_t size = 4) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  write_file_text(path, std::string(size, 'x'));
  const utimbuf times{static_cast<time_t>(modified_s), static_cast<time_t>(modified_s)};
  // A failed ASSERT leaves this helper but not the calling test, which goes on with the failure
  // recorded.
  ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
}

// "path@seconds" of each file listed.
std::vector<std::string> listed(const as::ASFieldFile& answer) {
  std::vector<std::string> out;
  for (const as::ASFile& file : answer.file()) {
    out.push_back(file.source_path() + "@" + std::to_string(file.source_modified_date_usec() / kSecond));
    // The division above would hide a fraction of a second, so it is checked separately.
    EXPECT_EQ(file.source_modified_date_usec() % kSecond, 0);
  }
  return out;
}

veltrin::protobuf::FieldConfig field(const std::string& uuid, const std::string& prescription) {
  veltrin::protobuf::FieldConfig f;
  f.set_uuid(uuid);
  f.set_prescription_name(prescription);
  return f;
}

class FieldFilesTest : public ::testing::Test {
 protected:
  // Must stay declared before in_dir_, which is built from its path and destroyed before it.
  TempDir dir_;
  ScopedWorkingDir in_dir_{dir_.path()};
};

TEST_F(FieldFilesTest, APrescriptionResolvesUnderItsFolderAndListsItsSiblingFiles) {
  // The first four names are "north" followed by a dot and belong together. northern.shp shares
  // the letters but not the dot, and must stay out.
  for (const char* name : {"north.shp", "north.shx", "north.dbf", "north.shp.xml", "south.shp", "northern.shp"}) {
    put(std::string("./mapping/rx/") + name, 100);
  }
  // A folder whose name fits the pattern is still not a file, so it is not listed.
  std::filesystem::create_directories("./mapping/rx/north.sub");
  const veltrin::companion::FieldPaths paths = field_paths(field(kUuid, "M/rx/north.shp"));
  EXPECT_EQ(paths.folder, kFolder);
  // field_paths creates the field's folder as a side effect, even for a prescription that lies
  // elsewhere.
  EXPECT_TRUE(std::filesystem::is_directory(kFolder));
  ASSERT_EQ(paths.prescription, "./mapping/rx/north.shp");
  as::ASFieldFile answer;
  add_prescription_files(paths.prescription, &answer);
  EXPECT_EQ(listed(answer), (std::vector<std::string>{"./mapping/rx/north.dbf@100", "./mapping/rx/north.shp@100",
                                                      "./mapping/rx/north.shp.xml@100", "./mapping/rx/north.shx@100"}));
}

TEST_F(FieldFilesTest, EachPrefixLeadsToItsFolderAndNoNameLeavesIt) {
  struct Case {
    std::string uuid;
    std::string name;
    std::string prescription;
  };
  const std::string folder = kFolder;
  // S/ leads to fendrix_maps in the field's folder, F/ to that folder and M/ to ./mapping. A rest
  // with "..", a leading slash or backslashes gives an empty path. A bad uuid gives no folder, so
  // F/ has nowhere to lead, while M/ still resolves because it does not depend on the uuid.
  const Case cases[] = {
      {kUuid, "S/rx.shp", folder + "/fendrix_maps/rx.shp"},
      {kUuid, "F/rx.shp", folder + "/rx.shp"},
      {kUuid, "", ""},
      {kUuid, "M/../config/config.txt", ""},
      {kUuid, "S/../../../etc/passwd", ""},
      {kUuid, "M//etc/passwd", ""},
      {kUuid, "M/rx\\..\\..\\x", ""},
      {"../../etc", "F/rx.shp", ""},
      {"../../etc", "M/rx.shp", "./mapping/rx.shp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uuid + " " + c.name);
    const veltrin::companion::FieldPaths paths = field_paths(field(c.uuid, c.name));
    EXPECT_EQ(paths.prescription, c.prescription);
    // The two results are independent: a refused prescription name leaves the folder of a good
    // uuid in place.
    EXPECT_EQ(paths.folder, c.uuid == kUuid ? folder : "");
  }
  // Only the field's own folder was made.
  std::vector<std::string> made;
  for (const auto& entry : std::filesystem::directory_iterator("./data")) made.push_back(entry.path().string());
  EXPECT_EQ(made, std::vector<std::string>{folder});
}

TEST_F(FieldFilesTest, TheSeasonWindowTakesFilesAfterItsStartUpToItsEnd) {
  const std::string folder = kFolder;
  // The window is open at its start and closed at its end: for 100 to 200, the seconds 101 and 200
  // are in, 100 and 201 are out.
  put(folder + "/at_start.dat", 100);
  put(folder + "/after_start.dat", 101);
  put(folder + "/at_end.dat", 200);
  put(folder + "/after_end.dat", 201);
  // Its time fits the window, so the size of 0 is what keeps it out.
  put(folder + "/empty.dat", 150, 0);
  // This file and the next three lie well inside the window and are not empty; their names alone
  // exclude them.
  put(folder + "/planted.tm", 150);
  put(folder + "/passlines.vec", 150);
  put(folder + "/swath-export.xml", 150);
  put(folder + "/swath-export-lnl.xml", 150);
  // The prescription passed to the call is left out, but rx.dbf beside it is listed like an
  // ordinary file.
  put(folder + "/rx.shp", 150);
  put(folder + "/rx.dbf", 150);
  std::filesystem::create_directories(folder + "/fendrix_maps");
  as::ASFieldFile answer;
  add_season_files(folder, folder + "/rx.shp", 100 * kSecond, 200 * kSecond, &answer);
  EXPECT_EQ(listed(answer), (std::vector<std::string>{folder + "/after_start.dat@101", folder + "/at_end.dat@200",
                                                      folder + "/rx.dbf@150"}));
  as::ASFieldFile none;
  // An empty folder name and a missing folder both add nothing, even with a window that starts at
  // 0.
  add_season_files("", "", 0, 1'000 * kSecond, &none);
  add_season_files("./data/missing", "", 0, 1'000 * kSecond, &none);
  EXPECT_EQ(none.file_size(), 0);
}

}  // namespace
