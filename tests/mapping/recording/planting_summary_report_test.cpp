// The planting summary report: a field line and a line per hybrid, the
// line of a field without planting data, ratios of fields without acres,
// the rows taken from the field store and the report's copy on the drive.
#include "mapping/recording/planting_summary_report.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "config/cff/cff_test_support.h"
#include "config/cff/store/client_farm_field_store.h"
#include "mapping/recording/planting_summary_fields.h"
#include "support/small_folder.h"
#include "support/temp_dir.h"

namespace {

// Sixteen columns. A field's own line fills the first eleven, a hybrid's line repeats those and
// adds the last five, and the line of a field without planting data stops after six.
constexpr char kReportHeader[] =
    "Field Name,Field Number,Farm Name,Client Name,Field Planting Started,Field Planting Ended,Field Acres,Field "
    "Seeds,Field Seeds/Acres,Field Liquid Gallons,Field Liquid Gallons/Acres,Hybrid Name,Hybrid Lot,Hybrid Acres,"
    "Hybrid Seeds,Hybrid Seeds/Acres\n";

// The liquid is fixed at 5 gallons, so 10 acres give 0.50 per acre. No times are set, which leaves
// both time cells empty.
std::shared_ptr<veltrin::protobuf::SummaryData> report_summary(double acres, double seeds) {
  auto summary = std::make_shared<veltrin::protobuf::SummaryData>();
  auto* field = summary->mutable_field();
  field->set_acres(acres);
  field->set_seeds(seeds);
  field->set_lintrel_liquid_dispensed(5.0f);
  return summary;
}

std::vector<std::string> report_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the newline and adds no empty line after the last one, so the count is that of
  // the report's lines, header included.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

class PlantingSummaryReportTest : public ::testing::Test {
 protected:
  // The report goes to data/ below the working folder, so the folder has to exist before a report
  // is created.
  PlantingSummaryReportTest() : working_(dir_.path()) { g_mkdir_with_parents("data", 0777); }
  TempDir dir_;
  ScopedWorkingDir working_;
};

TEST_F(PlantingSummaryReportTest, FieldsGetALineAndOneMorePerHybrid) {
  auto planted = report_summary(10.0, 320000.0);
  auto* hybrid = planted->mutable_field()->add_seed_hybrid();
  hybrid->set_seed_name("P1197");
  hybrid->set_lot_number("L7");
  hybrid->set_acres(4.0);
  hybrid->set_seeds(128000.0);
  // Only a name is set: its line gets an empty lot and zeros, and the seeds per acre come out as
  // 0.00 although the acres are 0.
  auto* second = planted->mutable_field()->add_seed_hybrid();
  second->set_seed_name("DKC62");
  std::vector<SummaryReportField> fields{{"North", "7", "Farm", "Client", planted},
                                         {"Empty", "8", "Farm", "Client", nullptr},
                                         {"Zero", "9", "Farm", "Client", report_summary(0.0, 100.0)}};
  std::string error;
  ASSERT_TRUE(createSummaryReport(2017, fields, &error)) << error;
  const std::string text = read_file_text("data/Planting_Summary_2017.csv");
  ASSERT_EQ(text.rfind(kReportHeader, 0), 0U);
  const std::vector<std::string> lines = report_lines(text);
  // The header, North with its two hybrids, Empty and Zero make six lines.
  ASSERT_EQ(lines.size(), 6U);
  EXPECT_EQ(lines[1], "North,7,Farm,Client,,,10.00,320000.00,32000.00,5.00,0.50");
  // The hybrid's ratio uses its own figures, 128000 / 4 = 32000, while the cells before it repeat
  // the field's, 320000 / 10.
  EXPECT_EQ(lines[2], "North,7,Farm,Client,,,10.00,320000.00,32000.00,5.00,0.50,P1197,L7,4.00,128000.00,32000.00");
  EXPECT_EQ(lines[3], "North,7,Farm,Client,,,10.00,320000.00,32000.00,5.00,0.50,DKC62,,0.00,0.00,0.00");
  EXPECT_EQ(lines[4], "Empty(no planting stats available),8,Farm,Client,,");
  // Without acres both ratios are written as 0.00 and not divided.
  EXPECT_EQ(lines[5], "Zero,9,Farm,Client,,,0.00,100.00,0.00,5.00,0.00");
}

TEST_F(PlantingSummaryReportTest, PlantingTimesAreLocalDatesOfTwentyFourCharacters) {
  auto planted = report_summary(1.0, 1.0);
  planted->mutable_field()->set_start_time(1500000000);
  SummaryReportField field{"F", "1", "Farm", "Client", planted};
  std::string error;
  ASSERT_TRUE(createSummaryReport(2017, {field}, &error));
  const std::vector<std::string> lines = report_lines(read_file_text("data/Planting_Summary_2017.csv"));
  ASSERT_EQ(lines.size(), 2U);
  // Cuts off the four name cells, so the start time begins at position 0 and its comma must be at
  // 24. Only the length is checked, because the text depends on the local time zone.
  const std::string cells = lines[1].substr(std::string("F,1,Farm,Client,").size());
  EXPECT_EQ(cells.find(','), 24U);
  EXPECT_EQ(cells.substr(24, 2), ",,");  // no end time
}

TEST_F(PlantingSummaryReportTest, TheReportIsCopiedToTheDrivesReportsFolder) {
  g_mkdir_with_parents("usb", 0777);
  std::string error;
  ASSERT_TRUE(createSummaryReport(2017, {}, &error));
  ASSERT_TRUE(copySummaryReportToUsb(42, 2017, &error)) << error;
  // The number is padded to five digits, 42 becoming 00042. With no fields, the report and its
  // copy are just the header line.
  EXPECT_EQ(read_file_text("usb/Reports_00042/2017/Planting_Summary_2017.csv"), kReportHeader);

  TempDir outside;
  // Puts a symbolic link where the folder for number 7 would be. The copy must fail and leave the
  // folder behind the link empty.
  ASSERT_EQ(symlink(outside.path().c_str(), "usb/Reports_00007"), 0);
  EXPECT_FALSE(copySummaryReportToUsb(7, 2017, &error));
  EXPECT_TRUE(folder_tree(outside.path()).empty());
}

TEST_F(PlantingSummaryReportTest, AFullDriveKeepsTheReportAndNamesTheFailure) {
  g_mkdir_with_parents("usb", 0777);
  // Each line has 63 bytes with its newline, so 400 of them make about 25,200, well over the 8,192
  // the small folder holds.
  std::vector<SummaryReportField> fields(400, SummaryReportField{"A long field name", "1", "Farm", "Client", nullptr});
  std::string error;
  ASSERT_TRUE(createSummaryReport(2017, fields, &error));
  const SmallFolderResult result = run_over_small_folder("usb", 8 * 1024, [] {
    std::string copy_error;
    if (copySummaryReportToUsb(42, 2017, &copy_error)) return 1;
    if (copy_error != "Error: USB drive is full.") return 2;
    // After the failure neither the temporary file nor one under the final name may remain, so a
    // cut report cannot pass for a whole one.
    if (g_file_test("usb/Reports_00042/2017/Planting_Summary_2017.csv.tmp", G_FILE_TEST_EXISTS)) return 3;
    if (g_file_test("usb/Reports_00042/2017/Planting_Summary_2017.csv", G_FILE_TEST_EXISTS)) return 4;
    return 0;
  });
  if (result.run == SmallFolderRun::kUnavailable) GTEST_SKIP() << "no small file system here";
  EXPECT_EQ(result.run, SmallFolderRun::kPassed) << "check " << result.code;
  // The failed copy must not cost the original, which is still there to be copied again.
  EXPECT_TRUE(g_file_test("data/Planting_Summary_2017.csv", G_FILE_TEST_EXISTS));
}

TEST_F(PlantingSummaryReportTest, StoredFieldsBringTheirNumbers) {
  {
    // The store is changed under its lock, in a block of its own so that the lock is free again
    // before planting_summary_fields runs.
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
    // One field with a number, one without and one marked deleted.
    cff_test::put(cff_store(), "Client", "Farm", "North", "0A1B", "123456789");
    cff_test::put(cff_store(), "Client", "Farm", "East", "0A1C");
    cff_test::put(cff_store(), "Client", "Farm", "Gone", "0A1D", "55")->set_deleted(true);
  }
  std::string error;
  ASSERT_TRUE(createSummaryReport(2017, planting_summary_fields(2017), &error)) << error;
  {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    // The store outlives the test, so it is initialised again to keep these fields from the tests
    // that follow.
    FieldConfig::init_store(cff_store());
  }
  const std::vector<std::string> lines = report_lines(read_file_text("data/Planting_Summary_2017.csv"));
  // The header and two fields: the deleted one gets no line. East comes before North although it
  // was stored after it, and its missing number leaves an empty cell.
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[1], "East(no planting stats available),,Farm,Client,,");
  EXPECT_EQ(lines[2], "North(no planting stats available),123456789,Farm,Client,,");
}
