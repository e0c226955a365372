// The old client/farm/field text becomes the binary data file once, whole
// or not at all; a text too large is never read.
#include "config_manager/old_cff_conversion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class OldCffConversionTest : public ::testing::Test {
 protected:
  OldCffConversionTest() : working_(folder_.path()) { fs::create_directory("config"); }

  TempDir folder_;
  ScopedWorkingDir working_;
};

TEST_F(OldCffConversionTest, TextInTheFirstVersionsNamesConvertsToTheCurrentTree) {
  struct Case {
    const char* name;
    const char* text;
    const char* tree;  // the converted tree as text; null: no binary file
  };
  const Case cases[] = {
      {"one of each",
       "file_format: 1 clientConfig { client_name: \"C\" farmConfig { farm_name: \"F\"\n"
       "  fieldConfig { field_name: \"N\" field_number: \"7\" old_field_size: \"40 ac\" selected: true\n"
       "    field_uuid: \"U\" field_size: 40.5 field_tillage: \"No-Till\"\n"
       "    field_entrance_longitude: -93.5 field_entrance_latitude: 41.25 } } }\n",
       "file_format: 1\nclient {\n  name: \"C\"\n  farm {\n    name: \"F\"\n    field {\n      name: \"N\"\n"
       "      number: \"7\"\n      old_size: \"40 ac\"\n      selected: true\n      uuid: \"U\"\n      size: 40.5\n"
       "      tillage: \"No-Till\"\n      entrance_longitude: -93.5\n      entrance_latitude: 41.25\n    }\n  }\n}\n"},
      // Unset names are not written: the current default (empty) applies.
      {"no names", "clientConfig { farmConfig { fieldConfig { selected: false } } }",
       "client {\n  farm {\n    field {\n      selected: false\n    }\n  }\n}\n"},
      {"empty", "", ""},
      {"current names", "client { name: \"C\" }", nullptr},
      {"a field twice", "file_format: 1 file_format: 2", nullptr},
      {"cut short", "clientConfig { client_name: \"C\"", nullptr},
      {"bad value", "file_format: -1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("config/cff_config.dat");
    write_file_text("config/cff_config.txt", c.text);
    ThreadComm::convert_old_cff_file();
    EXPECT_EQ(read_file_text("config/cff_config.txt"), c.text);
    EXPECT_EQ(fs::exists("config/cff_config.dat"), c.tree != nullptr);
    // No temporary file is left.
    EXPECT_EQ(std::distance(fs::directory_iterator("config"), fs::directory_iterator()), c.tree != nullptr ? 2 : 1);
    if (c.tree == nullptr) continue;
    veltrin::protobuf::ClientFarmFieldConfig tree;
    ASSERT_TRUE(tree.ParseFromString(read_file_text("config/cff_config.dat")));
    EXPECT_EQ(tree.DebugString(), c.tree);
  }
}

TEST_F(OldCffConversionTest, AnExistingBinaryFileWinsAndNoTextMeansNothing) {
  ThreadComm::convert_old_cff_file();
  EXPECT_FALSE(fs::exists("config/cff_config.dat"));
  write_file_text("config/cff_config.dat", "kept");
  write_file_text("config/cff_config.txt", "file_format: 3");
  ThreadComm::convert_old_cff_file();
  EXPECT_EQ(read_file_text("config/cff_config.dat"), "kept");
}

TEST_F(OldCffConversionTest, ATextTooLargeIsRefusedBeforeItIsRead) {
  write_file_text("config/cff_config.txt", "clientConfig { client_name: \"C\" }\n");
  ASSERT_EQ(truncate("config/cff_config.txt", int64_t{2} << 40), 0);  // sparse: no disk used
  ThreadComm::convert_old_cff_file();
  EXPECT_FALSE(fs::exists("config/cff_config.dat"));
  EXPECT_EQ(std::distance(fs::directory_iterator("config"), fs::directory_iterator()), 1);
}

TEST_F(OldCffConversionTest, ConcurrentReadersConvertOnce) {
  write_file_text("config/cff_config.txt", "clientConfig { client_name: \"C\" }");
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i) readers.emplace_back([] { ThreadComm::convert_old_cff_file(); });
  for (std::thread& reader : readers) reader.join();
  veltrin::protobuf::ClientFarmFieldConfig tree;
  ASSERT_TRUE(tree.ParseFromString(read_file_text("config/cff_config.dat")));
  EXPECT_EQ(tree.client(0).name(), "C");
  EXPECT_EQ(std::distance(fs::directory_iterator("config"), fs::directory_iterator()), 2);
}

}  // namespace
