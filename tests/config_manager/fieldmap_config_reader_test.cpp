// Reading the client, farm and field back from a data file's configuration
// block: sections, comments, long lines, the line cap and a missing file.
#include "config_manager/fieldmap_config_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "config_manager/config_data.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

struct FieldmapReadResult {
  int result;
  std::string message;
  ThreadComm::ConfigData data;
};

FieldmapReadResult fieldmap_read_text(const TempDir& dir, const std::string& text) {
  const std::string path = dir.file("field_map.dat");
  write_file_text(path, text);
  FieldmapReadResult read;
  read.result = ThreadComm::read_fieldmap_config(&read.data, path, &read.message);
  return read;
}

}  // namespace

TEST(FieldmapConfigReaderTest, OnlyTheConfigurationSectionFillsTheField) {
  TempDir dir;
  struct Case {
    const char* text;
    const char* client;
    const char* field;
  };
  const Case cases[] = {
      {"[Field Map]\nfile_format=16\n[Configuration]\nfield_client_name=North\nfield_name=Back 40\r\n[Data]\n", "North",
       "Back 40"},
      {"[Down Force Configuration]\nfield_client_name=North\n", "", ""},
      {"[Configuration]\n# field_name=Commented\nfield_name=Kept\x01tail\n", "", "Kept"},
      {"[Configuration]\nfield_name\n=\n---\nfield_client_name=A=B\n", "A=B", ""},
      {"[Configuration]\nfield_name=One\n[Row Unit Modules]\nfield_name=Two\n", "", "One"},
      {"[Old Configuration] block\nfield_name=Contained\n", "", ""},
      {"x[Configuration]\nfield_name=Other\n", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const FieldmapReadResult read = fieldmap_read_text(dir, c.text);
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.message, "Successfully loaded the configuration file.");
    EXPECT_EQ(read.data.selected_field.client().name(), c.client);
    EXPECT_EQ(read.data.selected_field.field().name(), c.field);
  }
}

TEST(FieldmapConfigReaderTest, ASectionLineHoldingTheNameCounts) {
  TempDir dir;
  const FieldmapReadResult read = fieldmap_read_text(dir, "[Configuration] of the planter\nfield_name=North\n");
  EXPECT_EQ(read.data.selected_field.field().name(), "North");
}

TEST(FieldmapConfigReaderTest, LongLinesGoOnAsNextLines) {
  TempDir dir;
  // 4095 bytes end the first piece; the rest is read as a line of its own.
  const std::string filler(4095 - std::string("field_tillage=").size(), 'x');
  const std::string text =
      "[Configuration]\nfield_tillage=" + filler + "field_name=Split\n" + std::string(5000, 'y') + "\nfield_number=7\n";
  const FieldmapReadResult read = fieldmap_read_text(dir, text);
  EXPECT_EQ(read.data.selected_field.field().name(), "Split");
  EXPECT_EQ(read.data.selected_field.field().number(), "7");
}

TEST(FieldmapConfigReaderTest, ReadingStopsAfter8192Lines) {
  TempDir dir;
  struct Case {
    int filler_lines;
    const char* field;
  };
  // The section line, the filler, then the key: the key is line filler + 2.
  const Case cases[] = {{8190, "Last"}, {8191, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filler_lines);
    std::string text = "[Configuration]\n";
    for (int i = 0; i < c.filler_lines; ++i) text += "#\n";
    text += "field_name=Last\n";
    EXPECT_EQ(fieldmap_read_text(dir, text).data.selected_field.field().name(), c.field);
  }
}

TEST(FieldmapConfigReaderTest, BinaryBytesNeitherStopNorLeak) {
  TempDir dir;
  const char bytes[] = "[Configuration]\n\0\0field_name=Hidden\nfield_number=9\0x\n";
  const FieldmapReadResult read = fieldmap_read_text(dir, std::string(bytes, sizeof(bytes) - 1));
  EXPECT_EQ(read.result, 1);
  EXPECT_EQ(read.data.selected_field.field().name(), "");
  EXPECT_EQ(read.data.selected_field.field().number(), "9");
}

TEST(FieldmapConfigReaderTest, AMissingFileIsReported) {
  TempDir dir;
  take_log_lines();
  ThreadComm::ConfigData data;
  std::string message;
  const std::string path = dir.file("absent.dat");
  EXPECT_EQ(ThreadComm::read_fieldmap_config(&data, path, &message), 0);
  EXPECT_EQ(message, "Error opening fieldmap file.");
  EXPECT_EQ(count_lines_containing(take_log_lines(), "Error opening fieldmap file (" + path + ")"), 1);
  EXPECT_EQ(ThreadComm::read_fieldmap_config(&data, path, nullptr), 0);
}
