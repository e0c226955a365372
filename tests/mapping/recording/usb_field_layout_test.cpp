// The drive layout of copied field data: group folder names, which names
// may name a folder, the dBASE file a shapefile gets, and crop years of
// data file names.
#include "mapping/recording/usb_field_layout.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

TEST(UsbFieldLayoutTest, GroupNamesKeepLettersAndDigitsOfClientAndFarm) {
  struct Case {
    const char* client;
    const char* farm;
    const char* group;
  };
  for (const Case& c : {Case{"Smith Farms, Inc.", "North 40", "Smith_Farms__Inc_North_40"}, Case{"", "", "Orvane"},
                        Case{"!!", "...", "Orvane"}, Case{"Acme", "--", "Acme"}, Case{"", "North 40", "North_40"},
                        Case{"../..", "/etc", "etc"},
                        Case{"A123456789012345678901234567890123456789", "", "A123456789012345678901234567890"}}) {
    EXPECT_EQ(usb_field_group(c.client, c.farm), c.group) << c.client << " / " << c.farm;
  }
}

TEST(UsbFieldLayoutTest, TheFieldFolderIsUnderTheGroupSerialAndYearAndNeverLeavesIt) {
  FieldTransferItem item;
  item.folder = "5d0f3c1e-uuid";
  item.clientName = "Smith Farms, Inc.";
  item.farmName = "North 40";
  EXPECT_EQ(usbFieldFolder(item, 42, 2017), "./usb/Smith_Farms__Inc_North_40_00042/2017/5d0f3c1e-uuid");
  item.uniqueName = "North40_Field";
  EXPECT_EQ(usbFieldFolder(item, 42, 2017), "./usb/Smith_Farms__Inc_North_40_00042/2017/North40_Field");
  item.clientName.clear();
  item.farmName.clear();
  EXPECT_EQ(usbFieldFolder(item, 42, 2017), "./usb/Orvane_00042/2017/North40_Field");
  for (const char* unsafe : {"../../etc", "..", "a/b", "a\\b", ".hidden", "tab\there"}) {
    item.uniqueName = unsafe;
    EXPECT_EQ(usbFieldFolder(item, 42, 2017), "") << unsafe;
    FieldTransferItem folder_item;
    folder_item.folder = unsafe;
    EXPECT_EQ(usbFieldFolder(folder_item, 42, 2017), "") << unsafe;
  }
}

TEST(UsbFieldLayoutTest, TheFarmDataFileDescribesTheGroup) {
  TempDir dir;
  ScopedWorkingDir working(dir.path());
  g_mkdir_with_parents("usb", 0777);
  FieldTransferItem item;
  item.folder = "f1";
  item.clientName = "Smith Farms, Inc.";
  item.farmName = "North 40";
  std::string folder;
  std::string error;
  ASSERT_TRUE(makeUsbFieldFolder(item, 42, 2017, &folder, &error)) << error;
  EXPECT_TRUE(g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR));
  const std::string text = read_file_text("usb/Smith_Farms__Inc_North_40_00042/Orvane_FarmData.txt");
  EXPECT_EQ(text.rfind("[Farm Data]\nclient_name=Smith Farms, Inc.\nfarm_name=North 40\nlast_update=", 0), 0U);
  EXPECT_EQ(text.back(), '\n');
  item.uniqueName = "../../etc";
  EXPECT_FALSE(makeUsbFieldFolder(item, 42, 2017, &folder, &error));
  EXPECT_EQ(error, "Error building directory structure.");
}

TEST(UsbFieldLayoutTest, AShapefileWithoutADbaseFileInAnyCaseGetsThe79ByteOne) {
  TempDir dir;
  ScopedWorkingDir working(dir.path());
  const std::string dbf = minimal_shapefile_dbf();
  ASSERT_EQ(dbf.size(), 79U);
  EXPECT_EQ(dbf.substr(0, 12), std::string("\x03\x0b\x08\x17\x01\x00\x00\x00\x41\x00\x0d\x00", 12));
  EXPECT_EQ(dbf.substr(32, 11), std::string("Boundary\0\0\0", 11));
  EXPECT_EQ(dbf.substr(43, 1), "N");
  EXPECT_EQ(dbf.substr(48, 2), std::string("\x0c\x02", 2));
  EXPECT_EQ(dbf.substr(64, 15), std::string("\x0d 1.00\0\0\0\0\0\0\0\0\x1a", 15));

  write_file_text("a.shp", "s");
  std::string created;
  EXPECT_TRUE(ensureShapefileDbf("a.shp", &created));
  EXPECT_EQ(created, "a.DBF");
  EXPECT_EQ(read_file_text("a.DBF"), dbf);
  EXPECT_FALSE(ensureShapefileDbf("a.shp"));  // there now
  write_file_text("b.SHP", "s");
  write_file_text("b.dbf", "own");  // a lower-case one counts
  EXPECT_FALSE(ensureShapefileDbf("b.SHP"));
  EXPECT_FALSE(g_file_test("b.DBF", G_FILE_TEST_EXISTS) && read_file_text("b.DBF") == dbf);
  EXPECT_FALSE(ensureShapefileDbf("c.shx"));
  EXPECT_FALSE(ensureShapefileDbf(".shp"));
}

TEST(UsbFieldLayoutTest, CropYearsComeFromTheNameAndTheSeasonStart) {
  struct Case {
    const char* name;
    uint32_t season_start;
    int32_t year;
  };
  for (const Case& c : {Case{"field_map_2017_02_10_001.dat", 3, 2016}, Case{"field_map_2017_02_10_001.dat", 1, 2017},
                        Case{"field_map_2017_01_15_001.dat", 3, 2016}, Case{"snapshot_2018_06_01_002.dat", 3, 2018},
                        Case{"rowfail_2019_02_01_001.dat", 3, 2018}, Case{"field_summary_2015.dat", 3, 2015},
                        Case{"field_summary_0000.dat", 3, 2000}, Case{"field_summary_x.dat", 3, 2000},
                        Case{"field_summary.dat", 3, 2000}, Case{"sidedress_summary_2014.dat", 3, 2014},
                        Case{"upload_status_2013", 3, 2013}, Case{"notes.txt", 3, 2000},
                        Case{"field_map_2017.dat", 3, 2000}, Case{"Nimbrel_2017_log.csv", 3, 2000}}) {
    EXPECT_EQ(cropYearOfFile(c.name, 2000, c.season_start), c.year) << c.name;
  }
}
