// The store behind the configuration files' interface: a save and a load
// of the text sections and the binary file through it.
#include "config_manager/cff_manager_files.h"

#include <gtest/gtest.h>

#include <sstream>

#include "config/cff/store/cff_lookup.h"
#include "config/cff/cff_test_support.h"
#include "config/cff/store/client_farm_field_store.h"
#include "support/numbered.h"

namespace {

using namespace cff_test;

// Each test works on the one process-wide store behind cff_store(), so the fixture empties it
// before and after the test. Otherwise names and counts from one test would take up room in the
// next.
class CffManagerFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    set_cff_links(&links);
    install_cff_manager_files();
  }
  void TearDown() override {
    // The interface is unhooked first, then the links: the store was given a pointer to a member
    // of this fixture, which must not stay installed once the fixture is destroyed.
    ThreadComm::set_client_farm_field_files(nullptr);
    set_cff_links(nullptr);
    reset();
  }
  // The store's lock is held for the whole initialisation, so nobody who takes the lock can see a
  // half-emptied store.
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
  // A load is a bracket: begin_load, then any number of binary trees or text lines, then
  // finish_load, which closes it with the version of the files read.
  files->begin_load();
  files->load_binary(tree);
  files->finish_load(ThreadComm::FileVersion{6, 0, 0});

  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  files->write_text_sections(out);
  // open_memstream settles the buffer and its size only on a flush or close, so the stream is
  // closed before the text is copied. The buffer is malloc memory that the caller must free.
  std::fclose(out);
  const std::string text(buffer, size);
  std::free(buffer);
  EXPECT_LT(text.find("[Field Configurations]"), text.find("[Farm Configurations]"));
  EXPECT_LT(text.find("[Farm Configurations]"), text.find("[Client Configurations]"));

  // With the store emptied, the names found below can only have come from the text.
  reset();
  files->begin_load();
  std::istringstream in(text);
  // Section headings are consumed here and only choose where the following lines go. All other
  // lines, column headings included, reach read_text_line unchanged.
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
  // A current version: no demo field takes the selection.
  files->finish_load(ThreadComm::FileVersion{6, 0, 0});
  pb::ClientFarmFieldSingleConfig selected;
  files->selected_field(&selected);
  EXPECT_EQ(selected.client().name(), "Acme");
  EXPECT_EQ(selected.field().uuid(), "ABCD");
  // The tree above never marked its field as selected, so the flag comes from the store's own
  // choice.
  EXPECT_TRUE(selected.field().selected());
  // reset() does not clear the recorded links, so this covers what both loads sent.
  EXPECT_FALSE(links.planter.empty());
}

// Each case loads more than, or exactly, what fits and compares the return value of finish_load
// with the number of fields left out.
TEST_F(CffManagerFilesTest, FieldsTheStoreHasNoRoomForAreCounted) {
  // Binary trees of one client and farm unless said otherwise.
  const auto fields = [](int count, int first = 0) {
    pb::ClientFarmFieldConfig tree;
    pb::FarmConfig* farm = tree.add_client()->add_farm();
    tree.mutable_client(0)->set_name("A");
    farm->set_name("F");
    // Names are numbered from first, so fields(3, 5) gives f5, f6 and f7, and two batches can be
    // kept apart.
    for (int i = first; i < first + count; ++i) farm->add_field()->set_name("f" + std::to_string(i));
    return tree;
  };
  const auto full_of_clients = [] {
    pb::ClientFarmFieldConfig tree;
    for (int i = 0; i < kMaxCffClients; ++i) tree.add_client()->set_name(numbered("c", i));
    // The clients before this one fill the table, so this one at index kMaxCffClients has no
    // place, and its three fields are lost with it.
    pb::FarmConfig* farm = tree.add_client()->add_farm();
    tree.mutable_client(kMaxCffClients)->set_name("late");
    farm->set_name("F");
    for (int i = 0; i < 3; ++i) farm->add_field()->set_name("f" + std::to_string(i));
    return tree;
  };
  const auto full_of_farms = [] {
    pb::ClientFarmFieldConfig tree;
    pb::ClientConfig* client = tree.add_client();
    client->set_name("A");
    for (int i = 0; i < kMaxCffFarms; ++i) client->add_farm()->set_name("farm" + std::to_string(i));
    // One farm past the limit: its two fields count as lost although the field table is still
    // nearly empty.
    pb::FarmConfig* late = client->add_farm();
    late->set_name("late");
    late->add_field()->set_name("f0");
    late->add_field()->set_name("f1");
    return tree;
  };
  const auto rows = [](int count, int first = 0) {
    // The first line names the columns and is no field, so rows(5) gives six lines but five
    // fields.
    std::vector<std::string> lines{"field_name\tfield_client_name\tfield_farm_name\t"};
    for (int i = first; i < first + count; ++i) lines.push_back("f" + std::to_string(i) + "\tA\tF\t");
    return lines;
  };
  struct Case {
    const char* what;
    std::vector<pb::ClientFarmFieldConfig> binary;
    std::vector<std::string> text;
    int without_room;
  };
  // In the mixed case the binary tree leaves two places and the text brings four rows, numbered
  // from kMaxCffFields so that no name repeats: two fit, two are counted. In the last case the two
  // fields of the late farm and the one row naming a further farm make three.
  const Case cases[] = {
      {"a full binary tree", {fields(kMaxCffFields)}, {}, 0},
      {"ten fields over", {fields(kMaxCffFields + 10)}, {}, 10},
      {"the fields of a client over the client limit", {full_of_clients()}, {}, 3},
      {"the fields of a farm over the farm limit", {full_of_farms()}, {}, 2},
      {"text rows over", {}, rows(kMaxCffFields + 5), 5},
      {"binary and text of one load together", {fields(kMaxCffFields - 2)}, rows(4, kMaxCffFields), 2},
      {"a text row naming a farm over the farm limit",
       {full_of_farms()},
       {"field_name\tfield_client_name\tfield_farm_name\t", "g\tA\tnew farm\t"},
       3},
  };
  ThreadComm::ClientFarmFieldFiles* files = ThreadComm::client_farm_field_files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One interface object serves all cases, so the store is emptied each time; a count carried
    // over from the case before would show up as a wrong total.
    reset();
    files->begin_load();
    for (const pb::ClientFarmFieldConfig& tree : c.binary) files->load_binary(tree);
    for (const std::string& line : c.text) files->read_text_line(ThreadComm::CffTextSection::kFields, line);
    EXPECT_EQ(files->finish_load(ThreadComm::FileVersion{}), c.without_room);
  }
}

}  // namespace
