// The configuration text between the real writer, the real loader and the
// client/farm/field store: names in UTF-8, headers given twice, long rows.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/cff/cff_test_support.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config_manager/cff_manager_files.h"
#include "config_manager/config_loader.h"
#include "config_manager/config_writer.h"
#include "support/temp_dir.h"

namespace {

using namespace cff_test;

class ConfigTextStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_store();
    set_cff_links(&links_);
    install_cff_manager_files();
  }
  void TearDown() override {
    ThreadComm::set_client_farm_field_files(nullptr);
    set_cff_links(nullptr);
    reset_store();
  }
  static void reset_store() {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }
  // Puts the tree in the store as a load of the binary file would.
  static void fill_store(const pb::ClientFarmFieldConfig& tree) {
    ThreadComm::ClientFarmFieldFiles* files = ThreadComm::client_farm_field_files();
    files->begin_load();
    files->load_binary(tree);
    files->finish_load(ThreadComm::FileVersion{9, 0, 0});
  }
  // Loads the text alone into an emptied store.
  static void load_text(const std::string& path) {
    reset_store();
    ThreadComm::ConfigLoadSpec request;
    request.text_path = path;
    veltrin::config::PlanterConfig target;
    ThreadComm::ConfigLoadOutcome outcome;
    ASSERT_TRUE(ThreadComm::read_config_files(request, &target, &outcome).ok);
  }
  static pb::ClientFarmFieldConfig stored_tree() {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    return cff_store().config;
  }

  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
  RecordingLinks links_;
};

// Every client, farm and field name of the store.
std::set<std::string> names_of(const pb::ClientFarmFieldConfig& tree) {
  std::set<std::string> names;
  for (const auto& client : tree.client()) {
    names.insert(client.name());
    for (const auto& farm : client.farm()) {
      names.insert(farm.name());
      for (const auto& field : farm.field()) names.insert(field.name());
    }
  }
  return names;
}

TEST_F(ConfigTextStoreTest, Utf8NamesSurviveASaveAndALoadOfTheTextAlone) {
  pb::ClientFarmFieldConfig tree;
  pb::FarmConfig* farm = tree.add_client()->add_farm();
  tree.mutable_client(0)->set_name("M\xc3\xbcller");
  farm->set_name(
      "Hof S\xc3\xbc"
      "d");
  farm->add_field()->set_name("\xc3\x96ko \xe2\x82\xac 1");
  farm->mutable_field(0)->set_tillage("Direktsaat \xf0\x9f\x8c\xbd");
  tree.add_client()->set_name("M\xc3\xbcnch");  // would merge with the first if both were cut to "M"
  tree.mutable_client(1)->add_farm()->set_name("Hof");
  tree.mutable_client(1)->mutable_farm(0)->add_field()->set_name("Feld");
  fill_store(tree);
  ASSERT_EQ(ThreadComm::write_config_files(ThreadComm::CONFIG_WRITE_FIELD, "./config.txt", nullptr, nullptr, nullptr),
            1);

  load_text("./config.txt");
  const pb::ClientFarmFieldConfig back = stored_tree();
  EXPECT_EQ(paths(cff_store()), (std::vector<std::string>{"M\xc3\xbcller/Hof S\xc3\xbc"
                                                          "d/\xc3\x96ko \xe2\x82\xac 1",
                                                          "M\xc3\xbcnch/Hof/Feld"}));
  EXPECT_EQ(back.client(0).farm(0).field(0).tillage(), "Direktsaat \xf0\x9f\x8c\xbd");
}

TEST_F(ConfigTextStoreTest, AHeaderGivenTwiceIsAHeaderNotARow) {
  const std::string client_header = "client_name\tclient_deleted\t\n";
  const std::string farm_header = "farm_name\tfarm_client_name\tfarm_deleted\t\n";
  const std::string field_header = "field_name\tfield_client_name\tfield_farm_name\t\n";
  struct Case {
    const char* what;
    std::string text;
    std::set<std::string> names;
  };
  const Case cases[] = {
      {"each section twice with its header",
       "[Field Configurations]\n" + field_header + "North\tA\tHome\t\n" + "[Field Configurations]\n" + field_header +
           "South\tB\tBack\t\n" + "[Farm Configurations]\n" + farm_header + "Home\tA\tNo\t\n" +
           "[Farm Configurations]\n" + farm_header + "Extra\tB\tNo\t\n" + "[Client Configurations]\n" + client_header +
           "A\tNo\t\n" + "[Client Configurations]\n" + client_header + "C\tNo\t\n",
       {"North", "South", "Home", "Back", "Extra", "A", "B", "C"}},
      {"the header repeated inside its section",
       "[Field Configurations]\n" + field_header + "North\tA\tHome\t\n" + field_header + "South\tA\tHome\t\n" +
           "[Client Configurations]\n" + client_header + client_header + "C\tNo\t\n",
       {"North", "South", "Home", "A", "C"}},
      {"the second section with its columns in another order",
       "[Field Configurations]\n" + field_header + "North\tA\tHome\t\n" +
           "[Field Configurations]\nfield_farm_name\tfield_name\tfield_client_name\t\nHome\tSouth\tA\t\n" +
           "[Client Configurations]\n" + client_header + "A\tNo\t\n" +
           "[Client Configurations]\nclient_deleted\tclient_name\t\nNo\tC\t\n",
       {"North", "South", "Home", "A", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file_text("config.txt", c.text);
    load_text("./config.txt");
    std::set<std::string> names = names_of(stored_tree());
    // A load that ends without a selection creates the default entries; a
    // text without a version gains the demo fields.
    for (const char* created : {"Default Client", "Default Farm", "Field", "Demo Client", "Demo Farm", "Demo Field",
                                "Good Planting", "Driving Fast"}) {
      names.erase(created);
    }
    EXPECT_EQ(names, c.names);
  }
}

TEST_F(ConfigTextStoreTest, RowsOfAnyLengthAreWrittenAndReadBack) {
  const std::string long_client(6000, 'c');
  const std::string long_field = "F" + std::string(20000, 'x');
  pb::ClientFarmFieldConfig tree;
  pb::FarmConfig* farm = tree.add_client()->add_farm();
  tree.mutable_client(0)->set_name(long_client);
  farm->set_name("Home");
  farm->add_field()->set_name(long_field);
  farm->mutable_field(0)->set_prescription_name(std::string(5000, 'p'));
  fill_store(tree);
  ASSERT_EQ(ThreadComm::write_config_files(ThreadComm::CONFIG_WRITE_FIELD, "./config.txt", nullptr, nullptr, nullptr),
            1);

  load_text("./config.txt");
  EXPECT_EQ(paths(cff_store()), (std::vector<std::string>{long_client + "/Home/" + long_field}));
  EXPECT_EQ(stored_tree().client(0).farm(0).field(0).prescription_name(), std::string(5000, 'p'));
}

}  // namespace
