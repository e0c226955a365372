// The prescription import: which folders and files of a drive it takes,
// packages unpacked, boundary shapefiles, the active field's reloads, the
// questions before a field is created (answered on this thread, which
// stands in for the GTK thread), the summaries and the shapefiles refused
// because they do not read whole.
#include "mapping/import/rx_import_runnable.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "config/cff/store/cff_lookup.h"
#include "config/display/display_config.h"
#include "geo/prescription/shapefile_fixture.h"
#include "dataproc/system_info/system_info_shared.h"
#include "io/safe_xml_input.h"
#include "mapping/import/config_package.h"
#include "mapping/import/package_key_setting.h"
#include "mapping/maps/vtlml_fixture.h"
#include "mapping/recording/companion_delivery_fixture.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

namespace fs = std::filesystem;
namespace pb = veltrin::protobuf;
using companion_delivery_test::CompanionDeliveryTest;
using companion_delivery_test::kFieldUuid;
using companion_delivery_test::take_mapping_control_types;
using companion_delivery_test::write_zip;
using Texts = std::vector<std::string>;

constexpr char kYesAllNo[] = "|Yes,All,No";

std::string vtlml(const std::string& client, const std::string& farm, const std::string& field,
                  std::vector<std::string> attributes = {"population"}) {
  const auto escaped = [](const std::string& text) {
    gchar* markup = g_markup_escape_text(text.c_str(), -1);
    std::string result = markup;
    g_free(markup);
    return result;
  };
  vtlml_fixture::Field file;
  file.client = escaped(client);
  file.farm = escaped(farm);
  file.name = escaped(field);
  file.attributes = std::move(attributes);
  return vtlml_fixture::current_layout(file);
}

void write_at(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  write_file_text(path, text);
}

// A shapefile of one square at path ("<base>.shp"); with a ".dbf" name, its
// table of one record.
void write_shapefile_member(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  const std::string base = path.substr(0, path.size() - 4);
  if (path.ends_with(".dbf")) {
    shapefile_fixture::write_records(base, {{"RATE", 'N'}}, {{"32"}});
  } else {
    shapefile_fixture::write_shapes(base, {{shapefile_fixture::square_ring(41.5, -93.5, 0.001, true)}});
  }
}

// path cut to its first size bytes.
void cut_file(const std::string& path, std::uintmax_t size) { fs::resize_file(path, size); }

// The attribute of tank 0 of the field's first prescription attribute.
std::string first_attribute(const pb::FieldConfig& field) {
  if (field.prescription_attribute_size() == 0 || field.prescription_attribute(0).tank_size() == 0) return "";
  return field.prescription_attribute(0).tank(0).attribute();
}

// "<message>|<buttons>" of a popup; buttons listed only when there are three.
std::string popup_text(const Gui::Popup& popup) {
  if (popup.buttons[2].empty()) return popup.message;
  return popup.message + "|" + popup.buttons[0] + "," + popup.buttons[1] + "," + popup.buttons[2];
}

class RxImportRunnableTest : public CompanionDeliveryTest {
 protected:
  RxImportRunnableTest() {
    EXPECT_TRUE(register_safe_xml_input());
    take_log_lines();
    std::lock_guard<std::mutex> lock(cff_store().lock);
    cff_store().config.mutable_client(0)->mutable_farm(0)->mutable_field(0)->set_unique_name("North40");
  }
  ~RxImportRunnableTest() override {
    reset_system_info_publication();
    std::lock_guard lock(display_config_mutex);
    display_config.terravo_package_key = display_config_defaults.terravo_package_key;
    display_config.terravo_package_iv = display_config_defaults.terravo_package_iv;
  }

  // Runs the import on a worker while this thread answers its popups as the
  // GTK thread does: every popup with a callback gets the next of presses
  // (1 once they run out). Returns the popups shown, in order.
  Texts run_import(const char* root, bool report, std::vector<int> presses = {}) {
    Mapping::RxImportRunnable import(root, report);
    std::atomic<bool> finished{false};
    std::thread worker([&] {
      import.run();
      finished = true;
    });
    Texts shown;
    std::size_t next = 0;
    const auto answer_popups = [&] {
      for (const PostedPopup& posted : take_gui_inbox().popups) {
        shown.push_back(popup_text(posted.popup));
        if (posted.popup.callback) posted.popup.callback(next < presses.size() ? presses[next++] : 1);
      }
    };
    while (!finished) {
      answer_popups();
      std::this_thread::yield();
    }
    worker.join();
    answer_popups();
    return shown;
  }

  static pb::FieldConfig stored_field(const std::string& client, const std::string& farm, const std::string& field) {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldIndex index;
    EXPECT_TRUE(FieldConfig::find_field(cff_store(), cff_test::single(client, farm, field), false, false, &index,
                                        nullptr, false, 0));
    const pb::FieldConfig* found = FieldConfig::field_at(cff_store(), index.client, index.farm, index.field);
    return found != nullptr ? *found : pb::FieldConfig();
  }
  static int live_fields() {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    return FieldConfig::field_count(cff_store(), false);
  }
  static void set_key_settings() {
    std::lock_guard lock(display_config_mutex);
    display_config.terravo_package_key = "000102030405060708090a0b0c0d0e0f";
    display_config.terravo_package_iv = "Sixteen-Chars-IV";
  }
  // A package of version 2.0.0 holding the prescription, written with the
  // key settings.
  static void write_package(const std::string& package, const std::string& member, const std::string& text) {
    write_at("pack/" + member, text);
    fs::create_directories(fs::path(package).parent_path());
    veltrin::mapping::ConfigPackage writer(package, 131072, veltrin::mapping::package_key_setting());
    ASSERT_TRUE(writer.add_file("pack/" + member));
    fs::remove_all("pack");
  }

  ScopedOption x86_{opt::x86, 1};
};

TEST_F(RxImportRunnableTest, OnlyTheImportFoldersAtTheTopAndTheLowerCaseKindsAreTaken) {
  const std::string north = vtlml("Client", "Farm", "North 40");
  write_at("usb/SEND TO TRELIX/north.xml", north);
  write_at("usb/SEND TO TRELIX/deeper/still/deep.xml", "<?xml version=\"1.0\"?><notvtlml/>");
  write_at("usb/other/elsewhere.xml", north);
  write_at("usb/SEND TO TRELIX/capital.XML", north);
  write_shapefile_member("usb/Mapping/rx.shp");
  write_shapefile_member("usb/Mapping/rx.dbf");
  write_at("usb/Mapping/._rx.shp", "resource fork");
  write_at("usb/Mapping/__MACOSX/hidden.shp", "shp");
  write_at("usb/Mapping/notes.txt", "text");
  fs::create_directory_symlink("..", "usb/Mapping/loop");

  EXPECT_EQ(run_import(nullptr, true), Texts{"Successfully imported 2 Terravo Prescriptions and 1 Shapefiles."});
  EXPECT_EQ(folder_tree("mapping"), (Texts{"deep.xml", "north.xml", "rx.dbf", "rx.shp", "rx.shx"}));
  EXPECT_EQ(read_file_text("mapping/north.xml"), north);
  const pb::FieldConfig field = stored_field("Client", "Farm", "North 40");
  EXPECT_EQ(field.prescription_name(), "M/north.xml");
  EXPECT_EQ(first_attribute(field), "population");
}

TEST_F(RxImportRunnableTest, APackageInAnyCaseIsUnpackedAndItsPrescriptionTied) {
  set_key_settings();
  write_package("usb/sendtotrelix/FROM DEALER.TERRAVO", "south.xml", vtlml("Client", "Farm", "North 40"));
  EXPECT_EQ(run_import(nullptr, false), Texts{});
  EXPECT_EQ(folder_tree("mapping"), Texts{"south.xml"});
  EXPECT_EQ(stored_field("Client", "Farm", "North 40").prescription_name(), "M/south.xml");
}

TEST_F(RxImportRunnableTest, APackageThatCannotBeReadIsReportedWhateverTheReportFlag) {
  const struct {
    const char* label;
    bool key_set;
    bool damaged;
  } kCases[] = {
      {"enciphered package without a key", false, false},
      {"damaged package", true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    fs::remove_all("usb");
    fs::remove_all("mapping");
    set_key_settings();
    if (c.damaged) {
      write_at("usb/mapping/rx.terravo", "not a zip");
    } else {
      write_package("usb/mapping/rx.terravo", "rx.xml", vtlml("Client", "Farm", "North 40"));
      std::lock_guard lock(display_config_mutex);
      display_config.terravo_package_key = "";
    }
    take_log_lines();
    EXPECT_EQ(run_import(nullptr, false),
              Texts{"Variable Rate Map or Boundary files were copied but some prescriptions could not be associated "
                    "with fields."});
    EXPECT_EQ(count_lines_containing(take_log_line_texts(), "Unzip FAILED for: ./usb/mapping/rx.terravo"), 1);
    EXPECT_EQ(folder_tree("mapping"), Texts{});
  }
}

TEST_F(RxImportRunnableTest, PrescriptionsAreTiedToTheFieldTheirCleanedNamesGive) {
  {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    cff_test::put(cff_store(), "Client", "Farm", "Script Field", "6f1c2a4e-0000-4000-8000-0000000000e8")
        ->set_prescription_name("S/script.js");
  }
  write_at("mapping-source/quoted.xml", vtlml("  \"Client\"  ", "Farm", "North 40", {"population", "liquid"}));
  write_at("mapping-source/script.xml", vtlml("Client", "Farm", "Script Field"));
  write_at("mapping-source/nameless.xml", vtlml("", "Farm", "North 40"));
  EXPECT_EQ(run_import("./mapping-source", true), Texts{"Successfully imported 3 Terravo Prescriptions."});
  const pb::FieldConfig north = stored_field("Client", "Farm", "North 40");
  EXPECT_EQ(north.prescription_name(), "M/quoted.xml");
  EXPECT_EQ(first_attribute(north), "");
  EXPECT_EQ(stored_field("Client", "Farm", "Script Field").prescription_name(), "S/script.js");
  EXPECT_EQ(live_fields(), 2);
}

TEST_F(RxImportRunnableTest, TheOperatorDecidesWhichNewFieldsAreCreated) {
  const std::string long_name(40, 'w');
  const auto question = [](const std::string& field) {
    return "Do you want to create a new field for <span font_desc='Italic'>New &amp; Co</span>/<span "
           "font_desc='Italic'>Farm</span>/<span font_desc='Italic'>" +
           field + "</span>?" + kYesAllNo;
  };
  const Texts questions = {question("East"), question("West"), question(std::string(30, 'w'))};
  const struct {
    const char* label;
    std::vector<int> presses;
    std::size_t asked;
    int created;
  } kCases[] = {
      {"All at the first question creates the others unasked", {2}, 1, 3},
      {"Yes, No, Yes asks for each", {1, 3, 1}, 3, 2},
      {"No to each creates none", {3, 3, 3}, 3, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    {
      std::lock_guard<std::mutex> lock(cff_store().lock);
      FieldConfig::init_store(cff_store());
      cff_test::put(cff_store(), "Client", "Farm", "North 40", kFieldUuid);
      cff_store().selected = FieldIndex{0, 0, 0};
    }
    fs::remove_all("source");
    write_at("source/east.xml", vtlml("New & Co", "Farm", "East"));
    write_at("source/west.xml", vtlml("New & Co", "Farm", "West"));
    write_at("source/long.xml", vtlml("New & Co", "Farm", long_name));
    const Texts shown = run_import("./source", true, c.presses);
    ASSERT_EQ(shown.size(), c.asked + 1);
    for (std::size_t i = 0; i < c.asked; ++i) {
      EXPECT_NE(std::find(questions.begin(), questions.end(), shown[i]), questions.end()) << shown[i];
    }
    EXPECT_EQ(shown.back(), "Successfully imported 3 Terravo Prescriptions.");
    EXPECT_EQ(live_fields(), 1 + c.created);
    if (c.created == 3) {
      EXPECT_EQ(stored_field("New & Co", "Farm", std::string(30, 'w')).prescription_name(), "M/long.xml");
      EXPECT_EQ(stored_field("New & Co", "Farm", "East").prescription_name(), "M/east.xml");
    }
  }
}

TEST_F(RxImportRunnableTest, ANameTakenByADeletedFieldIsNotCreatedAgain) {
  {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    cff_test::put(cff_store(), "Client", "Farm", "Old <Field>", "6f1c2a4e-0000-4000-8000-0000000000e9")
        ->set_deleted(true);
  }
  write_at("source/old.xml", vtlml("Client", "Farm", "Old <Field>"));
  EXPECT_EQ(run_import("./source", false),
            Texts{"Field <span font_desc='Italic'>Client</span>/<span font_desc='Italic'>Farm</span>/<span "
                  "font_desc='Italic'>Old &lt;Field&gt;</span> could not be created because another field with this "
                  "name already exists."});
  EXPECT_EQ(live_fields(), 1);
}

TEST_F(RxImportRunnableTest, BoundaryShapefilesAndTheActiveFieldsFilesReloadItsMaps) {
  const struct {
    const char* label;
    std::vector<std::string> files;
    std::vector<int32_t> reloads;
    std::string boundary;
    uint8_t system_mode = 0;
  } kCases[] = {
      {"a boundary named after the field's unique name",
       {"North40_b01.shp", "North40_B2.shp", "north40_B03.shp"},
       {},
       "M/North40_b01"},
      {"the active prescription copied again", {"north rx.xml"}, {MAPPING_CONTROL_IN_LOAD_PRESCRIPTION}, ""},
      {"the active boundary copied again", {"edge.shp"}, {MAPPING_CONTROL_IN_LOAD_BOUNDARY}, ""},
      {"the planting files while side-dressing", {"north rx.xml", "edge.shp"}, {}, "", 2},
      {"the side-dress files while side-dressing",
       {"side rx.xml", "side edge.shp"},
       {MAPPING_CONTROL_IN_LOAD_PRESCRIPTION, MAPPING_CONTROL_IN_LOAD_BOUNDARY},
       "",
       2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    {
      std::lock_guard<std::mutex> lock(cff_store().lock);
      pb::FieldConfig* north = cff_store().config.mutable_client(0)->mutable_farm(0)->mutable_field(0);
      north->set_prescription_name("M/north rx.xml");
      north->set_boundary_name("M/edge");
      north->set_sidedress_prescription_name("M/side rx.xml");
      north->set_sidedress_boundary_name("M/side edge");
    }
    system_info_data mode;
    mode.system_mode = c.system_mode;
    mode.publish();
    fs::remove_all("source");
    for (const std::string& file : c.files) {
      if (file.ends_with(".xml")) {
        write_at("source/" + file, vtlml("Client", "Farm", "North 40"));
      } else {
        write_shapefile_member("source/" + file);
      }
    }
    run_import("./source", false);
    EXPECT_EQ(take_mapping_control_types(), c.reloads);
    if (!c.boundary.empty()) {
      EXPECT_EQ(stored_field("Client", "Farm", "North 40").boundary_name(), c.boundary);
    }
  }
}

TEST_F(RxImportRunnableTest, TheSummaryTellsWhatWasImported) {
  const struct {
    const char* label;
    std::vector<std::string> files;
    bool report;
    Texts shown;
  } kCases[] = {
      {"nothing, reported", {}, true, {"No files to Import."}},
      {"nothing, not reported", {}, false, {}},
      {"shapefiles only", {"a.shp", "a.dbf", "b.shp"}, true, {"Successfully imported 2 Shapefiles."}},
      {"a prescription without names", {"a.xml"}, true, {"Successfully imported 1 Terravo Prescriptions."}},
      {"success, not reported", {"a.shp"}, false, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    fs::remove_all("source");
    fs::create_directory("source");
    for (const std::string& file : c.files) {
      if (file.ends_with(".xml")) {
        write_at("source/" + file, "bytes");
      } else {
        write_shapefile_member("source/" + file);
      }
    }
    EXPECT_EQ(run_import("./source", c.report), c.shown);
  }
}

TEST_F(RxImportRunnableTest, ShapefilesThatDoNotReadWholeAreNamedAndNotCopied) {
  const auto cut = [](const char* member, std::uintmax_t size) {
    return [member, size] { cut_file(std::string("source/") + member, size); };
  };
  const auto cut_end = [](const char* member, std::uintmax_t bytes) {
    return [member, bytes] {
      const std::string path = std::string("source/") + member;
      cut_file(path, fs::file_size(path) - bytes);
    };
  };
  const struct {
    const char* label;
    std::function<void()> damage;
  } kCases[] = {
      {"shapes cut after the header", cut("cut.shp", 150)},
      {"shapes cut inside the header", cut("cut.shp", 60)},
      {"index cut after the header", cut("cut.shx", 104)},
      {"index cut inside the header", cut("cut.shx", 20)},
      {"fewer records than shapes", [] { shapefile_fixture::write_records("source/cut", {{"RATE", 'N'}}, {}); }},
      {"more records than shapes",
       [] { shapefile_fixture::write_records("source/cut", {{"RATE", 'N'}}, {{"32"}, {"34"}}); }},
      {"table cut inside its header", cut("cut.dbf", 20)},
      {"table cut inside its record", cut_end("cut.dbf", 2)},
      {"table of other bytes", [] { write_at("source/cut.dbf", std::string(200, 'x')); }},
      {"empty table", cut("cut.dbf", 0)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    fs::remove_all("source");
    fs::remove_all("mapping");
    for (const char* file : {"good.shp", "cut.shp", "cut.dbf"}) write_shapefile_member(std::string("source/") + file);
    c.damage();
    {
      std::lock_guard<std::mutex> lock(cff_store().lock);
      cff_store().config.mutable_client(0)->mutable_farm(0)->mutable_field(0)->set_boundary_name("M/cut");
    }
    for (const bool report : {true, false}) {
      SCOPED_TRACE(report);
      const Texts named{"These shapefiles could not be read and were not imported: cut.shp"};
      Texts expected = named;
      if (report) expected.push_back("Successfully imported 1 Shapefiles.");
      EXPECT_EQ(run_import("./source", report), expected);
      for (const char* member : {"cut.shp", "cut.shx", "cut.dbf"}) {
        EXPECT_FALSE(fs::exists(std::string("mapping/") + member)) << member;
      }
      EXPECT_TRUE(fs::exists("mapping/good.shp"));
      EXPECT_TRUE(take_mapping_control_types().empty()) << "the active boundary's refused file reloads nothing";
    }
  }
}

// A shapefile without an attribute table is whole: its polygons are all a
// boundary needs.
TEST_F(RxImportRunnableTest, AShapefileWithoutItsTableIsImported) {
  write_shapefile_member("source/bare.shp");
  EXPECT_EQ(run_import("./source", true), Texts{"Successfully imported 1 Shapefiles."});
  EXPECT_EQ(folder_tree("mapping"), (Texts{"bare.shp", "bare.shx"}));
}

TEST_F(RxImportRunnableTest, WithoutADriveNothingIsImported) {
  const ScopedOption on_display(opt::x86, 0);
  write_file_text("usb", "a file where the mount point goes");
  EXPECT_EQ(run_import(nullptr, true), Texts{"Please insert USB Flash drive, and try again"});
  EXPECT_FALSE(fs::exists("mapping"));
}

TEST_F(RxImportRunnableTest, AFailedCopyIsReported) {
  write_shapefile_member("source/rx.shp");
  write_at("mapping/rx.shp/blocking", "a folder where the copy goes");
  EXPECT_EQ(run_import("./source", true),
            Texts{"Variable Rate Map or Boundary files were copied but some prescriptions could not be associated "
                  "with fields."});
}

}  // namespace
