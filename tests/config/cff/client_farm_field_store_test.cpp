// The locked operations of the process-wide store: what they announce,
// and that they announce it only after unlocking.
#include "config/cff/store/client_farm_field_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "config/cff/demo/cff_demo_version.h"
#include "config/cff/field_setters/cff_field_setters.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/store/cff_store_lock.h"
#include "config/cff/cff_test_support.h"
#include "support/numbered.h"
#include "support/temp_dir.h"

namespace {

using namespace cff_test;
using namespace FieldConfig;

class CffStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      std::lock_guard<std::mutex> lock(cff_store().lock);
      init_store(cff_store());
    }
    set_cff_links(&links);
  }
  void TearDown() override {
    EXPECT_EQ(links.calls_under_lock, 0);
    set_cff_links(nullptr);
    std::lock_guard<std::mutex> lock(cff_store().lock);
    init_store(cff_store());
  }

  static pb::ClientFarmFieldConfig tree(std::initializer_list<pb::ClientFarmFieldSingleConfig> fields) {
    pb::ClientFarmFieldConfig out;
    for (const auto& one : fields) {
      pb::ClientConfig* client = nullptr;
      for (auto& c : *out.mutable_client()) {
        if (c.name() == one.client().name()) client = &c;
      }
      if (!client) {
        client = out.add_client();
        client->set_name(one.client().name());
      }
      pb::FarmConfig* farm = client->farm_size() ? client->mutable_farm(0) : client->add_farm();
      farm->set_name(one.farm().name());
      *farm->add_field() = one.field();
    }
    return out;
  }

  RecordingLinks links;
};

TEST_F(CffStoreTest, InitializeCreatesDefaultsOnce) {
  initialize();
  pb::ClientFarmFieldSingleConfig selected;
  get_selected_single(&selected);
  EXPECT_EQ(selected.client().name(), "Default Client");
  EXPECT_EQ(selected.farm().name(), "Default Farm");
  EXPECT_EQ(selected.field().name(), "Field0");
  EXPECT_TRUE(selected.field().selected());
  EXPECT_EQ(live_field_count(), 1);
  ASSERT_EQ(links.currents.size(), 1u);
  EXPECT_EQ(links.currents[0].client().name(), "Default Client");
  initialize();
  EXPECT_EQ(links.currents.size(), 1u);
}

TEST_F(CffStoreTest, SelectingAnnouncesOnceAfterUnlocking) {
  load_cff(tree({single("A", "F", "a", "AAAA", 1), single("A", "F", "b", "BBBB", 1)}), nullptr, true, true);
  links.calls.clear();
  links.mapped.clear();
  ASSERT_EQ(select_field_by_uuid("BBBB"), 1);
  EXPECT_EQ(links.calls, (std::vector<std::string>{"selected", "mapping", "comm", "rates", "save"}));
  EXPECT_EQ(links.mapped.back().field().uuid(), "BBBB");
  EXPECT_EQ(links.rates.back().uuid, "BBBB");
  EXPECT_TRUE(links.rates.back().clear_down_force_only_logging);
  links.calls.clear();
  EXPECT_EQ(select_field_by_uuid("BBBB"), 1);
  EXPECT_TRUE(links.calls.empty());
  EXPECT_EQ(select_field_by_uuid("none"), 0);
  links.save_result = 0;
  EXPECT_EQ(select_field_by_uuid("AAAA"), 0);
}

TEST_F(CffStoreTest, DemoFlagChangeReachesTheCommThreadOnly) {
  load_cff(tree({single("A", "F", "a", "AAAA", 1)}), nullptr, true, true);
  links.calls.clear();
  publish_selected_field_locked(false);
  EXPECT_EQ(links.calls, (std::vector<std::string>{"selected"}));
  links.demo = true;
  links.calls.clear();
  publish_selected_field_locked(false);
  EXPECT_EQ(links.calls, (std::vector<std::string>{"selected", "comm"}));
  links.calls.clear();
  publish_selected_field_locked(true);
  EXPECT_EQ(links.calls, (std::vector<std::string>{"selected", "mapping", "comm"}));
}

TEST_F(CffStoreTest, TheOnlyWhenChangedPushWaitsForAChangeOfTheSelectedField) {
  load_cff(tree({single("A", "F", "a", "AAAA", 1), single("A", "F", "b", "BBBB", 1)}), nullptr, true, true);
  links.calls.clear();
  EXPECT_FALSE(push_field_configuration_locked(true)) << "published by the load";
  EXPECT_TRUE(links.calls.empty());
  std::string error;
  ASSERT_EQ(set_field_number("AAAA", "17", &error), 1) << error;
  links.calls.clear();
  EXPECT_TRUE(push_field_configuration_locked(true));
  EXPECT_EQ(links.calls, (std::vector<std::string>{"selected"}));
  links.calls.clear();
  EXPECT_FALSE(push_field_configuration_locked(true));
  EXPECT_TRUE(links.calls.empty()) << "nothing changed since";
  EXPECT_TRUE(push_field_configuration_locked(false));
  EXPECT_EQ(links.calls, (std::vector<std::string>{"selected"})) << "the other form always pushes";
  ASSERT_EQ(select_field_by_uuid("BBBB"), 1);
  links.calls.clear();
  EXPECT_FALSE(push_field_configuration_locked(true)) << "the selection published it";
  {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    init_store(cff_store());
  }
  EXPECT_FALSE(push_field_configuration_locked(false)) << "no field selected";
  EXPECT_TRUE(links.calls.empty());
}

TEST_F(CffStoreTest, CurrentPositionNoticeNamesDefaultsForMissingLevels) {
  load_cff(tree({single("A", "F", "a", "AAAA", 1)}), nullptr, true, false);
  {
    StoreLock lock(cff_store());
    cff_store().current = FieldIndex{0, -1, -1};
  }
  links.currents.clear();
  EXPECT_TRUE(set_current_field_locked(nullptr));
  ASSERT_EQ(links.currents.size(), 1u);
  EXPECT_EQ(links.currents[0].client().name(), "A");
  EXPECT_EQ(links.currents[0].farm().name(), "Default Farm");
  EXPECT_FALSE(links.currents[0].has_field());
  const std::string missing = "none";
  EXPECT_FALSE(set_current_field_locked(&missing));
  const std::string uuid = "AAAA";
  EXPECT_TRUE(set_current_field_locked(&uuid));
  EXPECT_EQ(links.currents.back().field().uuid(), "AAAA");
}

TEST_F(CffStoreTest, LoadsSharingAClearedFlagStartFromOneEmptyStore) {
  load_cff(tree({single("Old", "F", "old", "0000", 1)}), nullptr, false, false);
  bool cleared = false;
  auto numbered = single("A", "F", "");
  numbered.mutable_field()->set_number("12");
  load_cff(tree({single("A", "F", "a", "AAAA", 1), numbered, single("A", "F", "")}), &cleared, false, false);
  load_cff(tree({single("B", "G", "b", "BBBB", 1)}), &cleared, false, false);
  EXPECT_TRUE(cleared);
  pb::ClientFarmFieldConfig overview;
  list_overview_locked(&overview, true);
  ASSERT_EQ(overview.client_size(), 2);
  EXPECT_EQ(overview.client(0).farm(0).field_size(), 2);
  EXPECT_EQ(overview.client(0).farm(0).field(1).name(), "12");
  EXPECT_EQ(overview.client(1).name(), "B");
}

TEST_F(CffStoreTest, CompanionUuidsMustBeUuidShaped) {
  load_cff(tree({single("A", "F", "a", "../../../etc", 1), single("A", "F", "b", "C0FFEE", 1)}), nullptr, true, true);
  pb::ClientFarmFieldSingleConfig found;
  EXPECT_FALSE(find_uuid_locked("../../../etc", &found, true));
  ASSERT_TRUE(find_uuid_locked("C0FFEE", &found, true));
  pb::ClientFarmFieldConfig overview;
  list_overview_locked(&overview, true);
  for (const auto& field : overview.client(0).farm(0).field()) {
    EXPECT_EQ(field.uuid().find_first_not_of("0123456789ABCDEF-"), std::string::npos) << field.uuid();
  }
}

TEST_F(CffStoreTest, CompanionLoadTakesTheSelectionAndStaysWithinLimits) {
  load_cff(tree({single("A", "F", "a", "AAAA", 1), single("A", "F", "b", "BBBB", 1)}), nullptr, true, true);
  auto chosen = single("A", "F", "b", "BBBB", 2);
  chosen.mutable_field()->set_selected(true);
  chosen.mutable_field()->set_prescription_name("rx");
  links.calls.clear();
  load_cff(tree({chosen}), nullptr, true, true);
  pb::FieldConfig selected;
  get_selected_field(&selected);
  EXPECT_EQ(selected.uuid(), "BBBB");
  ASSERT_FALSE(links.rates.empty());
  EXPECT_TRUE(links.rates.back().has_seeding_prescription);

  pb::ClientFarmFieldConfig many;
  for (int i = 0; i < 600; ++i) many.add_client()->set_name(numbered("c", i));
  load_cff(many, nullptr, false, true);
  pb::ClientFarmFieldConfig names;
  cff_client_names(&names);
  EXPECT_EQ(names.client_size(), 500);
}

TEST_F(CffStoreTest, FinishLoadCancelsInterruptedStripsAndTellsPlanterControl) {
  auto striped = single("A", "F", "a", "AAAA", 1);
  striped.mutable_field()->add_check_strip_status(pb::FieldConfig::CHECK_STRIP_IN_PROGRESS);
  striped.mutable_field()->add_check_strip_status(pb::FieldConfig::CHECK_STRIP_COMPLETE);
  bool cleared = false;
  load_cff(tree({striped}), &cleared, false, false);
  links.calls.clear();
  finish_load(6, 0, 0);
  pb::FieldConfig selected;
  get_selected_field(&selected);
  EXPECT_EQ(selected.check_strip_status(0), pb::FieldConfig::CHECK_STRIP_CANCELLED);
  EXPECT_EQ(selected.check_strip_status(1), pb::FieldConfig::CHECK_STRIP_COMPLETE);
  ASSERT_EQ(links.planter.size(), 1u);
  EXPECT_EQ(links.planter[0].field().uuid(), "AAAA");
}

TEST_F(CffStoreTest, AStartUpLoadLastAnnouncesTheSelectedFieldAsCurrent) {
  struct Case {
    const char* what;
    bool stored_selected;
  };
  const Case cases[] = {{"stored as selected", true}, {"selected by the default rule", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::lock_guard<std::mutex> lock(cff_store().lock);
      init_store(cff_store());
    }
    // The configuration manager's start-up: the defaults, then the stored set.
    initialize();
    auto stored = single("Client0", "Farm0", "Field0", "AAAA", 1);
    stored.mutable_field()->set_selected(c.stored_selected);
    bool cleared = false;
    load_cff(tree({stored}), &cleared, false, false);
    finish_load(6, 0, 0);
    ASSERT_FALSE(links.currents.empty());
    EXPECT_EQ(links.currents.back().field().name(), "Field0");
    EXPECT_EQ(links.currents.back().field().uuid(), "AAAA");
    EXPECT_EQ(links.currents.back().client().name(), "Client0");
  }
}

TEST_F(CffStoreTest, DemoSetsByVersion) {
  struct Case {
    int major, minor, patch;
    bool lintrel, planting;
  } cases[] = {{2, 0, 0, true, true}, {5, 0, 2, true, true}, {5, -1, 9, true, true}, {5, 0, 3, false, true},
               {5, 1, 0, false, true}, {5, 1, 1, false, false}, {6, 0, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + "." + std::to_string(c.patch));
    const DemoSets sets = demo_sets_for_version(c.major, c.minor, c.patch);
    EXPECT_EQ(sets.lintrel, c.lintrel);
    EXPECT_EQ(sets.planting, c.planting);
  }
}

TEST_F(CffStoreTest, SaveWritesTheStoreAndSendsOnlyChanges) {
  load_cff(tree({single("A", "F", "a", "AAAA", 1), single("B", "G", "b", "BBBB", 1)}), nullptr, true, true);
  TempDir dir;
  const std::string path = dir.file("cff_config.dat");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(save_cff(fileno(file)));
  std::fclose(file);
  pb::ClientFarmFieldConfig saved;
  ASSERT_TRUE(saved.ParseFromString(read_file_text(path)));
  EXPECT_EQ(saved.client_size(), 2);
  ASSERT_EQ(links.sent.size(), 1u);
  EXPECT_EQ(links.sent_ids[0], kCompanionCffMessageId);

  links.sent.clear();
  EXPECT_FALSE(save_cff(-1));
  EXPECT_TRUE(links.sent.empty());
  select_field_by_uuid("BBBB");
  save_cff(-1);
  ASSERT_EQ(links.sent.size(), 1u);
  // Both fields changed their selected flag; only they travel.
  EXPECT_EQ(links.sent[0].client_size(), 2);
  send_full_cff();
  EXPECT_EQ(links.sent.back().client_size(), 2);
}

// The text sections and the binary form a save writes, after each step.
struct SavedForms {
  std::string text;
  pb::ClientFarmFieldConfig tree;
};

SavedForms save_text_then_binary(const std::function<void()>& between = [] {}) {
  SavedForms saved;
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* text = open_memstream(&buffer, &size);
  write_text_sections(text);
  std::fclose(text);
  saved.text.assign(buffer, size);
  std::free(buffer);
  between();
  TempDir dir;
  const std::string path = dir.file("cff_config.dat");
  std::FILE* binary = std::fopen(path.c_str(), "wb");
  EXPECT_TRUE(save_cff(fileno(binary)));
  std::fclose(binary);
  EXPECT_TRUE(saved.tree.ParseFromString(read_file_text(path)));
  return saved;
}

TEST_F(CffStoreTest, SavesWriteTheTreeAsItIsNowWhetherItChangedOrNot) {
  load_cff(tree({single("A", "F", "North", "AAAA", 1)}), nullptr, false, false);
  const SavedForms first = save_text_then_binary();
  EXPECT_NE(first.text.find("North"), std::string::npos);
  EXPECT_EQ(first.tree.client(0).farm(0).field(0).name(), "North");
  EXPECT_EQ(save_text_then_binary().text, first.text);

  // Renamed between two saves: both forms follow.
  load_cff(tree({single("A", "F", "South", "AAAA", 2)}), nullptr, false, false);
  const SavedForms renamed = save_text_then_binary();
  EXPECT_EQ(renamed.text.find("North"), std::string::npos);
  EXPECT_NE(renamed.text.find("South"), std::string::npos);
  EXPECT_EQ(renamed.tree.client(0).farm(0).field(0).name(), "South");

  // Renamed by another holder between the text and the binary file of one
  // save: the binary file holds the tree as it is when it is written.
  const SavedForms torn = save_text_then_binary(
      [] { load_cff(tree({single("A", "F", "West", "AAAA", 3)}), nullptr, false, false); });
  EXPECT_NE(torn.text.find("South"), std::string::npos);
  EXPECT_EQ(torn.tree.client(0).farm(0).field(0).name(), "West");
}

TEST_F(CffStoreTest, TextSectionsThroughTheLockedWrappers) {
  load_cff(tree({single("A", "F", "a", "AAAA", 1)}), nullptr, true, true);
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&buffer, &size);
  write_text_sections(file);
  std::fclose(file);
  const std::string text(buffer, size);
  std::free(buffer);

  {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    init_store(cff_store());
  }
  TextLoad load;
  std::string section;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t end = text.find('\n', begin);
    const std::string line = text.substr(begin, end - begin);
    begin = end + 1;
    if (line[0] == '[') {
      section = line;
    } else if (section == "[Field Configurations]") {
      read_text_fields(line, &load);
    } else if (section == "[Farm Configurations]") {
      cff_read_farm_line(line, &load);
    } else if (section == "[Client Configurations]") {
      cff_read_client_line(line, &load);
    }
  }
  EXPECT_TRUE(load.store_cleared);
  pb::ClientFarmFieldSingleConfig found;
  ASSERT_TRUE(find_uuid_locked("AAAA", &found, false));
  EXPECT_EQ(found.client().name(), "A");
}

TEST_F(CffStoreTest, CachedViews) {
  load_cff(tree({single("A", "F", "a", "AAAA", 1), single("A", "F", "b", "BBBB", 1)}), nullptr, true, true);
  const std::string a = "A";
  const std::string f = "F";
  EXPECT_EQ(farm_fields_view(&a, &f).client(0).farm(0).field_size(), 2);
  {
    // A change behind the view's back is not seen until something marks it.
    StoreLock lock(cff_store());
    cff_store().config.mutable_client(0)->mutable_farm(0)->mutable_field(0)->set_tillage("changed");
  }
  EXPECT_EQ(farm_fields_view(&a, &f).client(0).farm(0).field(0).tillage(), "");
  select_field_by_uuid("BBBB");
  EXPECT_EQ(farm_fields_view(&a, &f).client(0).farm(0).field(0).tillage(), "changed");
  // Without names the view holds every live field.
  EXPECT_EQ(farm_fields_view(nullptr, nullptr).client(0).farm(0).field_size(), 2);

  EXPECT_EQ(nearby_fields_view().client(0).farm(0).field_size(), 2);
  EXPECT_EQ(decline_field("AAAA"), 1);
  ASSERT_EQ(nearby_fields_view().client(0).farm(0).field_size(), 1);
  EXPECT_EQ(nearby_fields_view().client(0).farm(0).field(0).uuid(), "BBBB");
  clear_declined_fields();
  EXPECT_EQ(nearby_fields_view().client(0).farm(0).field_size(), 2);
}

TEST_F(CffStoreTest, SummaryByUuidOrUniqueName) {
  load_cff(tree({single("A", "F", "North 40", "AAAA", 1)}), nullptr, true, true);
  FieldSummary summary;
  ASSERT_TRUE(field_summary("North_40", &summary));
  EXPECT_EQ(summary.uuid, "AAAA");
  EXPECT_EQ(summary.farm_name, "F");
  ASSERT_TRUE(field_summary("AAAA", &summary));
  EXPECT_EQ(summary.unique_name, "North_40");
  EXPECT_FALSE(field_summary("nothing", &summary));
  std::string uuid;
  EXPECT_TRUE(uuid_by_unique_name("North_40", &uuid));
  EXPECT_EQ(uuid, "AAAA");
  EXPECT_FALSE(field_name_is_unique_locked("A", "F", "north 40", false));
}

}  // namespace
