// The Data tab (window 64), the export (66), import (65) and web setup
// (69) screens on the real main window, with the data jobs run at once and
// a working folder of the test's own whose "./usb" stands for the drive:
// the hub's pages and where its tiles lead, the drive list behind the
// insert popup, the file lists of the import kinds and the backups, the
// planter names an export refuses, the overwrite question, the swath
// coverage and mapping exports, the imports of recorded field-map data,
// swath coverage, prescriptions and demo files, the waits of the field-map
// data search and import, which go on every end, and the display sharing
// refusals and address check.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "companion/remote_display.h"
#include "config/cff/cff_test_support.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/store/cff_store.h"
#include "event/event_bus.h"
#include "fieldmap/field_map_file_events.h"
#include "fieldmap/file_copy.h"
#include "geo/prescription/shapefile_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/data_management/data_management_screens.h"
#include "gui/data_management/data_screen_fixture.h"
#include "gui/data_management/import_export/field_map_data_import.h"
#include "gui/data_management/jobs/swath_coverage_jobs.h"
#include "gui/data_management/jobs/swath_transfer_done.h"
#include "gui/data_management/jobs/usb_drive_picker.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/popups/listed_popups.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/data_jobs.h"
#include "packets/comm_in_packets.h"
#include "packets/gui_result_packets.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

// These tests open the data screens on the main window, act through taps, list choices and popup
// answers, and check the popups, files, store contents and thread commands that follow. Data jobs
// run inside the call that starts them, so their files and result packets exist as soon as that
// call returns. The screens learn of a swath result only when the test passes it to the done
// function, which leaves room to probe the time in between. The helpers that read queues and log
// lines also empty them, so a call whose result is dropped marks the start of the next check. The
// GUI data, the field store and the display sharing flags outlive a screen, so the fixture resets
// them around each test.
constexpr int kDataTab = 64;

void write_file(const std::string& path, const std::string& text = "x") {
  // An output stream creates a file but no folders, so the parents come first. An existing file is
  // replaced, which lets a test change a source between two exports.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

// post_selection() gives this uuid to the selected field, so "data/0a1b2c3d" is the folder from
// which a swath export takes its files.
constexpr char kDataTabFieldUuid[] = "0a1b2c3d";
constexpr char kSmithNorthUuid[] = "0a1b2c3d-0000-4000-8000-000000000001";
constexpr char kJonesWestUuid[] = "0a1b2c3d-0000-4000-8000-000000000002";
constexpr char kStrayEastUuid[] = "0a1b2c3d-0000-4000-8000-000000000003";

// The head of a recorded field-map file naming its client, farm and field.
std::string field_map_head(const char* client, const char* farm, const char* field, const char* uuid) {
  // The uuid decides the folder under "data/" into which an import copies the file, and the names
  // decide under which client and farm it is listed. The data section stays empty, since the tests
  // need the head alone.
  return std::string("[Field Map]\nfile_format=16\n[Configuration]\nfield_name=") + field +
         "\nfield_client_name=" + client + "\nfield_farm_name=" + farm + "\nfield_du_uuid=" + uuid + "\n[Data]\n";
}

// Mounts less unmounts in the debug-log lines since the last call.
int usb_mounts_held() {
  // The result is a change since the last call, not a total, so it can be negative: a mount before
  // one call and its unmount before the next give 1 and then -1. Tests drop one result first to
  // leave out earlier mounts.
  int held = 0;
  for (const std::string& line : take_log_lines()) {
    if (line.find("Unmounting USB drive") != std::string::npos) {
      --held;
    } else if (line.find("Mounting USB drive") != std::string::npos) {
      ++held;
    }
  }
  return held;
}

bool store_has_field(const std::string& uuid) {
  // The lookup takes the store's lock itself, as clear_store() does, so a caller must not already
  // hold it.
  std::lock_guard<std::mutex> lock(cff_store().lock);
  FieldIndex index;
  return FieldConfig::find_field_by_uuid(cff_store(), uuid, &index, nullptr, false);
}

// The arguments run field, farm, client. No uuid is set here; post_selection() adds it where a
// field with a folder is wanted.
veltrin::protobuf::ClientFarmFieldSingleConfig data_tab_selection(const char* field, const char* farm,
                                                                  const char* client) {
  veltrin::protobuf::ClientFarmFieldSingleConfig selection;
  selection.mutable_field()->set_name(field);
  selection.mutable_farm()->set_name(farm);
  selection.mutable_client()->set_name(client);
  return selection;
}

// What the GUI inbox held: the popups posted (not withdrawn) and the results
// of swath jobs.
struct DataTabInbox {
  std::vector<std::string> popups;
  std::vector<GuiValuePacket> swath_results;
};

// Empties the whole inbox, so packets of other types are released and lost to later calls. What is
// kept is copied out first, because a packet may not be read after its release.
DataTabInbox take_data_tab_inbox() {
  DataTabInbox inbox;
  while (void* packet = ThreadComm::gui_in_pop()) {
    const int32_t type = *static_cast<const int32_t*>(packet);
    if (type == GUI_DATA_IN_POPUP) {
      const auto* request = static_cast<const GuiPopupPacket*>(packet);
      // A withdrawal is also a popup packet, so both the action and the active flag are checked
      // before the message counts as posted.
      if (request->action == GUI_POPUP_POST && request->popup.active) inbox.popups.push_back(request->popup.message);
    } else if (type == GUI_DATA_IN_SWATH_EXPORT_DONE || type == GUI_DATA_IN_SWATH_IMPORT_DONE) {
      inbox.swath_results.push_back(*static_cast<const GuiValuePacket*>(packet));
    }
    release_gui_packet(packet);
  }
  return inbox;
}

// The swath map holds and releases posted to the mapping control thread.
std::vector<int32_t> take_mapping_commands() {
  // Drains the queue and keeps the two hold commands in the order they were posted. Other mapping
  // commands are released unseen, so an empty result means neither a hold nor a release was
  // posted.
  std::vector<int32_t> types;
  while (void* packet = ThreadComm::mapping_control_in_pop()) {
    const int32_t type = *static_cast<const int32_t*>(packet);
    if (type == MAPPING_CONTROL_IN_SWATH_MAPS_BUSY || type == MAPPING_CONTROL_IN_SWATH_MAPS_READY) {
      types.push_back(type);
    }
    release_mapping_control_packet(packet);
  }
  return types;
}

// Stands in for the field-map writer: copies each file it is asked to.
class DataTabFileCopier {
 public:
  DataTabFileCopier() {
    // The handler captures this object, so the destructor unsubscribes it through the same owner
    // token. A test has to create the copier before it starts a copy, or nobody answers the
    // request.
    veltrin::event::EventBus::instance().subscribe<veltrin::event::FieldMapFileCopyEvent>(
        owner_, std::function<void(veltrin::event::FieldMapFileCopyEvent*)>([this](auto* event) {
          // The destination is noted before the outcome is known, so the list counts requests,
          // refused ones included.
          copies.push_back(event->destination());
          std::string error = "Refused";
          // With refuse set, the short circuit skips the copy altogether and the error keeps its
          // initial text, "Refused".
          const bool copied = !refuse && copy_file_locked(event->source(), event->destination(), 0, &error, -1) == 1;
          // A null pointer reports success. The error string is local to this handler, so its
          // pointer is good only during the call.
          event->complete(copied ? nullptr : &error);
        }),
        "data-tab-copier");
  }
  ~DataTabFileCopier() { veltrin::event::EventBus::instance().unsubscribeAll(owner_.get()); }
  // A copy would share the owner token while the subscribed handler still pointed at the first
  // object, and destroying either one would end the subscription.
  DataTabFileCopier(const DataTabFileCopier&) = delete;
  DataTabFileCopier& operator=(const DataTabFileCopier&) = delete;

  // Written on the copier's thread, read after the request has been answered.
  std::vector<std::string> copies;
  // Set before a copy is asked: each copy fails, as with the drive pulled.
  bool refuse = false;

 private:
  std::shared_ptr<int> owner_ = std::make_shared<int>();
};

class DataTabScreensTest : public CropScreenTest {
 protected:
  // The base class may skip the test, and then nothing more is set up. The working folder is
  // entered before the rest, as the tests use relative paths such as "usb" and "data".
  void SetUp() override {
    CropScreenTest::SetUp();
    if (IsSkipped()) return;
    working_.emplace(folder_.path());
    run_data_jobs_at_once();
    // Both sharing flags are global to the program, so they are cleared here and again in
    // TearDown().
    remote_display_set_enabled(false);
    remote_display_set_serving(false);
    // Takes out the pause of the field-map import so that the tests do not wait; TearDown() sets
    // it to 2000 ms.
    set_field_map_import_pause_ms(0);
    clear_store();
    set_cff_links(&links_);
  }
  void TearDown() override {
    // Drops a drive source that a test may have set, so that the next test starts with the one
    // that a null pointer selects.
    set_data_drive_source(nullptr);
    // The store side holds a pointer to links_, a member of this fixture, so it is cleared before
    // the fixture is destroyed.
    set_cff_links(nullptr);
    clear_store();
    set_field_map_import_pause_ms(2000);
    while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_pop()) delete packet;
    set_data_job_runner(nullptr);
    // A test that stops between the start of a swath job and its done call leaves these flags set,
    // and the next test's export or import would then be refused.
    set_swath_export_in_progress(false);
    set_swath_import_in_progress(false);
    // Empties the mapping queue so that a hold left by this test is not counted by the next one.
    take_mapping_commands();
    remote_display_set_enabled(false);
    remote_display_set_serving(false);
    working_.reset();
    CropScreenTest::TearDown();
  }
  static std::vector<std::string> rows(ConfigScreen& screen) {
    std::vector<std::string> texts;
    SelectionWindow& editor = screen.selection_window();
    // Reads the first column of the rows in the list now open, in the order shown; a list without
    // rows gives an empty vector.
    for (int row = 0; row < editor.row_count(); ++row) texts.push_back(editor.text_at(row, 0));
    return texts;
  }
  // "Enabled", the first of the two choice buttons.
  // The grid is laid out when drawn.
  static void tap_enabled(ConfigScreen& screen) {
    ImageSurface image;
    screen.draw(image.cr());
    tap(183, 286);
  }
  // The drive list through "Browse": the insert popup's answer lists "./usb".
  static void browse_drives(ConfigScreen& screen, int browse_tag) { screen.on_popup_answer(browse_tag, 1); }

  // The selection of the GUI data, the field with a folder of its own, and
  // the display's serial number.
  static void post_selection(veltrin::protobuf::ClientFarmFieldSingleConfig selection, uint32_t serial) {
    // The selection is passed by value, so the uuid is added to a copy and the caller's message
    // stays as it was.
    selection.mutable_field()->set_uuid(kDataTabFieldUuid);
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    system_info_data info{};
    info.serial_number = serial;
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
    // The two packets wait in the queue until a tick handles them, so without it a screen opened
    // next would still see the old selection and serial number.
    gui_data()->tick();
  }

  static void clear_store() {
    // Puts the store back to its initial state under its lock. It runs in SetUp() and TearDown(),
    // so a field found by store_has_field() was added by the test itself.
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }

  CleanBus clean_bus_;
  cff_test::RecordingLinks links_;
  TempDir folder_;
  std::optional<ScopedWorkingDir> working_;
};

// Pages there and back first, then opens the hub anew for each tile, because a tap that leads to
// another window leaves the hub.
TEST_F(DataTabScreensTest, TheHubShowsTwoPagesAndItsTilesOpenTheirScreens) {
  auto& hub = shown_from<ConfigDataScreen>(11, kDataTab);
  EXPECT_EQ(text_in(hub.title_box()), "Setup & Configuration");
  EXPECT_EQ(hub.page(), 1);
  EXPECT_EQ(text_in(hub.text_box(0)), "Export");
  EXPECT_EQ(text_in(hub.text_box(11)), "Backup or restore data\nfrom a USB Drive");
  ImageSurface image;
  hub.draw(image.cr());
  tap_down();
  EXPECT_EQ(hub.page(), 2);
  EXPECT_EQ(text_in(hub.text_box(0)), "Cleanup Field Map Files");
  EXPECT_EQ(text_in(hub.text_box(2)), "Cleanup Missing Population");
  tap_down();  // the page already shown
  EXPECT_EQ(hub.page(), 2);
  tap_up();
  EXPECT_EQ(hub.page(), 1);
  struct Case {
    Rect tile;
    int window;
  };
  // The tiles stand in two columns, x 1 and 271, and three rows 128 apart, y 97, 225 and 353. The
  // tile at 271, 225 is missing here because it opens a list on the hub itself instead of another
  // window.
  for (const Case& c : {Case{{1, 97, 268, 126}, 66}, Case{{271, 97, 268, 126}, 65}, Case{{1, 225, 268, 126}, 69},
                        Case{{1, 353, 268, 126}, 67}, Case{{271, 353, 268, 126}, 68}}) {
    SCOPED_TRACE(c.window);
    shown_from<ConfigDataScreen>(11, kDataTab);
    tap_rect(c.tile);
    EXPECT_EQ(current_window_id(), c.window);
  }
  shown_from<ConfigDataScreen>(11, kDataTab);
  tap_enter();
  EXPECT_EQ(current_window_id(), 15);
}

TEST_F(DataTabScreensTest, TheUpdateListWithoutImagesSaysSoAndStaysOpen) {
  // The drive exists but is empty, so the list opens without rows and the popup gives the reason.
  std::filesystem::create_directories("usb");
  auto& hub = shown_from<ConfigDataScreen>(11, kDataTab);
  take_posted_popups();
  tap_rect({271, 225, 268, 126});  // "Software Update"
  ASSERT_EQ(hub.selection_window().active_item(), ConfigDataScreen::kUpdateListItem);
  EXPECT_EQ(hub.selection_window().row_count(), 0);
  EXPECT_EQ(popup_messages(), (std::vector<std::string>{"No update files were found."}));
  // Going back closes the list first and leaves the hub on the screen.
  hub.back();
  EXPECT_EQ(hub.selection_window().active_item(), 0);
  EXPECT_EQ(current_window_id(), kDataTab);
}

// Checks the two directions of the naming: file names to rows for a kind, and a chosen row back to
// the file to load.
TEST_F(DataTabScreensTest, ImportListsTheKindsFilesWithTheCursorOnTheDefault) {
  struct Case {
    int kind;
    std::vector<std::string> names;
    std::vector<std::string> rows;
    int cursor;
  };
  // In the first case the name "_PlantCfg.cfg" has nothing before its suffix and gives no row,
  // while the default file becomes "Default" in second place, so the cursor is 1. Files of another
  // kind are passed over, and the order of the names is kept.
  const Case cases[] = {
      {0, {"North_PlantCfg.cfg", "Orvane_PlantingConfig.cfg", "_PlantCfg.cfg"}, {"North", "Default"}, 1},
      {0, {"Orvane_FieldConfig.cfg", "a_SysCfg.cfg"}, {"Old (2008) Configuration"}, 0},
      {1, {"Orvane_SystemConfig.cfg", "b_SysCfg.cfg", "b_PlantCfg.cfg"}, {"Default", "b"}, 0},
      {5, {"c_FieldsCfg.cfg", "Orvane_FieldsConfig.cfg"}, {"c", "Default"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Starts at a value no case expects, so a call that leaves the cursor unset fails the check.
    int cursor = -2;
    EXPECT_EQ(config_import_rows(c.kind, c.names, &cursor), c.rows);
    EXPECT_EQ(cursor, c.cursor);
  }
  EXPECT_EQ(config_import_file(0, "Default"), "Orvane_PlantingConfig.cfg");
  EXPECT_EQ(config_import_file(0, "Old (2008) Configuration"), "Orvane_FieldConfig.cfg");
  EXPECT_EQ(config_import_file(1, "b"), "b_SysCfg.cfg");
  // For kind 8 the row is the name of a folder, and the file to load has a fixed name inside it.
  EXPECT_EQ(config_import_file(8, "DisplayUnit_0042"), "DisplayUnit_0042/Orvane_Config.txt");
}

TEST_F(DataTabScreensTest, BackupsAndExportedConfigurationsAreListedByTheirNames) {
  // The expected list is in name order although "x" is written first. ".config" has no name before
  // its ending and is left out, and so is the ".planter_config" file, whose ending differs.
  write_file("config/backup/x.config");
  write_file("config/backup/.config");
  write_file("config/backup/2026-01-02.config");
  write_file("config/backup/2026-01-02.planter_config");
  std::vector<std::string> backups;
  ASSERT_TRUE(backup_rows("./config/backup/", &backups));
  EXPECT_EQ(backups, (std::vector<std::string>{"2026-01-02", "x"}));
  std::vector<std::string> none;
  // A missing folder is reported as a failure, unlike a folder that merely holds no backups.
  EXPECT_FALSE(backup_rows("./config/none/", &none));

  // Just the first folder qualifies: the second lacks the configuration file, and the third has a
  // letter where the number belongs.
  write_file("usb/DisplayUnit_17/Orvane_Config.txt");
  write_file("usb/DisplayUnit_18/other.txt");
  write_file("usb/DisplayUnit_x/Orvane_Config.txt");
  EXPECT_EQ(exported_config_rows("./usb"), (std::vector<std::string>{"DisplayUnit_17"}));
}

// Follows one import from the tile to the last question and stops there, so nothing is loaded.
// Each Enter accepts the row under the cursor.
TEST_F(DataTabScreensTest, ImportGoesFromTheDriveListToTheFileListAndAsksBeforeLoading) {
  write_file("usb/Trelix Orvane/Orvane_PlantingConfig.cfg");
  write_file("usb/Trelix Orvane/North_PlantCfg.cfg");
  auto& import = shown_from<ConfigDataImportScreen>(kDataTab, 65);
  EXPECT_EQ(text_in(import.title_box()), "Data Import");
  tap_rect({1, 97, 268, 126});  // "Planting Config"
  ASSERT_EQ(import.selection_window().active_item(), ConfigDataImportScreen::kDriveListItem);
  EXPECT_EQ(popup_messages(), (std::vector<std::string>{"Please insert a USB key."}));
  EXPECT_TRUE(rows(import).empty());  // present drives only after "Browse"
  browse_drives(import, 10);
  ASSERT_EQ(rows(import), (std::vector<std::string>{"./usb"}));
  tap_enter();
  ASSERT_EQ(import.selection_window().active_item(), ConfigDataImportScreen::kFileListItem);
  std::vector<std::string> listed = rows(import);
  // The directory gives its entries in no fixed order, so the rows are sorted for the comparison.
  // The cursor is checked by the text of its row for the same reason.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"Default", "North"}));
  EXPECT_EQ(import.selection_window().text_at(import.selection_window().selected_row(), 0), "Default");
  take_posted_popups();
  tap_enter();
  EXPECT_EQ(import.chosen_file(), "Orvane_PlantingConfig.cfg");
  EXPECT_EQ(import.selection_window().active_item(), 0);
  const std::vector<std::string> asked = popup_messages();
  // Other popups may come before the question, so only the last one is compared.
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(),
            "Are you sure that you want to import Orvane_PlantingConfig.cfg from the Trelix Orvane directory on the "
            "USB flash drive?  This will overwrite the planter, crops, and fields that are currently configured in "
            "the system.");
}

TEST_F(DataTabScreensTest, ImportOfAKindWithoutFilesShowsItsMessage) {
  std::filesystem::create_directories("usb/Trelix Orvane");
  // The file has the right suffix but no name before it, so it yields no row. The kind then counts
  // as having no files, and the message appears in place of an empty list.
  write_file("usb/Trelix Orvane/_SysCfg.cfg");
  auto& import = shown_from<ConfigDataImportScreen>(kDataTab, 65);
  tap_rect({271, 97, 268, 126});  // "System Config"
  browse_drives(import, 10);
  take_posted_popups();
  tap_enter();
  EXPECT_EQ(import.selection_window().active_item(), 0);
  EXPECT_EQ(popup_messages(), (std::vector<std::string>{"No system configurations were found on the USB drive."}));
}

TEST_F(DataTabScreensTest, ExportRefusesPlanterNamesThatAreNoPlainFileName) {
  // An empty planter name selects the default file of the kind; any other name is put before the
  // kind's suffix.
  EXPECT_EQ(data_export_file_name(0, ""), "Orvane_PlantingConfig.cfg");
  EXPECT_EQ(data_export_file_name(1, "North"), "North_SysCfg.cfg");
  EXPECT_EQ(data_export_file_name(5, ""), "Orvane_FieldsConfig.cfg");
  std::filesystem::create_directories("usb");
  // The names would climb out of the folder, reach into a subfolder, name the parent itself, or
  // put a control character into a file name.
  for (const char* name : {"../up", "a/b", "..", "tab\there"}) {
    SCOPED_TRACE(name);
    auto& exporter = shown_from<ConfigDataExportScreen>(kDataTab, 66);
    tap_rect({1, 97, 268, 94});  // "Planting Config"
    ASSERT_EQ(exporter.selection_window().active_item(), ConfigDataExportScreen::kDriveListItem);
    browse_drives(exporter, 4);
    tap_enter();
    ASSERT_EQ(exporter.selection_window().active_item(), ConfigDataExportScreen::kPlanterNameItem);
    take_posted_popups();
    exporter.selection_window().set_edit_text(ConfigDataExportScreen::kPlanterNameLength, name);
    tap_enter();
    EXPECT_EQ(popup_messages(), (std::vector<std::string>{"Only files and folders on the USB drive can be used."}));
    // The refusal has to come before the export folder is created, so that a bad name leaves no
    // trace on the drive.
    EXPECT_FALSE(std::filesystem::exists("usb/Trelix Orvane"));
    EXPECT_FALSE(std::filesystem::exists("up_PlantCfg.cfg"));
  }
}

// A drive source whose drives cannot be listed.
class UnlistableDrives final : public RemovableDriveSource {
 public:
  // Returns false without touching the list, which differs from success with no drives.
  bool list(std::vector<RemovableDrive>*) override { return false; }
};

// The detecting popup has to be withdrawn on each outcome of the listing, even while it waits in
// the queue and is not the one shown.
TEST_F(DataTabScreensTest, TheDetectingPopupEndsAlsoWhileAnotherPopupShows) {
  struct Case {
    const char* name;
    bool drive;
    bool unlistable;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"a drive", true, false, {"./usb"}},
      {"no drive", false, false, {}},
      {"the listing fails", true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.drive) std::filesystem::create_directories("usb");
    // A null source goes back to the usual one, which lists "./usb" when that folder exists. In
    // the last case the folder exists too, so the empty list comes from the failed listing alone.
    set_data_drive_source(c.unlistable ? std::make_shared<UnlistableDrives>() : nullptr);
    auto& exporter = shown_from<ConfigDataExportScreen>(kDataTab, 66);
    tap_rect({1, 97, 268, 94});  // "Planting Config"
    gui_data()->tick();
    ASSERT_NE(popup_manager().current_popup(), nullptr);
    ASSERT_EQ(popup_manager().current_popup()->message, "Please insert a USB key.");
    // "Browse" answers the insert popup, and another popup shows before the
    // drives are listed: the detecting popup is posted behind it.
    Popup other;
    // Priority puts this notice ahead of the popups that are posted while it shows.
    other.priority = true;
    other.set_text("Another notice");
    other.post();
    gui_data()->tick();
    popup_manager().on_popup_button_pressed(popup_manager().window().label, 1);
    browse_drives(exporter, 4);
    gui_data()->tick();
    EXPECT_EQ(rows(exporter), c.rows);
    other.cancel();
    gui_data()->tick();
    // With the notice cancelled, a detecting popup left in the queue would now come up as the
    // current one. The list is checked as well, to catch one that waits unseen.
    EXPECT_EQ(popup_manager().current_popup(), nullptr);
    EXPECT_TRUE(popup_manager().popup_list().empty());
    // The next case may expect no drive, so the folder is taken away after each pass.
    std::filesystem::remove_all("usb");
  }
}

TEST_F(DataTabScreensTest, ExportAsksBeforeItOverwritesAFile) {
  // The text "kept" tells this file from an exported one, so the check at the end notices any
  // write.
  write_file("usb/Trelix Orvane/Orvane_SystemConfig.cfg", "kept");
  auto& exporter = shown_from<ConfigDataExportScreen>(kDataTab, 66);
  tap_rect({271, 97, 268, 94});  // "System Config"
  browse_drives(exporter, 4);
  tap_enter();
  take_posted_popups();
  tap_enter();  // "Default"
  // The row "Default" stands for an empty planter name, which selects the default file that is
  // already on the drive.
  EXPECT_EQ(exporter.planter_name(), "");
  EXPECT_EQ(popup_messages(), (std::vector<std::string>{"Do you want to export the system configuration and "
                                                        "overwrite the existing file on the USB drive?"}));
  std::ifstream kept("usb/Trelix Orvane/Orvane_SystemConfig.cfg");
  std::string text;
  kept >> text;
  // The question is still unanswered here, so the old content must be in place.
  EXPECT_EQ(text, "kept");
}

TEST_F(DataTabScreensTest, SwathArchivesAreNamedByTwelveSafeCharactersOfEachName) {
  struct Case {
    const char* field;
    const char* farm;
    const char* client;
    uint32_t serial;
    const char* archive;
  };
  // Each name is cut to twelve characters, and those other than letters and digits become
  // underscores: "Field #1 (east)" is cut to "Field #1 (ea" and gives "Field__1__ea". A name
  // without letters or digits drops out together with its separator. The serial number is padded
  // to five digits, 42 to "00042", and a longer one such as 1234567 is kept whole.
  const Case cases[] = {
      {"Field #1 (east)", "Home", "Smith & Sons", 42, "Field__1__ea_Home_Smith___Sons_00042_LintrelCvg.zip"},
      {"", "", "", 42, "00042_LintrelCvg.zip"},
      {"  ", "#", "Jones", 1234567, "Jones_1234567_LintrelCvg.zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    EXPECT_EQ(swath_export_file_name(data_tab_selection(c.field, c.farm, c.client), c.serial), c.archive);
  }
}

// Holds the export at the point where its job has finished but its result is not handled yet, and
// tries a second export there.
TEST_F(DataTabScreensTest, SwathExportHoldsTheMapsWritesTheArchiveAndRefusesASecondMeanwhile) {
  post_selection(data_tab_selection("North 40", "Home", "Smith & Sons"), 42);
  // The field's folder needs to exist for the export to start, and this file gives the archive
  // something to hold.
  write_file(std::string("data/") + kDataTabFieldUuid + "/planted.tm", "tiles");
  std::filesystem::create_directories("usb");
  auto& exporter = shown_from<ConfigDataExportScreen>(kDataTab, 66);
  take_posted_popups();
  const Rect swath_tile{1, 289, 268, 94};
  tap_rect(swath_tile);
  EXPECT_EQ(take_data_tab_inbox().popups,
            (std::vector<std::string>{"Are you sure you want to Export your Swath Coverage Data to a USB key? (This "
                                      "may take several minutes)"}));
  exporter.on_popup_answer(3, 1);
  EXPECT_EQ(text_in(exporter.text_box(9)), "Export in progress.");
  // Only the hold has been posted so far. The release comes with swath_export_done(), although the
  // archive is already written.
  EXPECT_EQ(take_mapping_commands(), (std::vector<int32_t>{MAPPING_CONTROL_IN_SWATH_MAPS_BUSY}));
  const std::string archive = "usb/SendToTrelix/North_40_Home_Smith___Sons_00042_LintrelCvg.zip";
  EXPECT_TRUE(std::filesystem::is_regular_file(archive));

  DataTabInbox inbox = take_data_tab_inbox();
  // The job ran within the answer above, so its result packet already waits in the inbox. Until it
  // is handed on, the export counts as running.
  ASSERT_EQ(inbox.swath_results.size(), 1u);
  EXPECT_EQ(inbox.swath_results[0].type, GUI_DATA_IN_SWATH_EXPORT_DONE);
  EXPECT_EQ(inbox.swath_results[0].value, 1);
  tap_rect(swath_tile);  // the result not handled yet
  // Answers the question as if it had still been open when the first export began. The tap and
  // this answer are each refused, hence two equal messages.
  exporter.on_popup_answer(3, 1);
  EXPECT_EQ(take_data_tab_inbox().popups,
            (std::vector<std::string>{
                "Swath Coverage Data is already being exported. Only one export may be performed simultaneously.",
                "Swath Coverage Data is already being exported. Only one export may be performed simultaneously."}));
  // A refused export must not post a second hold, since just one release follows.
  EXPECT_TRUE(take_mapping_commands().empty());

  swath_export_done(inbox.swath_results[0].value);
  EXPECT_EQ(take_data_tab_inbox().popups, (std::vector<std::string>{"Swath Coverage Map exported successfully."}));
  EXPECT_EQ(take_mapping_commands(), (std::vector<int32_t>{MAPPING_CONTROL_IN_SWATH_MAPS_READY}));
  // The tile's text goes back to its normal wording on the next update, not in the done call.
  exporter.update(gui_data(), 0);
  EXPECT_EQ(text_in(exporter.text_box(9)), "Share Swath Coverage Map\nwith another Trelix System.");
}

TEST_F(DataTabScreensTest, ASwathExportThatCannotStartEndsAsAFailedOne) {
  std::filesystem::create_directories("usb");
  auto& exporter = shown_from<ConfigDataExportScreen>(kDataTab, 66);
  struct Case {
    const char* name;
    bool thread;
  };
  // The first case posts no selection, so it must come before the second, which posts one and
  // would give the field its folder.
  for (const Case& c : {Case{"no field folder", true}, Case{"no thread", false}}) {
    SCOPED_TRACE(c.name);
    // Without a field uuid the field has no folder; without a thread the
    // job never runs.
    if (!c.thread) {
      post_selection(data_tab_selection("North 40", "", ""), 7);
      refuse_data_job_threads();
    }
    take_data_tab_inbox();
    // The answer is given without a tap before it, as the tests call the screen's popup handler
    // directly.
    exporter.on_popup_answer(3, 1);
    EXPECT_EQ(take_data_tab_inbox().popups, (std::vector<std::string>{"Failed to export Swath Coverage Map"}));
    EXPECT_FALSE(swath_export_in_progress());
    // The list would show a hold as well as a release. Being empty, it proves that the failed
    // start left the maps free.
    EXPECT_TRUE(take_mapping_commands().empty());
  }
}

TEST_F(DataTabScreensTest, TheMappingExportCopiesThroughTheWriterAndAsksBeforeOverwriting) {
  DataTabFileCopier writer;
  write_file("mapping/North_B1.shp", "shape");
  write_file("mapping/rx/North.xml", "<xml/>");
  std::filesystem::create_directories("usb");
  auto& exporter = shown_from<ConfigDataExportScreen>(kDataTab, 66);
  take_posted_popups();
  const Rect mapping_tile{1, 385, 268, 94};
  tap_rect(mapping_tile);
  EXPECT_EQ(take_data_tab_inbox().popups,
            (std::vector<std::string>{"Prescription and Boundary files successfully exported to the USB drive"}));
  EXPECT_EQ(read_file_text("usb/mapping/North_B1.shp"), "shape");
  EXPECT_EQ(read_file_text("usb/mapping/rx/North.xml"), "<xml/>");
  // One request for each of the two source files shows that the export did not write them to the
  // drive by itself.
  EXPECT_EQ(writer.copies.size(), 2u);

  // The source now differs from the copy on the drive, so the text read there tells whether an
  // answer led to a copy.
  write_file("mapping/North_B1.shp", "changed");
  tap_rect(mapping_tile);
  EXPECT_EQ(take_data_tab_inbox().popups,
            (std::vector<std::string>{"Do you want to export the prescriptions and boundaries and overwrite the "
                                      "existing files on the USB drive?"}));
  // Answer 2 declines: no report appears and the old file stays. The same question is then
  // answered with 1.
  exporter.on_popup_answer(5, 2);
  EXPECT_TRUE(take_data_tab_inbox().popups.empty());
  EXPECT_EQ(read_file_text("usb/mapping/North_B1.shp"), "shape");
  exporter.on_popup_answer(5, 1);
  EXPECT_EQ(take_data_tab_inbox().popups,
            (std::vector<std::string>{"Prescription and Boundary files successfully exported to the USB drive"}));
  EXPECT_EQ(read_file_text("usb/mapping/North_B1.shp"), "changed");
}

TEST_F(DataTabScreensTest, CoverageArchivesWithEightyTwoInTheirNameAreListedInAnyCase) {
  // A name is listed if it contains "82" anywhere and ends in "_LintrelCvg.zip" in any case. So
  // "00042_LintrelCvg.zip" fails for want of 82, the ".bak" name has the wrong ending, and
  // "82_Other.zip" is no coverage archive. The order of the names is kept.
  const std::vector<std::string> names = {"North_00082_LintrelCvg.zip", "x82y_lintrelcvg.ZIP", "00042_LintrelCvg.zip",
                                          "82_LintrelCvg.zip.bak",      "82_Other.zip",        "A_82_LintrelCvg.zip"};
  EXPECT_EQ(swath_import_rows(names),
            (std::vector<std::string>{"North_00082_LintrelCvg.zip", "x82y_lintrelcvg.ZIP", "A_82_LintrelCvg.zip"}));
}

// Goes through the question twice, first with "No" and then with "Yes", and counts mounts at each
// stage to show that each hold on the drive is given back.
TEST_F(DataTabScreensTest, SwathImportAsksBeforeItMergesAndHoldsTheMapsAndTheDriveUntilItsEnd) {
  post_selection(data_tab_selection("North 40", "Home", "Smith"), 82);
  // Listing goes by the name alone, so this file is offered although its content is no archive.
  // The merge then fails, which tests the release of everything on the failing path.
  write_file("usb/SendToTrelix/North_00082_LintrelCvg.zip", "not a zip");
  write_file("usb/SendToTrelix/North_00042_LintrelCvg.zip", "not listed");
  auto& import = shown_from<ConfigDataImportScreen>(kDataTab, 65);
  const Rect coverage_tile{1, 353, 268, 126};
  tap_rect(coverage_tile);
  ASSERT_EQ(import.selection_window().active_item(), ConfigDataImportScreen::kCoverageListItem);
  EXPECT_EQ(rows(import), (std::vector<std::string>{"North_00082_LintrelCvg.zip"}));
  take_data_tab_inbox();
  // Drops the mounts and unmounts made while listing, so the next count covers the step that
  // follows.
  usb_mounts_held();
  import.selection_window().select_row(0);
  const std::string question =
      "Importing will MERGE the coverage with your existing map. This is NOT REVERSIBLE! Do you want to merge the two "
      "coverages?";

  tap_enter();
  EXPECT_EQ(take_data_tab_inbox().popups, (std::vector<std::string>{question}));
  EXPECT_TRUE(std::filesystem::is_directory("tmp"));
  // The drive stays mounted while the question is open, because a "Yes" still has to read the
  // archive from it.
  EXPECT_EQ(usb_mounts_held(), 1);
  import.on_popup_answer(9, 2);  // "No" lets the drive go
  EXPECT_EQ(usb_mounts_held(), -1);
  // "No" returns to the list, so another archive can be chosen without starting over.
  EXPECT_EQ(import.selection_window().active_item(), ConfigDataImportScreen::kCoverageListItem);

  import.selection_window().select_row(0);
  tap_enter();
  take_data_tab_inbox();
  import.on_popup_answer(9, 1);
  EXPECT_EQ(import.selection_window().active_item(), 0);
  EXPECT_EQ(import.chosen_coverage(), "North_00082_LintrelCvg.zip");
  EXPECT_EQ(text_in(import.text_box(9)), "Import in progress.");
  // The maps are held from the "Yes" on. The job has run already, but the release waits until its
  // result is handled.
  EXPECT_EQ(take_mapping_commands(), (std::vector<int32_t>{MAPPING_CONTROL_IN_SWATH_MAPS_BUSY}));
  DataTabInbox inbox = take_data_tab_inbox();
  ASSERT_EQ(inbox.swath_results.size(), 1u);
  EXPECT_EQ(inbox.swath_results[0].type, GUI_DATA_IN_SWATH_IMPORT_DONE);
  EXPECT_EQ(inbox.swath_results[0].value, 0);  // not an archive

  tap_rect(coverage_tile);  // a second merge meanwhile
  EXPECT_EQ(take_data_tab_inbox().popups,
            (std::vector<std::string>{
                "Swath Coverage Data is already being imported. Only one import may be performed simultaneously."}));
  // The refusal comes before the coverage list opens, so no second archive can be chosen while the
  // first merge counts as running.
  EXPECT_EQ(import.selection_window().active_item(), 0);

  // The count covers all steps since the "No" was checked: the second Enter, the "Yes" and the
  // refused tap. A sum of 1 means that the other mounts in between were paired with unmounts.
  EXPECT_EQ(usb_mounts_held(), 1);  // the one the merge holds
  // Handling the result ends all that the merge held: the drive, the maps, the "tmp" folder and
  // the progress flag. The value 0 makes it report a failure.
  swath_import_done(inbox.swath_results[0].value);
  EXPECT_EQ(usb_mounts_held(), -1);
  EXPECT_EQ(take_data_tab_inbox().popups, (std::vector<std::string>{"Failed to import Swath Coverage Map"}));
  EXPECT_EQ(take_mapping_commands(), (std::vector<int32_t>{MAPPING_CONTROL_IN_SWATH_MAPS_READY}));
  EXPECT_FALSE(std::filesystem::exists("tmp"));
  EXPECT_FALSE(swath_import_in_progress());
  import.update(gui_data(), 0);
  EXPECT_EQ(text_in(import.text_box(9)), "Read Swath Coverage Map\nfrom another Trelix System");
}

TEST_F(DataTabScreensTest, SwathImportWithoutAFieldFolderLetsTheDriveGo) {
  post_selection(data_tab_selection("North 40", "", ""), 82);
  {
    // An empty selection replaces the one posted above, so the field has no uuid and hence no
    // folder, while the serial number 82 stays in place.
    veltrin::protobuf::ClientFarmFieldSingleConfig none;
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, none);
    gui_data()->tick();
  }
  write_file("usb/SendToTrelix/North_00082_LintrelCvg.zip");
  auto& import = shown_from<ConfigDataImportScreen>(kDataTab, 65);
  tap_rect({1, 353, 268, 126});
  ASSERT_EQ(rows(import).size(), 1u);
  take_data_tab_inbox();
  usb_mounts_held();
  import.selection_window().select_row(0);
  tap_enter();
  EXPECT_EQ(take_data_tab_inbox().popups,
            (std::vector<std::string>{"An internal error occurred while preparing to import coverage data."}));
  // Zero means that the mount made for the question was matched by an unmount when the preparation
  // failed.
  EXPECT_EQ(usb_mounts_held(), 0);
}

// Two clients on one drive show that the ticks apply to each client and farm separately. The field
// files, the store and the folders are then checked for what was ticked and for what was not.
TEST_F(DataTabScreensTest, FieldMapDataIsCopiedByTheTickedYearsOfEachClientAndFarm) {
  DataTabFileCopier writer;
  const std::string smith = "usb/Smith Home/";
  // This file marks a folder on the drive as farm data; the search passes over a folder without
  // it, even if field-map files lie below.
  write_file(smith + "Orvane_FarmData.txt");
  write_file(smith + "2025/North/field_map_2025_1.dat", field_map_head("Smith", "Home", "North", kSmithNorthUuid));
  write_file(smith + "2025/North/field_summary_2025.dat", "summary from the drive");
  write_file(smith + "2025/North/notes.txt");
  write_file(smith + "2026/North/field_map_2026_1.dat", field_map_head("Smith", "Home", "North", kSmithNorthUuid));
  write_file(smith + "2026/Summaries/field_summary_2026.dat");  // no field-map file: no field
  write_file("usb/Stray/2026/East/field_map_1.dat", field_map_head("Stray", "Farm", "East", kStrayEastUuid));
  write_file("usb/Jones/Orvane_FarmData.txt");
  write_file("usb/Jones/2026/West/field_map_1.dat", field_map_head("Jones", "Hill", "West", kJonesWestUuid));
  // A summary of the same name already stands in the field's folder, with other text than the one
  // on the drive, so an overwrite would show.
  write_file(std::string("data/") + kSmithNorthUuid + "/field_summary_2025.dat", "kept");

  auto& import = shown_from<ConfigDataImportScreen>(kDataTab, 65);
  take_data_tab_inbox();
  tap_rect({1, 225, 268, 126});  // "Field Map Data"
  EXPECT_EQ(take_data_tab_inbox().popups, (std::vector<std::string>{"         Searching USB Key..."}));
  SelectionWindow& editor = import.selection_window();
  ASSERT_EQ(editor.active_item(), ConfigDataImportScreen::kYearListItem);
  ASSERT_EQ(import.field_map_entries().size(), 2u);  // "Stray" holds no farm file
  EXPECT_EQ(text_in(import.title_box()), "Import Field Map");

  // Smith / Home: 2025 only; Jones / Hill: nothing ticked. The folders come
  // in directory order.
  for (int entry = 0; entry < 2; ++entry) {
    // Either client may come first, so each pass looks at the front entry and chooses its ticks by
    // the client's name. The reference is taken anew on each pass, since Enter moves the import on
    // to the next entry.
    const FieldMapImportEntry& first = import.field_map_entries().front();
    SCOPED_TRACE(first.client);
    ASSERT_EQ(editor.active_item(), ConfigDataImportScreen::kYearListItem);
    ASSERT_EQ(editor.row_count(), static_cast<int>(first.years.size()));
    // The last year comes ticked from the start. The ticks are then cleared, so that just the ones
    // set here decide what is copied.
    EXPECT_TRUE(editor.has_check_mark(editor.row_count() - 1));
    editor.clear_checks();
    if (first.client == "Smith") {
      EXPECT_EQ(first.farm, "Home");
      for (int row = 0; row < editor.row_count(); ++row) {
        if (editor.text_at(row, 0) == "2025") editor.set_check_mark(row, 1);
      }
    } else {
      EXPECT_EQ(first.client, "Jones");
      EXPECT_EQ(first.farm, "Hill");
    }
    tap_enter();
  }
  EXPECT_EQ(editor.active_item(), 0);
  const std::vector<std::string> popups = take_data_tab_inbox().popups;
  ASSERT_FALSE(popups.empty());
  // One field is counted: the ticked year 2025 holds a single field, and the second client adds
  // none. Earlier popups may still be in the list, so the report is looked for at its end.
  EXPECT_EQ(popups.back(), "             1 fields imported.");
  const std::string north = std::string("data/") + kSmithNorthUuid + "/";
  EXPECT_EQ(read_file_text(north + "field_map_2025_1.dat"), field_map_head("Smith", "Home", "North", kSmithNorthUuid));
  EXPECT_EQ(read_file_text(north + "field_summary_2025.dat"), "kept");  // never overwritten
  EXPECT_FALSE(std::filesystem::exists(north + "notes.txt"));
  // The field is imported, but its 2026 file belongs to a year left unticked. The notes file is
  // missing for another reason: it is no field-map or summary file.
  EXPECT_FALSE(std::filesystem::exists(north + "field_map_2026_1.dat"));
  EXPECT_TRUE(store_has_field(kSmithNorthUuid));
  EXPECT_FALSE(store_has_field(kJonesWestUuid));
  // Without a ticked year the client leaves nothing behind, neither a field in the store nor a
  // folder.
  EXPECT_FALSE(std::filesystem::exists(std::string("data/") + kJonesWestUuid));
}

// Each case prepares a different drive, starts the search behind a popup that is already showing,
// and then reads the messages left. A wait that was not withdrawn would appear among them.
TEST_F(DataTabScreensTest, FieldMapDataSearchReportsWhatItFoundRefusesDamagedDataAndEndsItsWait) {
  constexpr char kAhead[] = "An alarm shown ahead";
  enum class Drive { kNone, kEmpty, kDamagedHeader, kLinks, kData };
  struct Case {
    const char* name;
    Drive drive;
    bool thread;
    const char* message;  // null: the year list opens
  };
  // A folder off the drive that links on the drive point at.
  write_file("elsewhere/field/field_map_1.dat", field_map_head("Smith", "Home", "North", kSmithNorthUuid));
  for (const Case& c :
       {Case{"no drive", Drive::kNone, true, "Please insert USB Flash drive, and try again"},
        Case{"an empty drive", Drive::kEmpty, true, "No fieldmap files were found."},
        Case{"a damaged header", Drive::kDamagedHeader, true, "No fieldmap files were found."},
        Case{"links off the drive", Drive::kLinks, true, "No fieldmap files were found."},
        Case{"data found", Drive::kData, true, nullptr},
        Case{"no thread", Drive::kData, false, "An error occurred while accessing the USB Flash drive"}}) {
    SCOPED_TRACE(c.name);
    // The path may be a plain file or a filled folder from the case before; remove_all() takes
    // away both.
    std::filesystem::remove_all("usb");
    // The mount makes the mount point; a file in its place fails it.
    if (c.drive == Drive::kNone) {
      std::ofstream("usb") << "a file";
    } else {
      std::filesystem::create_directories("usb");
    }
    if (c.drive == Drive::kDamagedHeader) {
      // The header starts with a zero byte, so the string is built from the array with its length;
      // built from the pointer alone it would be empty. The length leaves out the closing zero.
      // The uuid "../.." would lead out of the data folder if it were used as a folder name.
      static const char kDamagedHead[] = "\0\xff[Configuration]\nfield_name=North\nfield_du_uuid=../..\n";
      write_file("usb/Smith/Orvane_FarmData.txt");
      write_file("usb/Smith/2026/North/field_map_1.dat", std::string(kDamagedHead, sizeof kDamagedHead - 1));
    }
    if (c.drive == Drive::kLinks) {
      write_file("usb/Smith/Orvane_FarmData.txt");
      std::filesystem::create_directories("usb/Smith/2026/North");
      // One link stands for a whole field folder and the other for a single file, and both lead to
      // a readable field-map file. Finding nothing therefore means that links are not followed.
      std::filesystem::create_directory_symlink(std::filesystem::absolute("elsewhere/field"), "usb/Smith/2026/East");
      std::filesystem::create_symlink(std::filesystem::absolute("elsewhere/field/field_map_1.dat"),
                                      "usb/Smith/2026/North/field_map_1.dat");
    }
    if (c.drive == Drive::kData) {
      write_file("usb/Smith/Orvane_FarmData.txt");
      write_file("usb/Smith/2026/North/field_map_1.dat", field_map_head("Smith", "Home", "North", kSmithNorthUuid));
    }
    // The drive holds good data in this case, so the error message comes from the refused job
    // alone.
    if (!c.thread) refuse_data_job_threads();
    auto& import = shown_from<ConfigDataImportScreen>(kDataTab, 65);
    // Queued behind the popup shown ahead, the wait is gone only if withdrawn.
    ASSERT_TRUE(display_popup_ahead(kAhead));
    import.apply_choice(nullptr, 0, -1, nullptr, 2, nullptr);  // "Field Map Data"
    // The popup ahead must survive the search, and the outcome follows it. When data is found
    // there is no message, as the year list opens instead.
    std::vector<std::string> left = {kAhead};
    if (c.message != nullptr) left.emplace_back(c.message);
    EXPECT_EQ(take_messages_left(), left);
    EXPECT_EQ(import.selection_window().active_item(),
              c.message == nullptr ? ConfigDataImportScreen::kYearListItem : 0);
    // The search reads the heads of the files but must not add their fields; that is left to the
    // import.
    EXPECT_FALSE(store_has_field(kSmithNorthUuid));
    // Undoes a refusal before the next case, which needs its jobs to run.
    run_data_jobs_at_once();
  }
}

// Runs the same import twice, once with working copies and once with refused ones, and expects the
// wait to be withdrawn both times with just the report left.
TEST_F(DataTabScreensTest, TheFieldMapImportWaitGoesWhetherTheCopiesSucceedOrFail) {
  constexpr char kAhead[] = "An alarm shown ahead";
  DataTabFileCopier writer;
  write_file("usb/Smith/Orvane_FarmData.txt");
  write_file("usb/Smith/2026/North/field_map_1.dat", field_map_head("Smith", "Home", "North", kSmithNorthUuid));
  struct Case {
    const char* name;
    bool refuse;
    const char* report;
  };
  for (const Case& c : {Case{"copied", false, "             1 fields imported."},
                        Case{"copy failed", true, "An error occurred while importing."}}) {
    SCOPED_TRACE(c.name);
    // Removes what the first case copied, so the second has to ask for the copy again and meets
    // the refusal.
    std::filesystem::remove_all("data");
    writer.refuse = c.refuse;
    auto& import = shown_from<ConfigDataImportScreen>(kDataTab, 65);
    import.apply_choice(nullptr, 0, -1, nullptr, 2, nullptr);  // "Field Map Data"
    ASSERT_EQ(import.selection_window().active_item(), ConfigDataImportScreen::kYearListItem);
    // Put up after the search has finished, so that the wait queued behind it is the one of the
    // import.
    ASSERT_TRUE(display_popup_ahead(kAhead));
    // No tick is set here: the drive holds a single year, and the last year of the list comes
    // ticked.
    EditResult result;
    import.apply_value(ConfigDataImportScreen::kYearListItem, nullptr, 0, 0.0, &result);
    EXPECT_EQ(take_messages_left(), (std::vector<std::string>{kAhead, c.report}));
    EXPECT_EQ(import.selection_window().active_item(), 0);
  }
}

TEST_F(DataTabScreensTest, DemoFilesAreUnpackedByTheDataThreadAndTheDemoFieldsAdded) {
  use_config(veltrin::config::PlanterConfig());  // a manager that keeps the store edits handed to it
  auto& import = shown_from<ConfigDataImportScreen>(kDataTab, 65);
  tap_down();
  ASSERT_EQ(import.page(), 2);
  // Clears the popups posted by opening the screen, so that the tap below accounts for the single
  // one expected.
  std::vector<Popup> posted = take_posted_popups();
  tap_rect({1, 97, 268, 126});  // "Demo Files"
  posted = take_posted_popups();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].message, "    Importing demo files...");
  EXPECT_EQ(posted[0].buttons[0], "");
  ThreadComm::CommInPacket* packet = ThreadComm::comm_in_pop();
  ASSERT_NE(packet, nullptr);
  const auto* command = dynamic_cast<const ThreadComm::comm_in_import_sim_data*>(packet);
  ASSERT_NE(command, nullptr);
  // The command carries the number of the waiting popup, which ties the work on the other thread
  // to the popup shown for it.
  EXPECT_EQ(command->popup_id, posted[0].number);
  // A popped packet belongs to the caller and has to be deleted here; command points into it and
  // is not used afterwards.
  delete packet;
  // The demo fields are added on the manager's thread.
  std::vector<veltrin::config::StoreEdit> edits = (*manager_)->take_store_edits();
  // The screen queues its change to the store instead of making it. The test takes the one edit
  // and runs it in the manager's place, and the two demo fields are counted after that.
  ASSERT_EQ(edits.size(), 1u);
  edits[0]();
  std::lock_guard<std::mutex> lock(cff_store().lock);
  EXPECT_EQ(FieldConfig::field_count_of_farm(cff_store(), "Demo Client", "Demo Farm"), 2);
}

// Puts one good and one damaged set of shapes on the drive, to show that the damaged one is named
// and skipped without stopping the other.
TEST_F(DataTabScreensTest, PrescriptionsAndBoundariesAreImportedFromTheDrive) {
  DataTabFileCopier writer;
  std::filesystem::create_directories("usb");
  for (const char* name : {"usb/Zones", "usb/Cut"}) {
    shapefile_fixture::write_shapes(name, {{shapefile_fixture::square_ring(41.5, -93.5, 0.001, true)}});
  }
  // The header of a .shp file takes 100 bytes, so 50 remain: 8 for the record header and 42 for
  // its content. A polygon needs 44 bytes before its first part index, so the record is cut short
  // and the shape cannot be read.
  std::filesystem::resize_file("usb/Cut.shp", 150);
  auto& import = shown_from<ConfigDataImportScreen>(kDataTab, 65);
  static_cast<void>(import);
  take_data_tab_inbox();
  tap_rect({271, 225, 268, 126});  // "Prescription/Boundary"
  const std::vector<std::string> popups = take_data_tab_inbox().popups;
  EXPECT_EQ(popups, (std::vector<std::string>{"These shapefiles could not be read and were not imported: Cut.shp",
                                              "Successfully imported 1 Shapefiles."}));
  // The import has to bring the file over byte for byte, and the damaged one must not appear in
  // the mapping folder at all.
  EXPECT_EQ(read_file_text("mapping/Zones.shp"), read_file_text("usb/Zones.shp"));
  EXPECT_FALSE(std::filesystem::exists("mapping/Cut.shp"));
}

// A display can share itself or view another, not both at once. The flags are set directly to put
// it into either role, and the choice of the other role is then refused.
TEST_F(DataTabScreensTest, WebSetupRefusesTheOtherRoleAndChecksTheAddress) {
  auto& web = shown_from<ConfigDataWebScreen>(kDataTab, 69);
  EXPECT_EQ(text_in(web.title_box()), "Web Setup");
  EXPECT_EQ(text_in(web.text_box(0)), "Enable\nDisplay Sharing");
  ImageSurface image;
  web.draw(image.cr());

  remote_display_set_enabled(true);
  // The flag was changed behind the screen's back, so the tile shows the new state only after an
  // update.
  web.update(gui_data(), 0);
  EXPECT_EQ(text_in(web.text_box(3)), "Accessing\nRemote Display");
  web.select_item(ConfigDataWebScreen::kSharingItem, -1, 1);
  take_posted_popups();
  tap_enabled(web);
  EXPECT_EQ(popup_messages(),
            (std::vector<std::string>{"Display sharing cannot be enabled while accessing another remote display."}));
  // The refusal closes the choice list and leaves sharing off.
  EXPECT_EQ(web.selection_window().active_item(), 0);
  EXPECT_FALSE(display_sharing_is_enabled());
  remote_display_set_enabled(false);

  // Now the display is the one being viewed, so the same check is made from the other side.
  remote_display_set_serving(true);
  web.select_item(ConfigDataWebScreen::kSharingItem, -1, 1);
  tap_enabled(web);  // already sharing: the list stays
  EXPECT_EQ(web.selection_window().active_item(), ConfigDataWebScreen::kSharingItem);
  web.select_item(ConfigDataWebScreen::kViewerItem, -1, 1);
  take_posted_popups();
  tap_enabled(web);
  EXPECT_EQ(popup_messages(), (std::vector<std::string>{"Display sharing must be disabled before you can access "
                                                        "another remote display."}));
  remote_display_set_serving(false);

  web.select_item(ConfigDataWebScreen::kViewerItem, -1, 1);
  // With neither role active, the choice is accepted and leads on to the address entry.
  tap_enabled(web);
  ASSERT_EQ(web.selection_window().active_item(), ConfigDataWebScreen::kAddressItem);
  take_posted_popups();
  // The first is the broadcast address and no single display, the second has three parts where
  // four are needed, and the third starts with 300, above the limit of 255.
  for (const char* address : {"255.255.255.255", "192.168.1", "300.1.1.1"}) {
    SCOPED_TRACE(address);
    web.selection_window().set_edit_text(ConfigDataWebScreen::kAddressLength, address);
    tap_enter();
    EXPECT_EQ(popup_messages(), (std::vector<std::string>{"Please enter a valid IP address."}));
    // The entry stays open after a refusal, so the address can be corrected and the next one is
    // typed into the same editor. Remote access must stay off meanwhile.
    EXPECT_EQ(web.selection_window().active_item(), ConfigDataWebScreen::kAddressItem);
    EXPECT_FALSE(remote_display_is_enabled());
  }
}

}  // namespace
}  // namespace Gui::test
