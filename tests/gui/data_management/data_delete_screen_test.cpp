// The data delete screen (window 67) on the real main window, in a working
// folder of the test's own with the client/farm/field store of the field
// setup tests and the list jobs run at once; a stand-in for the field-map
// writer deletes what it is asked and records each request. Covered: what
// the lists hold (links never entered or listed), that every deletion is
// asked and removes exactly the rows the question named, the failure
// notice, the current field's coverage left to the mapping control thread,
// the old coverage list's wait, which goes also when no thread reads the
// list, and the all-data question that deletes nothing.
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/time.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "event/event_bus.h"
#include "fieldmap/field_map_file_events.h"
#include "geo/storage/open_tile_map.h"
#include "gui/config_screen/field_setup_fixture.h"
#include "gui/data_management/data_management_screens.h"
#include "gui/data_management/data_screen_fixture.h"
#include "gui/data_management/transfer/data_delete_rows.h"
#include "gui/navigation/current_window.h"
#include "gui/popups/listed_popups.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/data_jobs.h"
#include "packets/mapping_control_packets.h"
#include "platform/local_time.h"
#include "support/temp_dir.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

namespace fs = std::filesystem;

constexpr int kDeleteWindow = 67;

// The content does not matter, as the tests look at names and dates. Parent folders are made first
// because an ofstream does not create them, and the temporary stream closes the file at the end of
// its statement.
void write_delete_file(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << "x";
}

// Local noon of the 15th, so that every zone keeps the month.
void set_modified(const std::string& path, int year, int month) {
  // The fields of a tm count years from 1900 and months from 0, so (2025, 2) becomes 125 and 1.
  struct tm local {};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = 15;
  local.tm_hour = 12;
  // A negative value marks daylight saving as unknown, so the caller need not know whether it
  // applied on that date.
  local.tm_isdst = -1;
  const time_t when = local_time_value(local);
  // The first entry is the access time, the second the modification time; both get the same
  // moment.
  struct timeval times[2] = {{when, 0}, {when, 0}};
  // A failure here returns from this helper alone; the calling test goes on with the file's date
  // unchanged.
  ASSERT_EQ(utimes(path.c_str(), times), 0);
}

// One delete request as the writer received it.
struct DeleteRequest {
  // Files that must go: one that cannot be removed, or is not there, makes the request fail.
  std::vector<std::string> paths;
  // Files removed when present, whose absence is no failure, such as the table beside a shapefile.
  std::vector<std::string> quiet;
};

// Removes what it is asked to (failing when a path of the first list
// cannot be removed) and records every request.
class FieldMapWriterStandIn {
 public:
  FieldMapWriterStandIn() {
    // The handler holds a pointer to this object, so the subscription must not outlive it; the
    // destructor ends it through the same owner.
    veltrin::event::EventBus::instance().subscribe<veltrin::event::FieldMapFileDeleteEvent>(
        owner_, std::function<void(veltrin::event::FieldMapFileDeleteEvent*)>([this](auto* event) {
          std::error_code error;
          bool removed = true;
          // The removal stands before the "&&", so the remaining paths are still tried after one
          // has failed. fs::remove returns false for a missing file, which therefore counts as a
          // failure too.
          for (const std::string& path : event->paths()) removed = fs::remove(path, error) && removed;
          for (const std::string& path : event->quietPaths()) fs::remove(path, error);
          {
            // Recorded before the event is completed, so that a test that has seen the answer also
            // finds the request. The lock covers a handler that runs on another thread than
            // take().
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back({event->paths(), event->quietPaths()});
          }
          const std::string failure = "Failed to delete";
          // A null pointer reports success; otherwise the message tells the sender that something
          // stayed.
          event->complete(removed ? nullptr : &failure);
        }),
        "delete-screen-writer");
  }
  // Must run before the members go, because the handler uses the mutex and the request list.
  ~FieldMapWriterStandIn() { veltrin::event::EventBus::instance().unsubscribeAll(owner_.get()); }
  // Not copyable: the subscribed handler points at this one object, so a copy would never receive
  // a request.
  FieldMapWriterStandIn(const FieldMapWriterStandIn&) = delete;
  FieldMapWriterStandIn& operator=(const FieldMapWriterStandIn&) = delete;

  // Hands over the requests and leaves an empty list, so each call returns what came since the
  // last one.
  std::vector<DeleteRequest> take() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(requests_, {});
  }

 private:
  // Serves as the identity of the subscription; the number it points to is not read here.
  std::shared_ptr<int> owner_ = std::make_shared<int>();
  std::mutex mutex_;
  std::vector<DeleteRequest> requests_;
};

// Keeps the order of the rows; tests that compare several names sort first, since the order in
// which a folder is read is not fixed.
std::vector<std::string> names_of(const std::vector<DataDeleteRow>& rows) {
  std::vector<std::string> names;
  for (const DataDeleteRow& row : rows) names.push_back(row.name);
  return names;
}

class DataDeleteScreenTest : public FieldSetupTest {
 protected:
  void SetUp() override {
    FieldSetupTest::SetUp();
    if (IsSkipped()) return;
    // List jobs run within the call that starts them, so a list can be checked right after the tap
    // that opened it.
    run_data_jobs_at_once();
  }
  void TearDown() override {
    // Removes the test's job runner, then the packets left in the mapping control inbox are popped
    // and released, so that none reaches the next test.
    set_data_job_runner(nullptr);
    while (void* packet = ThreadComm::mapping_control_in_pop()) release_mapping_control_packet(packet);
    FieldSetupTest::TearDown();
  }
  // Opens the screen coming from window 64.
  static ConfigDataDeleteScreen& shown() { return shown_from<ConfigDataDeleteScreen>(64, kDeleteWindow); }
  // Turns the main loop until the writer has answered every row sent.
  static void wait_for_answers(ConfigDataDeleteScreen& screen) {
    // The steady clock cannot be set back or forward, so the 20 second limit holds even if the
    // system time changes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (screen.deletions_pending() > 0 && std::chrono::steady_clock::now() < deadline) {
      // FALSE makes the call return at once when no event is ready; a blocking call could sleep
      // past the deadline.
      g_main_context_iteration(nullptr, FALSE);
    }
    // After a timeout this turns the lost answer into a test failure instead of a hang.
    EXPECT_EQ(screen.deletions_pending(), 0);
  }
  // Empties the whole inbox: packets of other kinds are released too, though they are not counted.
  static int take_swath_deletions() {
    int deletions = 0;
    while (void* packet = ThreadComm::mapping_control_in_pop()) {
      // The packet's type is its leading 32-bit number, so it can be read before the packet's real
      // type is known.
      if (*static_cast<const int32_t*>(packet) == MAPPING_CONTROL_IN_DELETE_SWATH_DATA) ++deletions;
      release_mapping_control_packet(packet);
    }
    return deletions;
  }
  // Changes the season that the screen compares coverage against; the tick applies it before this
  // returns.
  static void post_season(int32_t season) {
    auto* info = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    info->type = GUI_DATA_IN_SYSTEM_INFO;
    info->record.planting_season = season;
    ThreadComm::gui_in_post(info);
    gui_data()->tick();
  }
  // The popups posted, and those a GUI tick displayed meanwhile (taken back,
  // so that they refuse no later tap).
  static std::vector<std::string> popup_messages() {
    std::vector<std::string> messages;
    // Posted popups come first, then the displayed ones, so with both present the order is by
    // source and not by time.
    for (const Popup& popup : take_posted_popups()) messages.push_back(popup.message);
    for (const Popup& popup : take_listed_popups()) messages.push_back(popup.message);
    return messages;
  }
  // The tests use button 1 for yes and 2 for no. The wait ends at once when the answer sent no
  // deletion.
  static void answer(ConfigDataDeleteScreen& screen, int question, int button) {
    screen.on_popup_answer(question, button);
    wait_for_answers(screen);
  }

  // A folder apart from the working folder, holding the targets of the links that the lists must
  // not follow.
  TempDir outside_;
  FieldMapWriterStandIn writer_;
};

TEST_F(DataDeleteScreenTest, TheListsHoldTheirFilesAndNeverFollowALink) {
  // Of these, B01 and the bare ".shp" are listed, the latter with an empty name. Left out are the
  // index file, the upper-case extension, the text file, the shapefile directly under data, the
  // linked folder and the linked file.
  write_delete_file("data/f1/B01.shp");
  write_delete_file("data/f1/B01.shx");
  write_delete_file("data/f1/Caps.SHP");
  write_delete_file("data/f1/.shp");
  write_delete_file("data/f2/notes.txt");
  write_delete_file("data/loose.shp");
  write_delete_file(outside_.file("away/Far.shp"));
  fs::create_directory_symlink(outside_.file("away"), "data/linked");
  fs::create_symlink(outside_.file("away/Far.shp"), "data/f1/Link.shp");
  set_modified("data/f1/B01.shp", 2025, 2);
  std::vector<DataDeleteRow> boundaries = recorded_boundary_rows("./data", 3);
  // Sorted because the order of a folder's entries is unspecified; the empty name then comes first
  // and B01 is at index 1.
  std::sort(boundaries.begin(), boundaries.end(),
            [](const DataDeleteRow& a, const DataDeleteRow& b) { return a.name < b.name; });
  ASSERT_EQ(names_of(boundaries), (std::vector<std::string>{"", "B01"}));
  EXPECT_EQ(boundaries[1].files, (std::vector<std::string>{"./data/f1/B01.shp"}));
  EXPECT_EQ(boundaries[1].year, "2024");  // February, before a season start in March
  // These rows are not sorted, so index 0 may be either file; the check asks merely that it has a
  // year.
  EXPECT_EQ(recorded_boundary_rows("./data", 1)[0].year.empty(), false);

  write_delete_file("mapping/rx.shp");
  write_delete_file("mapping/plan.xml");
  write_delete_file("mapping/plan.XML");
  write_delete_file("mapping/rx.dbf");
  fs::create_symlink(outside_.file("away/Far.shp"), "mapping/Away.shp");
  std::vector<std::string> imported = names_of(imported_map_rows("./mapping"));
  std::sort(imported.begin(), imported.end());
  // Shapefiles and .xml files are listed by their bare names; "plan.XML", the .dbf table and the
  // link are not.
  EXPECT_EQ(imported, (std::vector<std::string>{"plan", "rx"}));
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(imported_map_rows("./none").empty());
  EXPECT_TRUE(recorded_boundary_rows("./none", 1).empty());
}

TEST_F(DataDeleteScreenTest, AShapefileTakesItsIndexAndMaybeItsTable) {
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> paths;
    std::vector<std::string> quiet;
  };
  // For a .shp the index is added to the files that must go and the table to the quiet ones. Other
  // files pass through unchanged and in order, also when a row holds two of them.
  const Case cases[] = {
      {{"./data/f/B01.shp"}, {"./data/f/B01.shp", "./data/f/B01.shx"}, {"./data/f/B01.dbf"}},
      {{"./mapping/plan.xml"}, {"./mapping/plan.xml"}, {}},
      {{"./data/u/planted.tm", "./data/u/passlines.vec"}, {"./data/u/planted.tm", "./data/u/passlines.vec"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.front());
    std::vector<std::string> paths;
    std::vector<std::string> quiet;
    data_delete_paths({"x", {}, c.files, {}}, &paths, &quiet);
    EXPECT_EQ(paths, c.paths);
    EXPECT_EQ(quiet, c.quiet);
  }
}

TEST_F(DataDeleteScreenTest, DeleteAsksAndRemovesOnlyTheRowItNamed) {
  write_delete_file("data/f1/B01.shp");
  write_delete_file("data/f1/B01.shx");
  write_delete_file("data/f1/B01.dbf");
  write_delete_file("data/f1/B02.shp");
  write_delete_file("data/f1/B02.shx");
  ConfigDataDeleteScreen& screen = shown();
  EXPECT_EQ(text_in(screen.title_box()), "Delete");
  EXPECT_EQ(text_in(screen.text_box(4)), "Trelix Recorded\nBoundaries");
  tap_rect({1, 225, 268, 126});
  SelectionWindow& list = screen.selection_window();
  ASSERT_EQ(list.active_item(), ConfigDataDeleteScreen::kBoundaryList);
  ASSERT_EQ(list.row_count(), 2);
  EXPECT_TRUE(screen.empty_notice().hidden());
  // Clears earlier popups, so that the empty result after the tap shows that "Delete" asked
  // nothing.
  take_posted_popups();
  tap_rect({1, 423, 134, 56});  // "Delete" with no row selected
  EXPECT_TRUE(popup_messages().empty());

  // The order of the rows depends on the folder, so B01 is found by its text and the other row is
  // 1 - b01.
  const int b01 = list.text_at(0, 0) == "B01" ? 0 : 1;
  list.select_row(b01);
  tap_rect({1, 423, 134, 56});
  EXPECT_EQ(popup_messages(),
            (std::vector<std::string>{"Deleting a recorded boundary is an irreversible "
                                      "operation.\n\nAre you sure you want to delete this boundary?"}));
  // Declining sends no request and leaves the row selected, so the next tap can ask again.
  answer(screen, ConfigDataDeleteScreen::kDeleteRowQuestion, 2);
  EXPECT_TRUE(writer_.take().empty());

  tap_rect({1, 423, 134, 56});
  EXPECT_EQ(popup_messages().size(), 1u);
  list.select_row(1 - b01);  // the selection moves while the question is shown
  answer(screen, ConfigDataDeleteScreen::kDeleteRowQuestion, 1);
  // The request has to name B01, the row in the question, although B02 is selected by the time the
  // answer comes.
  const std::vector<DeleteRequest> requests = writer_.take();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].paths, (std::vector<std::string>{"./data/f1/B01.shp", "./data/f1/B01.shx"}));
  EXPECT_EQ(requests[0].quiet, (std::vector<std::string>{"./data/f1/B01.dbf"}));
  EXPECT_FALSE(fs::exists("data/f1/B01.dbf"));
  EXPECT_TRUE(fs::exists("data/f1/B02.shp"));
  EXPECT_TRUE(popup_messages().empty());
  // The row leaves the list once its deletion is answered, without reopening the screen.
  ASSERT_EQ(list.row_count(), 1);
  EXPECT_EQ(list.text_at(0, 0), "B02");
}

TEST_F(DataDeleteScreenTest, AFileThatStaysIsReportedAndDeleteAllOfNothingDeletesNothing) {
  write_delete_file("mapping/rx.shp");  // its index is missing
  write_delete_file("mapping/plan.xml");
  ConfigDataDeleteScreen& screen = shown();
  tap_rect({271, 225, 268, 126});
  ASSERT_EQ(screen.selection_window().row_count(), 2);
  take_posted_popups();
  tap_rect({135, 423, 134, 56});  // "Delete All"
  EXPECT_EQ(popup_messages(),
            (std::vector<std::string>{"Deleting all imported prescriptions or boundaries is an irreversible "
                                      "operation.\n\nAre you sure you want to delete all imported prescriptions "
                                      "and boundaries?"}));
  answer(screen, ConfigDataDeleteScreen::kDeleteAllQuestion, 1);
  // "Delete All" sends one request per row. The one for rx fails on the missing rx.shx, the one
  // for plan succeeds.
  EXPECT_EQ(writer_.take().size(), 2u);
  EXPECT_EQ(popup_messages(), (std::vector<std::string>{"Failed to remove one or more files."}));
  // The failed row goes as well: rx.shp itself was removed, only its index could not be.
  EXPECT_EQ(screen.selection_window().row_count(), 0);
  EXPECT_FALSE(screen.empty_notice().hidden());
  EXPECT_EQ(text_in(screen.empty_notice()), "No files found");

  // On an empty list "Delete All" still asks, but saying yes sends nothing.
  tap_rect({135, 423, 134, 56});
  EXPECT_EQ(popup_messages().size(), 1u);
  answer(screen, ConfigDataDeleteScreen::kDeleteAllQuestion, 1);
  EXPECT_TRUE(writer_.take().empty());
  // Back closes the open list and stays on the delete window.
  screen.back();
  EXPECT_EQ(screen.selection_window().active_item(), 0);
  EXPECT_EQ(current_window_id(), kDeleteWindow);
}

TEST_F(DataDeleteScreenTest, AnImportedFileAFieldNamesIsNamedInTheQuestionAndTakenOffTheFieldFirst) {
  fill_store();
  {
    // The store is guarded by its own lock, which is released at the end of this block, before the
    // screen is opened and reads the store.
    std::lock_guard<std::mutex> lock(cff_store().lock);
    for (pb::FieldConfig& field : *cff_store().config.mutable_client(0)->mutable_farm(0)->mutable_field()) {
      // "M/edge" refers to the file edge in the mapping folder. North uses it as a boundary, while
      // South uses the other file as a prescription, so one deletion can be checked against both.
      if (field.uuid() == kNorthUuid) field.set_boundary_name("M/edge");
      if (field.uuid() == kSouthUuid) field.set_prescription_name("M/other");
    }
  }
  write_delete_file("mapping/edge.shp");
  write_delete_file("mapping/edge.shx");
  write_delete_file("mapping/other.shp");
  write_delete_file("mapping/other.shx");
  ConfigDataDeleteScreen& screen = shown();
  tap_rect({271, 225, 268, 126});
  SelectionWindow& list = screen.selection_window();
  ASSERT_EQ(list.row_count(), 2);
  list.select_row(list.text_at(0, 0) == "edge" ? 0 : 1);
  take_posted_popups();
  tap_rect({1, 423, 134, 56});
  EXPECT_EQ(popup_messages(), (std::vector<std::string>{"Deleting a prescription or boundary is an irreversible "
                                                        "operation.\n\nAre you sure you want to delete this "
                                                        "prescription or boundary?\n\nFields using it: North"}));
  // Not sent through answer(), which would also wait for the writer: the test first has to see
  // that no request has gone out yet.
  screen.on_popup_answer(ConfigDataDeleteScreen::kDeleteRowQuestion, 1);
  EXPECT_TRUE(writer_.take().empty());  // not before the field lets go of it
  // Runs the store change that takes the file off the field; the deletion goes to the writer after
  // it.
  EXPECT_TRUE(run_store_operations().notices.empty());
  wait_for_answers(screen);
  const std::vector<DeleteRequest> requests = writer_.take();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].paths, (std::vector<std::string>{"./mapping/edge.shp", "./mapping/edge.shx"}));
  pb::FieldConfig north;
  ASSERT_TRUE(saved_field(kNorthUuid, &north));
  // North has lost its reference in the saved store, while South, which names the other file,
  // keeps its own.
  EXPECT_EQ(north.boundary_name(), "");
  pb::FieldConfig south;
  ASSERT_TRUE(saved_field(kSouthUuid, &south));
  EXPECT_EQ(south.prescription_name(), "M/other");
  ASSERT_EQ(list.row_count(), 1);
  EXPECT_EQ(list.text_at(0, 0), "other");
}

TEST_F(DataDeleteScreenTest, OldCoverageOfTheCurrentFieldGoesToTheMappingThread) {
  fill_store();
  // Both fields get the same two files. The tile map is created by the real storage code, while
  // the pass lines are filler.
  for (const char* uuid : {kNorthUuid, kSouthUuid}) {
    const std::string folder = std::string("data/") + uuid;
    fs::create_directories(folder);
    ASSERT_NE(veltrin::mapping::open_file_tile_map(folder + "/planted.tm", 20, 8), nullptr);
    write_delete_file(folder + "/passlines.vec");
  }
  const time_t now = time(nullptr);
  struct tm today {};
  local_time(now, &today);
  // The maps were created just now, so moving the season to next year makes them old. With the
  // clock in 2026 the season becomes 2027.
  post_season(today.tm_year + 1900 + 1);  // the maps are of last season

  ConfigDataDeleteScreen& screen = shown();
  take_posted_popups();
  tap_rect({1, 353, 268, 126});  // "Old Coverage Map\nData"
  ASSERT_EQ(screen.selection_window().active_item(), ConfigDataDeleteScreen::kOldCoverageList);
  std::vector<std::string> fields = names_of(screen.listed_rows());
  std::sort(fields.begin(), fields.end());
  EXPECT_EQ(fields, (std::vector<std::string>{"North", "South"}));
  take_posted_popups();
  tap_rect({135, 423, 134, 56});
  answer(screen, ConfigDataDeleteScreen::kDeleteAllQuestion, 1);
  // Two rows were listed but one request arrives, for South. North is the current field, so its
  // coverage is asked of the mapping control thread by a packet instead.
  const std::vector<DeleteRequest> requests = writer_.take();
  ASSERT_EQ(requests.size(), 1u);
  const std::string south = std::string("./data/") + kSouthUuid;
  EXPECT_EQ(requests[0].paths, (std::vector<std::string>{south + "/planted.tm", south + "/passlines.vec"}));
  EXPECT_EQ(take_swath_deletions(), 1);
  // Nothing here acts on that packet, so North's file is still there; the screen must not have
  // removed it itself.
  EXPECT_TRUE(fs::exists(std::string("data/") + kNorthUuid + "/planted.tm"));

  // The maps of this season are not old.
  post_season(today.tm_year + 1900);
  screen.back();
  // The question answered here is still on the screen: opened directly.
  screen.select_item(ConfigDataDeleteScreen::kOldCoverageList, -1, 0);
  EXPECT_EQ(screen.selection_window().active_item(), ConfigDataDeleteScreen::kOldCoverageList);
  EXPECT_TRUE(screen.listed_rows().empty());
}

TEST_F(DataDeleteScreenTest, TheOldCoverageWaitGoesWhetherTheListIsReadOrCannotBe) {
  fill_store();
  ConfigDataDeleteScreen& screen = shown();
  struct Case {
    const char* name;
    bool thread;
  };
  for (const Case& c : {Case{"read", true}, Case{"no thread", false}}) {
    SCOPED_TRACE(c.name);
    // The refusal is not undone inside the loop, so the case without a thread has to come second.
    if (!c.thread) refuse_data_job_threads();
    // Queued behind the popup shown ahead, the wait is gone only if withdrawn.
    ASSERT_TRUE(display_popup_ahead("An alarm shown ahead"));
    screen.select_item(ConfigDataDeleteScreen::kOldCoverageList, -1, 1);
    EXPECT_EQ(screen.selection_window().active_item(), ConfigDataDeleteScreen::kOldCoverageList);
    // Both cases must leave the alarm alone in the queue: a waiting notice that was not withdrawn
    // would show up behind it.
    EXPECT_EQ(take_messages_left(), (std::vector<std::string>{"An alarm shown ahead"}));
    screen.back();
  }
}

TEST_F(DataDeleteScreenTest, TheAllDataQuestionDeletesNothingAndThePagesSwitch) {
  write_delete_file("mapping/plan.xml");
  ConfigDataDeleteScreen& screen = shown();
  EXPECT_EQ(screen.page(), 1);
  ImageSurface image;
  screen.draw(image.cr());
  tap_down();
  ASSERT_EQ(screen.page(), 2);
  EXPECT_EQ(text_in(screen.text_box(0)), "All Data");
  take_posted_popups();
  tap_rect({1, 97, 268, 126});
  // The popups themselves are kept, not just their texts, because the callback is called by hand
  // below.
  const std::vector<Popup> asked = take_posted_popups();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].message,
            "Deleting all data on the Trelix is an irreversible operation.  All field data, Clients/Farms/Fields, "
            "and Trelix configuration will be deleted.\n\nAre you sure you want to continue?");
  ASSERT_TRUE(asked[0].callback);
  // 1 is the yes button; even then no request reaches the writer and the imported file stays.
  asked[0].callback(1);
  EXPECT_TRUE(writer_.take().empty());
  EXPECT_TRUE(fs::exists("mapping/plan.xml"));
  EXPECT_EQ(screen.selection_window().active_item(), 0);
  tap_up();
  EXPECT_EQ(screen.page(), 1);
  tap_rect({1, 97, 268, 126});  // "Field Map Data": the transfer screen
  EXPECT_EQ(current_window_id(), 14);
}

// The two-line tile titles ("Old Field Map\nData") lie inside their boxes.
TEST_F(DataDeleteScreenTest, EveryTileTextOfBothPagesShowsWhole) {
  ConfigDataDeleteScreen& screen = shown();
  // The order matters: the second page is reached by one tap down from the first.
  for (int page : {1, 2}) {
    SCOPED_TRACE("page " + std::to_string(page));
    if (page == 2) tap_down();
    ASSERT_EQ(screen.page(), page);
    ImageSurface image;
    screen.draw(image.cr());
    // Page 1 has ten text boxes to check and page 2 has two; a new tile needs its box counted
    // here, or its text goes unchecked.
    const int boxes = page == 1 ? 10 : 2;
    for (int box = 0; box < boxes; ++box) {
      // An empty box would pass the cut check without showing anything, so its text is checked
      // first.
      EXPECT_FALSE(text_in(screen.text_box(box)).empty()) << box;
      EXPECT_FALSE(screen.text_box(box).cut()) << text_in(screen.text_box(box));
    }
  }
}

}  // namespace
}  // namespace Gui::test
