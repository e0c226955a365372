// The field index of a load: it stays equal to an index built afresh after
// every merge, look-ups through it answer as a scan of the tree does, and
// the text load rebuilds it when another lock holder changed the tree.
#include "config/cff/store/cff_field_index.h"

#include <gtest/gtest.h>

#include <set>

#include "config/cff/store/cff_lookup.h"
#include "config/cff/operations/cff_merge.h"
#include "config/cff/cff_test_support.h"
#include "config/cff/store/client_farm_field_store.h"
#include "support/numbered.h"

namespace {

using namespace cff_test;
using namespace FieldConfig;

std::string text_of(const FieldIndex& at) {
  return std::to_string(at.client) + "." + std::to_string(at.farm) + "." + std::to_string(at.field);
}

std::string text_of(const std::vector<FieldIndex>& positions) {
  std::string text;
  for (const FieldIndex& at : positions) text += text_of(at) + " ";
  return text;
}

// Every uuid and name in the tree, and the probes.
std::set<std::string> keys_in(const CffStore& s, std::set<std::string> probes) {
  FieldCursor cursor;
  while (const pb::FieldConfig* field = next_field(s, &cursor, nullptr, nullptr, true)) {
    probes.insert(field->uuid());
    probes.insert(field->name());
  }
  return probes;
}

// The answers of every look-up the index serves, for every key, client and
// farm, mode and deleted filter, one line each.
std::string answers(const CffStore& s, const std::set<std::string>& keys) {
  const std::pair<std::string, std::string> places[] = {{"A", "F"}, {"A", "G"}, {"B", "F"}, {"C", "H"}};
  std::string out = "count " + std::to_string(field_count(s, true)) + "\n";
  const auto line = [&out](const std::string& what, bool result, const FieldIndex* at = nullptr) {
    out += what + " " + (result ? "yes " + (at ? text_of(*at) : "") : "no") + "\n";
  };
  for (const std::string& key : keys) {
    for (const bool deleted : {false, true}) {
      const std::string filter = key + (deleted ? " all" : " live");
      FieldIndex at;
      const bool by_uuid = find_field_by_uuid(s, key, &at, nullptr, deleted);
      line("uuid " + filter, by_uuid, &at);
      for (const uint8_t mode : {kNameExact, kNameCaseInsensitive}) {
        const std::string how = filter + " mode " + std::to_string(mode);
        line("anywhere " + how, field_name_is_unique(s, nullptr, nullptr, key, deleted, mode, FieldIndex{}));
        for (const auto& [client, farm] : places) {
          const pb::ClientFarmFieldSingleConfig wanted = single(client, farm, key);
          const std::string where = how + " in " + client + "/" + farm;
          for (const bool ignore_names : {false, true}) {
            const bool found = find_field(s, wanted, ignore_names, false, &at, nullptr, deleted, mode);
            line("name " + where + (ignore_names ? " anywhere" : ""), found, &at);
          }
          line("unique " + where, field_name_is_unique(s, &client, &farm, key, deleted, mode, FieldIndex{}));
          const FieldIndex first{0, 0, 0};
          line("unique but first " + where, field_name_is_unique(s, &client, &farm, key, deleted, mode, first));
        }
      }
    }
  }
  return out;
}

struct MergeStep {
  const char* what;
  const char* client;
  const char* farm;
  const char* name;
  const char* uuid;
  int64_t time;
  uint8_t mode;
  bool add;  // add_field instead of merge_field
};

TEST(CffFieldIndex, StaysInStepWithTheTreeAndAnswersAsTheScanDoes) {
  CffStore s;
  put(s, "A", "F", "North", "U1", "", 10);
  put(s, "A", "G", "north", "U2", "", 10);
  put(s, "A", "G", "West", "U5", "", 10);
  put(s, "B", "F", "North", "U3", "", 10);
  put(s, "A", "F", "Old", "U4", "", 10)->set_deleted(true);
  put(s, "A", "F", "Nameless", "", "", 10);
  put(s, "B", "F", "Twin", "U6", "", 10);
  put(s, "B", "F", "twin", "U6", "", 10);
  put(s, "A", "F", "Gone", "U7", "", 10);
  s.config.mutable_client(0)->mutable_farm(1)->set_deleted(true);

  const MergeStep steps[] = {
      {"rename by uuid", "A", "F", "South", "U1", 20, kNameExact, false},
      {"old name again: a new field", "A", "F", "North", "", 20, kNameExact, false},
      {"new name by name: merged into the renamed field", "A", "F", "South", "", 30, kNameExact, false},
      {"revive a deleted namesake", "A", "F", "old", "", 20, kNameCaseInsensitive, true},
      {"move to a new client, the farm's last field swapped in", "C", "H", "north", "U2", 20, kNameExact, false},
      {"unknown uuid, taken name: refused", "B", "F", "North", "0123-abcd", 20, kNameExact, false},
      {"move and rename across clients", "A", "F", "East", "U3", 20, kNameExact, false},
      {"older copy changes nothing", "A", "F", "East", "U3", 5, kNameExact, false},
      {"duplicate uuid: the first one merged", "B", "F", "Twin2", "U6", 20, kNameExact, false},
      {"case variant in case-insensitive mode", "A", "F", "SOUTH", "", 40, kNameCaseInsensitive, false},
      {"new field in a deleted farm", "A", "G", "Hidden", "", 20, kNameExact, false},
      {"empty name, no uuid", "A", "F", "", "", 20, kNameExact, false},
  };
  CffFieldIndex index;
  IndexScope indexed(s, &index, nullptr);
  const std::set<std::string> probes{"North", "NORTH", "south", "OLD", "Missing", "", "U1", "U2", "U3", "U6"};
  for (const MergeStep& step : steps) {
    SCOPED_TRACE(step.what);
    pb::ClientFarmFieldSingleConfig incoming = single(step.client, step.farm, step.name, step.uuid, step.time);
    if (step.add) {
      add_field(s, &incoming, 0, false, false, false, step.mode, true);
    } else {
      merge_field(s, &incoming, 0, false, false, false, nullptr, nullptr, step.mode, true, nullptr);
    }
    // Compared before any look-up could rebuild it.
    CffFieldIndex fresh;
    fresh.build(s.config);
    const std::set<std::string> keys = keys_in(s, probes);
    for (const std::string& key : keys) {
      SCOPED_TRACE("key " + key);
      EXPECT_EQ(text_of(index.with_uuid(key)), text_of(fresh.with_uuid(key)));
      EXPECT_EQ(text_of(index.named(key)), text_of(fresh.named(key)));
    }
    EXPECT_EQ(index.size(), fresh.size());

    const std::string indexed_answers = answers(s, keys);
    s.index = nullptr;
    const std::string scanned_answers = answers(s, keys);
    s.index = &index;
    EXPECT_EQ(indexed_answers, scanned_answers);
  }
  EXPECT_EQ(paths(s), (std::vector<std::string>{"A/F/SOUTH", "A/F/old", "A/F/Nameless", "A/F/Gone", "A/F/North",
                                                "A/F/East", "A/F/", "A/G/West", "A/G/Hidden", "B/F/Twin2", "B/F/Twin",
                                                "C/H/north"}));
}

class CffIndexedLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    set_cff_links(&links);
  }
  void TearDown() override {
    set_cff_links(nullptr);
    reset();
  }
  static void reset() {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    init_store(cff_store());
  }
  static std::vector<std::string> stored_paths() {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    return paths(cff_store());
  }
  static pb::ClientFarmFieldConfig one_field(const std::string& name, const std::string& uuid, int64_t time) {
    pb::ClientFarmFieldConfig tree;
    pb::FarmConfig* farm = tree.add_client()->add_farm();
    tree.mutable_client(0)->set_name("A");
    farm->set_name("F");
    pb::FieldConfig* field = farm->add_field();
    field->set_name(name);
    field->set_uuid(uuid);
    field->set_last_modified_time(time);
    return tree;
  }
  RecordingLinks links;
};

TEST_F(CffIndexedLoadTest, TextRowsSeeFieldsAnotherHolderAddedBetweenThem) {
  TextLoad load;
  read_text_fields("field_name\tfield_client_name\tfield_farm_name\tfield_last_modified\t", &load);
  read_text_fields("North\tA\tF\t10\t", &load);
  // Between two rows the companion's load adds a field and renames one.
  load_cff(one_field("Middle", "0000-aaaa", 10), nullptr, false, true);
  pb::ClientFarmFieldSingleConfig north;
  ASSERT_TRUE(find_single_locked(single("A", "F", "North"), &north, false));
  load_cff(one_field("Northern", north.field().uuid(), 20), nullptr, false, true);

  read_text_fields("Middle\tA\tF\t30\t", &load);
  read_text_fields("Northern\tA\tF\t30\t", &load);
  read_text_fields("North\tA\tF\t30\t", &load);
  EXPECT_EQ(stored_paths(), (std::vector<std::string>{"A/F/Northern", "A/F/Middle", "A/F/North"}));
  pb::ClientFarmFieldSingleConfig middle;
  ASSERT_TRUE(find_uuid_locked("0000-aaaa", &middle, false));
  EXPECT_EQ(middle.field().last_modified_time(), 30);
}

TEST_F(CffIndexedLoadTest, TextRowsPastFiveHundredFieldsAreSkipped) {
  TextLoad load;
  read_text_fields("field_name\tfield_client_name\tfield_farm_name\t", &load);
  for (int i = 0; i < 600; ++i) read_text_fields(numbered("f", i) + "\tC\tF\t", &load);
  // A row of a stored field past the limit is skipped too, as before any look-up.
  read_text_fields("f0\tC\tF\t", &load);
  EXPECT_EQ(live_field_count(), kMaxCffFields);
  const std::vector<std::string> stored = stored_paths();
  EXPECT_EQ(stored.front(), "C/F/f0");
  EXPECT_EQ(stored.back(), "C/F/f499");
}

TEST_F(CffIndexedLoadTest, TextLoadEmptiesAFullStoreFirst) {
  pb::ClientFarmFieldConfig full;
  pb::FarmConfig* farm = full.add_client()->add_farm();
  full.mutable_client(0)->set_name("Old");
  farm->set_name("F");
  for (int i = 0; i < kMaxCffFields; ++i) farm->add_field()->set_name("old" + std::to_string(i));
  load_cff(full, nullptr, false, false);
  ASSERT_EQ(live_field_count(), kMaxCffFields);

  TextLoad load;
  read_text_fields("field_name\tfield_client_name\tfield_farm_name\t", &load);
  read_text_fields("old1\tA\tF\t", &load);
  read_text_fields("new\tA\tF\t", &load);
  EXPECT_EQ(stored_paths(), (std::vector<std::string>{"A/F/old1", "A/F/new"}));
}

TEST_F(CffIndexedLoadTest, BinaryTreeWithRepeatedNamesAndUuidsMergesAsBefore) {
  // Without and with enough fields elsewhere for the merge to use an index.
  for (const int others : {0, 2 * kIndexedLoadFields}) {
    SCOPED_TRACE(others);
    reset();
    pb::ClientFarmFieldConfig tree;
    pb::ClientConfig* client = tree.add_client();
    client->set_name("A");
    pb::FarmConfig* farm = client->add_farm();
    farm->set_name("F");
    const struct {
      const char* name;
      const char* uuid;
      int64_t time;
    } fields[] = {
        {"North", "00aa", 10}, {"North", "", 20},    {"north", "", 30},   {"East", "00aa", 40},
        {"West", "00bb", 10},  {"West", "00cc", 50}, {"South", "00bb", 5},
    };
    for (const auto& f : fields) {
      pb::FieldConfig* field = farm->add_field();
      field->set_name(f.name);
      if (*f.uuid) field->set_uuid(f.uuid);
      field->set_last_modified_time(f.time);
    }
    pb::FarmConfig* elsewhere = client->add_farm();
    elsewhere->set_name("G");
    for (int i = 0; i < others; ++i) elsewhere->add_field()->set_name(numbered("g", i));

    load_cff(tree, nullptr, false, false);
    const std::vector<std::string> stored = stored_paths();
    ASSERT_EQ(stored.size(), 3u + static_cast<std::size_t>(others));
    EXPECT_EQ(std::vector<std::string>(stored.begin(), stored.begin() + 3),
              (std::vector<std::string>{"A/F/East", "A/F/north", "A/F/West"}));
    pb::ClientFarmFieldSingleConfig west;
    ASSERT_TRUE(find_uuid_locked("00bb", &west, false));
    EXPECT_EQ(west.field().name(), "West");
    EXPECT_EQ(west.field().last_modified_time(), 10);
    EXPECT_FALSE(find_uuid_locked("00cc", &west, true));
  }
}

}  // namespace
