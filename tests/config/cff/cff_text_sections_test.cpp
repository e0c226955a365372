// The client/farm/field text sections: layout, round trips, damaged input
// and the four key tables.
#include "config/cff/text/cff_text_sections.h"

#include <gtest/gtest.h>

#include "config/text/enum_names/enum_names.h"

#include <cstdio>
#include <functional>
#include <set>
#include <sstream>

#include "config/cff/prescriptions/cff_attributes.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/cff_test_support.h"
#include "config/cff/text/cff_text_keys.h"
#include "config/cff/text/cff_text_values.h"
#include "support/numbered.h"

namespace {

using namespace cff_test;
using namespace FieldConfig;

// Runs a writer against a stream in memory and returns what it wrote.
std::string written(const std::function<void(std::FILE*)>& write) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&buffer, &size);
  write(file);
  // Must come before the buffer is read: open_memstream brings the pointer and the size up to date
  // on a flush or close. The buffer then belongs to the caller, hence the free below.
  std::fclose(file);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

// Splits at newlines and drops them. A carriage return would stay in the line, and a last line
// without a newline still counts.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Feeds a written configuration text back the way the loader does: each
// line after a section line to that section's reader.
void read_back(CffStore& s, const std::string& text, bool* cleared = nullptr) {
  // Each section keeps its own columns across lines: its header line fills them in and the rows
  // after it are read by them.
  SectionColumns fields, hybrids, farms, clients;
  std::string section;
  for (const std::string& line : lines_of(text)) {
    // Any line opening with a bracket switches the section, so a row must not begin with one. The
    // same goes for "#" below, which marks a line to skip.
    if (!line.empty() && line[0] == '[') {
      section = line;
      continue;
    }
    if (!line.empty() && line[0] == '#') continue;
    if (section == "[Field Configurations]") read_field_line(s, line, cleared, &fields);
    if (section == "[Field Seed Hybrid Configuration]") read_seed_hybrid_line(s, line, &hybrids);
    if (section == "[Farm Configurations]") read_farm_line(s, line, &farms);
    if (section == "[Client Configurations]") read_client_line(s, line, &clients);
  }
}

// Field rows stand first, so on reading they create their clients and farms. The later sections
// then add entries without fields and mark deleted ones.
std::string whole_text(const CffStore& s) {
  return written([&](std::FILE* f) {
    write_field_sections(f, s.config);
    write_farm_section(f, s.config);
    write_client_section(f, s.config);
  });
}

// Fills a field with values that are hard to carry through text: separators inside values, a large
// time, nested crop data and both ends of the attribute grid.
pb::FieldConfig* rich_field(CffStore& s) {
  // The time 4000000000 is above 2147483647, the largest signed 32-bit value, so a narrowed column
  // would show up.
  pb::FieldConfig* f = put(s, "Acme", "Home", "North 40", "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D", "7", 4000000000);
  f->set_size(160.5);
  f->set_entrance_latitude(41.5);
  f->set_entrance_longitude(-93.25);
  f->set_tillage("strip");
  f->set_prescription_name("rx.shp");
  // Holds both "~" and "`", the separators of the attribute grid, so the text has to escape them.
  const std::string a = "Rate~A`1";
  set_prescription_attribute(f, 0, 0, &a, nullptr);
  const std::string b = "Rate B";
  // Position 9 is the last of the ten groups, which leaves eight empty groups between the two
  // values.
  set_prescription_attribute(f, 9, 1, &b, nullptr);
  f->add_kdose_prescription_attribute("k~1");
  f->add_kdose_prescription_attribute("k2");
  f->add_check_strip_status(pb::FieldConfig::CHECK_STRIP_COMPLETE);
  f->add_check_strip_status(pb::FieldConfig::CHECK_STRIP_IN_PROGRESS);
  f->set_simulated_headlands_exterior_width(30);
  f->mutable_planter()->set_seeding_vr_mode(pb::FieldConfig_Planter::VR_MODE_AUTOMATIC);
  f->mutable_planter()->set_seeding_vr_manual_population(34000);
  f->set_selected(true);
  f->set_unique_name("North_40");
  auto* crop = f->add_crop();
  crop->mutable_ryzel()->set_id(3);
  crop->mutable_ryzel()->set_name("Corn");
  auto* hybrid = crop->add_seed_hybrid()->mutable_ryzel();
  hybrid->set_id(11);
  hybrid->set_name("H-11");
  hybrid->mutable_company()->set_id(2);
  hybrid->mutable_company()->set_name("Seeds Inc");
  return f;
}

TEST(CffTextKeys, TablesAreConsistent) {
  // The generic parameter lets one check serve all four tables, whatever their element types are.
  auto check = [](auto keys, const char* table) {
    SCOPED_TRACE(table);
    std::set<std::string> names;
    for (const auto& key : keys) {
      SCOPED_TRACE(key.key);
      // insert() returns false in second when the key was there already, so a repeated column name
      // fails here.
      EXPECT_TRUE(names.insert(key.key).second) << "duplicate key";
      EXPECT_FALSE(std::string(key.key).empty());
      // A column in the file goes both ways and needs both functions. A key of the data log alone
      // is only required to have a printer.
      if (key.in_file) {
        EXPECT_NE(key.print, nullptr) << "a column must be written";
        EXPECT_NE(key.parse, nullptr) << "a column must be read";
      }
      if (key.in_data_log) { EXPECT_NE(key.print, nullptr); }
    }
  };
  check(client_config_keys(), "client");
  check(farm_config_keys(), "farm");
  check(field_config_keys(), "field");
  check(field_seed_hybrid_config_keys(), "seed hybrid");
  // Pins the size of the table: adding or removing a field key means changing this number too.
  EXPECT_EQ(field_config_keys().size(), 30u);
  EXPECT_STREQ(veltrin::config::check_strip_status_name(2).message_id, "InProgress");
  // A number outside the known values gets the name "Unknown" and not a null entry.
  EXPECT_STREQ(veltrin::config::check_strip_status_name(9).message_id, "Unknown");
  EXPECT_STREQ(veltrin::config::field_vr_mode_name(2).message_id, "Auto");
}

TEST(CffTextSections, ClientAndFarmWithoutFieldsLayout) {
  CffStore s;
  s.config.add_client()->set_name("Acme");
  s.config.mutable_client(0)->add_farm()->set_name("Home");
  // Without fields there are no field sections, not even their headers. The farm and client
  // sections are what keeps such entries from being lost.
  EXPECT_EQ(whole_text(s),
            "[Farm Configurations]\nfarm_name\tfarm_client_name\tfarm_deleted\t\nHome\tAcme\tNo\t\n"
            "[Client Configurations]\nclient_name\tclient_deleted\t\nAcme\tNo\t\n");
}

TEST(CffTextSections, EmptyMotorGridIsTenEmptyGroups) {
  CffStore s;
  put(s, "A", "F", "x", "1234");
  const auto lines = lines_of(whole_text(s));
  const auto header = split_keep_empty(lines[1], '\t', 100);
  const auto row = split_keep_empty(lines[2], '\t', 100);
  ASSERT_EQ(header.size(), row.size());
  for (std::size_t i = 0; i < header.size(); ++i) {
    // Ten groups joined by nine "~", each group holding a lone "`" between two empty values. The
    // grid is written in full even when nothing is set.
    if (header[i] == "field_motor_prescription_attributes") { EXPECT_EQ(row[i], "`~`~`~`~`~`~`~`~`~`"); }
    if (header[i] == "field_last_modified") { EXPECT_EQ(row[i], "0"); }
  }
  // Headers and rows alike close their last cell with a tab, so an empty last cell can still be
  // seen.
  for (const std::string& line : lines) {
    if (line[0] != '[') { EXPECT_EQ(line.back(), '\t') << line; }
  }
}

TEST(CffTextSections, WholeStoreRoundTrips) {
  CffStore s;
  rich_field(s);
  put(s, "Acme", "Home", "Gone", "BEEF", "", 9)->set_deleted(true);
  put(s, "Zed", "Back", "South", "CAFE", "", 10);
  // Client 1 is Zed. The deleted flag is put on the client and not on its field, so it has to
  // travel through the client section.
  s.config.mutable_client(1)->set_deleted(true);
  const std::string text = whole_text(s);

  CffStore back;
  // Not part of the text: it must disappear, because the field header empties the store before
  // rows are added.
  put(back, "Stale", "Stale", "stale", "DEAD");
  bool cleared = false;
  read_back(back, text, &cleared);
  EXPECT_TRUE(cleared);
  // Writing the copy again and comparing the whole text covers all written columns at once. The
  // checks below cover what equal text could hide, such as values split in the wrong place.
  EXPECT_EQ(whole_text(back), text);
  EXPECT_EQ(paths(back), (std::vector<std::string>{"Acme/Home/North 40", "Acme/Home/Gone", "Zed/Back/South"}));
  EXPECT_TRUE(back.config.client(1).deleted());
  const pb::FieldConfig& f = back.config.client(0).farm(0).field(0);
  const pb::FieldConfig& original = s.config.client(0).farm(0).field(0);
  EXPECT_EQ(f.prescription_attribute().size(), original.prescription_attribute().size());
  EXPECT_EQ(prescription_attribute_for_tank(f, 0, 0), "Rate~A`1");
  EXPECT_EQ(prescription_attribute_for_tank(f, 9, 1), "Rate B");
  ASSERT_EQ(f.kdose_prescription_attribute_size(), 2);
  EXPECT_EQ(f.kdose_prescription_attribute(0), "k~1");
  EXPECT_EQ(f.last_modified_time(), 4000000000);
  EXPECT_EQ(f.crop(0).seed_hybrid(0).ryzel().company().name(), "Seeds Inc");
  EXPECT_EQ(f.unique_name(), "North_40");
  EXPECT_TRUE(f.selected());
  // The text has no position, so it is rebuilt from the field that carries the selected flag.
  EXPECT_EQ(back.selected, (FieldIndex{0, 0, 0}));
  EXPECT_TRUE(back.config.client(0).farm(0).field(1).deleted());
}

TEST(CffTextSections, DataFileHeaderKeys) {
  CffStore s;
  pb::ClientFarmFieldSingleConfig one;
  *one.mutable_field() = *rich_field(s);
  one.mutable_client()->set_name("Acme");
  one.mutable_farm()->set_name("Home");
  const std::string text = written([&](std::FILE* f) { write_field_header(f, one); });
  // Selection and check strip status are columns of the configuration file but not keys of a data
  // file header; npos means not found.
  EXPECT_EQ(text.find("field_selected="), std::string::npos);
  EXPECT_EQ(text.find("field_check_strip_status="), std::string::npos);
  EXPECT_NE(text.find("field_benchmark_strip_active=Yes\n"), std::string::npos);

  pb::ClientFarmFieldSingleConfig back;
  // Must be overwritten by the field_name key, or the old name would remain.
  back.mutable_field()->set_name("stale");
  bool cleared = false;
  for (const std::string& line : lines_of(text)) {
    // Cuts at the first "=", so a value may contain further ones.
    const auto eq = line.find('=');
    read_field_header_key(&back, line.substr(0, eq), line.substr(eq + 1), &cleared);
  }
  // A key from outside the client, farm and field tables. The checks after it show that it leaves
  // the values already read as they were.
  read_field_header_key(&back, "display_unit_serial_number", "5", &cleared);
  EXPECT_EQ(back.field().name(), "North 40");
  EXPECT_EQ(back.client().name(), "Acme");
  EXPECT_EQ(back.field().uuid(), one.field().uuid());
}

TEST(CffTextSections, NumbersAreWrittenAsPrintfWritesThemWithSixDecimals) {
  // Covers both zeros, a value that vanishes at six decimals (2.5e-7 gives 0.000000), roundings
  // near the last decimal and very large magnitudes.
  const double doubles[] = {0.0, -0.0, 160.5, -93.25, 2.5e-7, 3.5e-6, 0.1234565, 123456789.123456789, 1e20, -1.7e308};
  for (const double value : doubles) {
    SCOPED_TRACE(value);
    pb::ClientFarmFieldSingleConfig one;
    one.mutable_field()->set_entrance_longitude(value);
    one.mutable_field()->set_simulated_headlands_exterior_width(static_cast<float>(value));
    const std::string text = written([&](std::FILE* f) { write_field_header(f, one); });
    // Large enough for the longest case: -1.7e308 prints as a sign, 309 digits, the point and six
    // decimals, 317 characters, plus the key.
    char expected[512];
    std::snprintf(expected, sizeof expected, "field_entrance_longitude=%f\n", value);
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    // The width is stored as a float, so the expected text comes from the narrowed value:
    // 123456789.123456789 turns into 123456792.000000.
    std::snprintf(expected, sizeof expected, "field_simulated_headlands_exterior_width=%f\n",
                  static_cast<double>(static_cast<float>(value)));
    EXPECT_NE(text.find(expected), std::string::npos) << text;
  }
}

TEST(CffTextSections, LastModifiedTimesAreWrittenInFull) {
  struct Case {
    int64_t time;
    const char* text;
  } cases[] = {
      {0, "0"},
      {2147483648, "2147483648"},  // 2038-01-19
      {4294967295, "4294967295"},
      {4294967296, "4294967296"},  // where the low 32 bits start again at 0
      {4102444800, "4102444800"},  // 2100-01-01
      {-1, "-1"},
      {INT64_MAX, "9223372036854775807"},
      {INT64_MIN, "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CffStore s;
    put(s, "A", "F", "x", "1234", "", c.time);
    const std::string text = whole_text(s);
    // The tabs on both sides make this match a whole cell and not part of a longer number.
    EXPECT_NE(text.find(std::string("\t") + c.text + "\t"), std::string::npos) << text;
    CffStore back;
    read_back(back, text);
    EXPECT_EQ(back.config.client(0).farm(0).field(0).last_modified_time(), c.time);

    pb::ClientFarmFieldSingleConfig one;
    // The data file header writes the same time by another path, so it is checked separately.
    one.mutable_field()->set_last_modified_time(c.time);
    const std::string header = written([&](std::FILE* f) { write_field_header(f, one); });
    EXPECT_NE(header.find(std::string("field_last_modified=") + c.text + "\n"), std::string::npos);
  }
}

TEST(CffTextSections, ValuesOutOfRangeOrUnreadableKeepDefaults) {
  // A header may name just some of the columns; those left out keep their defaults.
  const std::string header =
      "field_name\tfield_size\tfield_entrance_latitude\tfield_last_modified\tfield_check_strip_status\t"
      "field_seeding_vr_mode\tfield_deleted\t";
  struct Case {
    const char* row;
    // Each row brings its own check, since a refused value may show as a default or as a value
    // that was never set.
    std::function<void(const pb::FieldConfig&)> check;
  } cases[] = {
      {"a\t250000\t91\tsoon\tPreparing,Bogus,Complete\tFast\tMaybe\t",
       [](const pb::FieldConfig& f) {
         // 250000 is refused, while the 100000 of the second row is kept. Likewise latitude 91 is
         // refused and the limit -90 is accepted.
         EXPECT_EQ(f.size(), 0);
         EXPECT_FALSE(f.has_entrance_latitude());
         EXPECT_FALSE(f.has_last_modified_time());
         // Reading the list stops at the first unknown name: Preparing is kept, and Complete is
         // dropped because it follows Bogus.
         ASSERT_EQ(f.check_strip_status_size(), 1);
         EXPECT_EQ(f.check_strip_status(0), pb::FieldConfig::CHECK_STRIP_PREPARING);
         EXPECT_FALSE(f.planter().has_seeding_vr_mode());
         EXPECT_FALSE(f.deleted());
       }},
      {"a\t100000\t-90\t-5\tComplete\tAuto\tYes\t",
       [](const pb::FieldConfig& f) {
         EXPECT_EQ(f.size(), 100000);
         EXPECT_EQ(f.entrance_latitude(), -90);
         // A negative time is a valid number and is stored; "soon" in the first row is not a
         // number and leaves the time unset.
         EXPECT_EQ(f.last_modified_time(), -5);
         ASSERT_EQ(f.check_strip_status_size(), 1);
         EXPECT_EQ(f.check_strip_status(0), pb::FieldConfig::CHECK_STRIP_COMPLETE);
         EXPECT_EQ(f.planter().seeding_vr_mode(), pb::FieldConfig_Planter::VR_MODE_AUTOMATIC);
         EXPECT_TRUE(f.deleted());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    CffStore s;
    SectionColumns columns;
    // The header has to come first, as it fills the columns by which the row is read.
    read_field_line(s, header, nullptr, &columns);
    ASSERT_TRUE(read_field_line(s, c.row, nullptr, &columns));
    // With no client and farm columns, the field lands under the first client and farm all the
    // same.
    c.check(s.config.client(0).farm(0).field(0));
  }
}

TEST(CffTextSections, DamagedSectionsAreSkipped) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    // Counted together with the field already in the store, as if nothing were cleared.
    std::size_t fields;
  } cases[] = {
      {"no known key", {"bogus\tkeys\t", "a\tb\t"}, 1},
      {"too few cells", {"field_name\tfield_number\t", "a\t"}, 1},
      {"too many cells", {"field_name\tfield_number\t", "a\t1\textra\t"}, 1},
      {"neither name nor number", {"field_name\tfield_number\t", "\t\t"}, 1},
      {"number only", {"field_name\tfield_number\t", "\t12\t"}, 2},
      {"repeated key", {"field_name\tfield_name\t", "a\tb\t"}, 2},
      {"a row of any length", {"field_name\t", std::string(5000, 'x') + "\t"}, 2},
      {"empty lines", {"", "", ""}, 1},
      {"binary junk", {std::string("\x00\xff\t\x01", 4), std::string("\xff\xfe\t\x01", 4)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CffStore s;
    put(s, "Old", "Farm", "kept", "AAAA");
    SectionColumns columns;
    bool cleared = false;
    for (const std::string& line : c.lines) read_field_line(s, line, &cleared, &columns);
    // A header naming a known key replaces the store; one naming none keeps it.
    const std::size_t expected = cleared ? c.fields - 1 : c.fields;
    EXPECT_EQ(paths(s).size(), expected);
    // A row without a name takes its number as the name. Client and farm are empty, which gives
    // the two slashes.
    if (std::string(c.what) == "number only") { EXPECT_EQ(paths(s).back(), "//12"); }
    if (std::string(c.what) == "no known key") { EXPECT_FALSE(cleared); }
  }
}

TEST(CffTextSections, LimitsOfFiveHundred) {
  CffStore s;
  SectionColumns fields;
  read_field_line(s, "field_name\tfield_client_name\tfield_farm_name\t", nullptr, &fields);
  // One row more than fits: the 501st is dropped and the 500 before it stay.
  for (int i = 0; i < 501; ++i) read_field_line(s, numbered("f", i) + "\tC\tF\t", nullptr, &fields);
  EXPECT_EQ(field_count(s, true), 500);

  CffStore c;
  SectionColumns clients;
  read_client_line(c, "client_name\tclient_deleted\t", &clients);
  for (int i = 0; i < 600; ++i) read_client_line(c, numbered("c", i) + "\tNo\t", &clients);
  EXPECT_EQ(client_count(c), 500);
  SectionColumns farms;
  read_farm_line(c, "farm_name\tfarm_client_name\tfarm_deleted\t", &farms);
  // The clients are full, so this farm's unknown client cannot be created; the count stays at 500.
  read_farm_line(c, "f\tnew client\tNo\t", &farms);
  EXPECT_EQ(client_count(c), 500);
  // Client c1 exists, so here it is the limit on farms that stops the rows.
  for (int i = 0; i < 600; ++i) read_farm_line(c, numbered("f", i) + "\tc1\tNo\t", &farms);
  EXPECT_EQ(farm_count(c), 500);
}

// A header line met again inside its section is read as the header, never
// as a row naming an entry after the keys.
TEST(CffTextSections, TheHeaderRepeatedIsNoRow) {
  CffStore s;
  SectionColumns fields, hybrids, farms, clients;
  const std::string field_header = "field_name\tfield_client_name\tfield_farm_name\tfield_du_uuid\t";
  for (const char* row : {"North\tA\tHome\t1234\t", "South\tA\tHome\t5678\t"}) {
    // The header comes before each of the two rows. The second time it must not clear the store
    // again, or North would be missing below.
    read_field_line(s, field_header, nullptr, &fields);
    EXPECT_TRUE(read_field_line(s, row, nullptr, &fields));
  }
  const std::string hybrid_header = "field_uuid\tcrop_id\tcrop_name\tseed_hybrid_id\tseed_hybrid_name\t";
  for (const char* row : {"1234\t3\tCorn\t11\tH\t", "1234\t3\tCorn\t12\tH2\t"}) {
    // The return value tells the cases apart: false for a header line, true for a row that was
    // used.
    EXPECT_FALSE(read_seed_hybrid_line(s, hybrid_header, &hybrids));
    EXPECT_TRUE(read_seed_hybrid_line(s, row, &hybrids));
  }
  for (const char* row : {"Back\tA\tNo\t", "Side\tA\tNo\t"}) {
    read_farm_line(s, "farm_name\tfarm_client_name\tfarm_deleted\t", &farms);
    read_farm_line(s, row, &farms);
  }
  for (const char* row : {"B\tNo\t", "C\tNo\t"}) {
    read_client_line(s, "client_name\tclient_deleted\t", &clients);
    read_client_line(s, row, &clients);
  }
  EXPECT_EQ(paths(s), (std::vector<std::string>{"A/Home/North", "A/Home/South"}));
  EXPECT_EQ(s.config.client(0).farm(0).field(0).crop(0).seed_hybrid_size(), 2);
  std::vector<std::string> clients_and_farms;
  for (const auto& client : s.config.client()) {
    clients_and_farms.push_back(client.name());
    for (const auto& farm : client.farm()) clients_and_farms.push_back(client.name() + "/" + farm.name());
  }
  // A and Home came with the field rows. Back and Side follow from the farm rows, then B and C
  // from the client rows; no entry is named after a key.
  EXPECT_EQ(clients_and_farms, (std::vector<std::string>{"A", "A/Home", "A/Back", "A/Side", "B", "C"}));
}

// A real entry may bear a key's name: only a line holding every header key
// in its column is the header.
TEST(CffTextSections, AnEntryNamedAfterAKeyIsStillARow) {
  CffStore s;
  SectionColumns clients;
  read_client_line(s, "client_name\tclient_deleted\t", &clients);
  read_client_line(s, "client_name\tNo\t", &clients);
  ASSERT_EQ(s.config.client_size(), 1);
  EXPECT_EQ(s.config.client(0).name(), "client_name");
}

TEST(CffTextSections, FarmAndClientRowsMarkExistingEntries) {
  CffStore s;
  put(s, "Acme", "Home", "x", "1234");
  SectionColumns farms;
  read_farm_line(s, "farm_name\tfarm_client_name\tfarm_deleted\t", &farms);
  read_farm_line(s, "Home\tAcme\tYes\t", &farms);
  // "perhaps" is neither yes nor no, so the flag set by the row before stays as it is.
  read_farm_line(s, "Home\tAcme\tperhaps\t", &farms);
  EXPECT_TRUE(s.config.client(0).farm(0).deleted());
  EXPECT_EQ(s.config.client(0).farm_size(), 1);
  SectionColumns clients;
  // The columns are swapped here: cells are matched by the header and not by a fixed order.
  read_client_line(s, "client_deleted\tclient_name\t", &clients);
  read_client_line(s, "Yes\tAcme\t", &clients);
  // A row with an empty client name is skipped. It adds no client and does not bring Acme back.
  read_client_line(s, "No\t\t", &clients);
  EXPECT_TRUE(s.config.client(0).deleted());
  EXPECT_EQ(s.config.client_size(), 1);
}

TEST(CffTextSections, HostileNamesCannotAddLinesOrSections) {
  CffStore s;
  // The client and farm names would open their own rows with "[" and "#", which a reader takes for
  // a section or a line to skip. The field name tries to start a new line and section from within
  // a cell.
  pb::FieldConfig* f = put(s, "[Display Configuration]", "#farm", "a\tb\r\n[Sound Configuration]\nvolume=0", "1234");
  f->set_tillage("x\ny");
  const std::string text = whole_text(s);
  for (const std::string& line : lines_of(text)) {
    SCOPED_TRACE(line);
    if (line[0] == '[') {
      // No seed hybrid section is expected, since the field has no crops.
      EXPECT_TRUE(line == "[Field Configurations]" || line == "[Farm Configurations]" ||
                  line == "[Client Configurations]");
    }
    EXPECT_NE(line[0], '#');
  }
  CffStore back;
  read_back(back, text);
  // The tab and line breaks are gone from the field name, while the leading "[" and "#" of the
  // other names survive the round trip.
  EXPECT_EQ(paths(back), (std::vector<std::string>{"[Display Configuration]/#farm/ab[Sound Configuration]volume=0"}));
  EXPECT_EQ(back.config.client(0).farm(0).field(0).tillage(), "xy");
}

// Names that differ only by outer blanks or quotes stay apart: none is lost
// or merged into another when the text is read back.
TEST(CffTextSections, NamesWithOuterBlanksOrQuotesReadBackAsStored) {
  CffStore s;
  // These four differ by a trailing blank, by quotes, and by blanks in the client and farm names.
  // Trimming or unquoting on either way would make some of them equal.
  put(s, "Acme", "Home", "North", "0001");
  put(s, "Acme", "Home", "North ", "0002")->set_tillage("  strip");
  put(s, "Acme", "Home", "\"North\"", "0003");
  put(s, " Acme", "Home ", "North", "0004");
  const std::string text = whole_text(s);

  CffStore back;
  read_back(back, text);
  // Must hold before the next line, which relies on the second field being at index 1.
  ASSERT_EQ(paths(back), paths(s));
  EXPECT_EQ(back.config.client(0).farm(0).field(1).tillage(), "  strip");
  EXPECT_EQ(whole_text(back), text);
}

TEST(CffTextSections, UuidsThatAreNoFolderNamesAreRefused) {
  const char* hostile[] = {"../../etc", "..", "/tmp/x", "a b", "12\\34"};
  for (const char* uuid : hostile) {
    SCOPED_TRACE(uuid);
    CffStore s;
    SectionColumns columns;
    read_field_line(s, "field_name\tfield_du_uuid\t", nullptr, &columns);
    // The row itself is accepted; it is just the uuid that does not get through.
    ASSERT_TRUE(read_field_line(s, std::string("a\t") + uuid + "\t", nullptr, &columns));
    const std::string& stored = s.config.client(0).farm(0).field(0).uuid();
    EXPECT_NE(stored, uuid);
    // What is stored instead has nothing but uppercase hexadecimal digits and hyphens, so it
    // contains no slash, dot or blank.
    EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF-"), std::string::npos);
  }
}

TEST(CffTextSections, SeedHybridRowsNeedIdsAndAFieldAndDoNotRepeat) {
  CffStore s;
  put(s, "A", "F", "x", "1234");
  SectionColumns columns;
  const std::string header = "field_uuid\tcrop_id\tcrop_name\tseed_hybrid_id\tseed_hybrid_name\tcompany_id\tcompany_name\t";
  read_seed_hybrid_line(s, header, &columns);
  EXPECT_TRUE(read_seed_hybrid_line(s, "1234\t3\tCorn\t11\tH\t2\tCo\t", &columns));
  // The same row again reports success but adds nothing.
  EXPECT_TRUE(read_seed_hybrid_line(s, "1234\t3\tCorn\t11\tH\t2\tCo\t", &columns));
  // The same crop id with another hybrid id: the hybrid joins the existing crop, and no second
  // crop is made.
  EXPECT_TRUE(read_seed_hybrid_line(s, "1234\t3\tCorn\t12\tH2\t2\tCo\t", &columns));
  // An empty crop id, an unreadable hybrid id and a uuid that no field bears each make the row
  // fail. So does 99999999999, which is beyond the 32-bit range.
  EXPECT_FALSE(read_seed_hybrid_line(s, "1234\t\tCorn\t12\tH2\t2\tCo\t", &columns));
  EXPECT_FALSE(read_seed_hybrid_line(s, "1234\t3\tCorn\tx\tH2\t2\tCo\t", &columns));
  EXPECT_FALSE(read_seed_hybrid_line(s, "9999\t3\tCorn\t11\tH\t2\tCo\t", &columns));
  EXPECT_FALSE(read_seed_hybrid_line(s, "1234\t99999999999\tCorn\t11\tH\t2\tCo\t", &columns));
  const pb::FieldConfig& f = s.config.client(0).farm(0).field(0);
  ASSERT_EQ(f.crop_size(), 1);
  // The two hybrids are ids 11 and 12, from the first and third rows.
  EXPECT_EQ(f.crop(0).seed_hybrid_size(), 2);
}

}  // namespace
