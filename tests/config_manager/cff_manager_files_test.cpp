// The store behind the configuration files' interface: a save and a load
// of the text sections and the binary file through it.
#include "config_manager/cff_manager_files.h"

#include <gtest/gtest.h>

#include <sstream>

#include "config/cff/cff_lookup.h"
#include "config/cff/cff_test_support.h"
#include "config/cff/client_farm_field_store.h"

namespace {

using namespace cff_test;

class CffManagerFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    set_cff_links(&links);
    install_cff_manager_files();
  }
  void TearDown() override {
    ThreadComm::set_client_farm_field_files(nullptr);
    set_cff_links(nullptr);
    reset();
  }
  static void reset() {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }
  RecordingLinks links;
};

TEST_F(CffManagerFilesTest, TextSaveAndLoadRoundTrip) {
  ThreadComm::ClientFarmFieldFiles* files = ThreadComm::client_farm_field_files();
  ASSERT_NE(files, nullptr);
  pb::ClientFarmFieldConfig tree;
  tree.add_client()->set_name("Acme");
  auto* field = tree.mutable_client(0)->add_farm()->add_field();
  tree.mutable_client(0)->mutable_farm(0)->set_name("Home");
  field->set_name("North 40");
  field->set_uuid("ABCD");
  field->set_last_modified_time(5);
  files->begin_load();
  files->load_binary(tree);
  files->finish_load(ThreadComm::FileVersion{6, 0, 0});

  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  files->write_text_sections(out);
  std::fclose(out);
  const std::string text(buffer, size);
  std::free(buffer);
  EXPECT_LT(text.find("[Field Configurations]"), text.find("[Farm Configurations]"));
  EXPECT_LT(text.find("[Farm Configurations]"), text.find("[Client Configurations]"));

  reset();
  files->begin_load();
  std::istringstream in(text);
  ThreadComm::CffTextSection section = ThreadComm::CffTextSection::kFields;
  for (std::string line; std::getline(in, line);) {
    if (line == "[Field Configurations]") {
      section = ThreadComm::CffTextSection::kFields;
    } else if (line == "[Farm Configurations]") {
      section = ThreadComm::CffTextSection::kFarms;
    } else if (line == "[Client Configurations]") {
      section = ThreadComm::CffTextSection::kClients;
    } else {
      files->read_text_line(section, line);
    }
  }
  files->finish_load(ThreadComm::FileVersion{});
  pb::ClientFarmFieldSingleConfig selected;
  files->selected_field(&selected);
  EXPECT_EQ(selected.client().name(), "Acme");
  EXPECT_EQ(selected.field().uuid(), "ABCD");
  EXPECT_TRUE(selected.field().selected());
  EXPECT_FALSE(links.planter.empty());
}

}  // namespace
