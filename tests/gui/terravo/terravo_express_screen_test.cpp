// The Terravo Express screen (window 83) on the real main window with a
// field of the store: the map drawn from the field's boundary, the names of
// the field's own prescription file, the soil-map flow from a county data
// set on "./usb" through the worker threads to the rates and the saved and
// assigned file, a prescription shapefile's rates edited in metric, and the
// prescription read off the GTK thread while the screen goes on.
#include "gui/terravo/terravo_express_screen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "audio/audio_packet.h"
#include "PlanterConfig.pb.h"
#include "config/cff/prescriptions/cff_attributes.h"
#include "geo/prescription/shapefile_fixture.h"
#include "gui/config_screen/field_setup_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/terravo/terravo_express_state.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/data_jobs.h"
#include "mapping/terravo/model/rx_attribute.h"
#include "support/survey_table_line.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

using Express = TerravoExpressScreen;

// Runs the whole screen through touches, popup answers and data ticks, and checks its state, its
// pixels, the files it writes and the field in the store. A test prepares the store and the
// field's files first, because the first draw in shown_express() loads the field. Slow work takes
// two ways: data jobs go through the runner installed in SetUp, at once or held back, and a soil
// map loads on its own thread while the test ticks. Changes to the field reach the store through
// run_store_operations().
constexpr int kExpressWindow = 83;
constexpr int kExpressFromWindow = 77;
// The field is a square in degrees that reaches from 41.0 to 41.004 north and from -93.0 to
// -92.996 in longitude.
constexpr double kFieldSouth = 41.0;
constexpr double kFieldWest = -93.0;
constexpr double kFieldSide = 0.004;

class TerravoExpressScreenTest : public FieldSetupTest {
 protected:
  void SetUp() override {
    FieldSetupTest::SetUp();
    // Jobs run at once unless a test holds them back.
    set_data_job_runner([this](DataJob job) {
      // A held job is stored without being called, so none of its work has happened until a test
      // runs it.
      if (hold_jobs_) {
        held_jobs_.push_back(std::move(job));
        return;
      }
      // A job does its work and returns a second step for afterwards, which may be empty and is
      // therefore tested before the call.
      DataJobFinish finish = job();
      if (finish) finish();
    });
  }
  void TearDown() override {
    // The runner has captured this fixture, so it is taken out before the fixture is destroyed.
    // The screen's state is shared between tests and is reset as well, or the next test would
    // start with this one's field.
    set_data_job_runner(nullptr);
    terravo_express_state() = {};
    FieldSetupTest::TearDown();
  }
  // North, with its unique name and references, as the screen's field.
  void use_field(const std::string& unique_name, const std::string& boundary, const std::string& prescription = "",
                 const std::string& attribute = "") {
    fill_store(false, false);
    std::filesystem::create_directories(folder());
    // The store refers to files in this folder with a leading "F/", so this shape is "F/square"
    // there.
    shapefile_fixture::write_shapes(folder() + "/square",
                                    {{shapefile_fixture::square_ring(kFieldSouth, kFieldWest, kFieldSide, true)}});
    {
      // Guards the edit of the shared configuration. The block ends before browse(), so that call
      // is not made with the mutex held.
      std::lock_guard<std::mutex> lock(cff_store().lock);
      for (pb::ClientConfig& client : *cff_store().config.mutable_client()) {
        for (pb::FarmConfig& farm : *client.mutable_farm()) {
          for (pb::FieldConfig& each : *farm.mutable_field()) {
            if (each.uuid() != kNorthUuid) continue;
            each.set_unique_name(unique_name);
            each.set_boundary_name(boundary);
            each.set_prescription_name(prescription);
            // An empty argument leaves the field's attributes as they are instead of storing an
            // empty name.
            if (!attribute.empty()) ::FieldConfig::set_single_attribute(&each, attribute);
          }
        }
      }
    }
    browse(kNorthUuid);
  }
  static std::string folder() { return std::string("./data/") + kNorthUuid; }
  // The screen shown and drawn once, which loads the field.
  static Express& shown_express(ImageSurface& surface) {
    Express& screen = shown_from<Express>(kExpressFromWindow, kExpressWindow);
    screen.draw(surface.cr());
    return screen;
  }
  // An unpacked county data set on the drive whose two soil types, A and
  // B, cover the west and east halves of the field; with flat_ring a third
  // shape of A on the field's west edge has no area.
  static void write_county(bool flat_ring = false) {
    const std::string set = "./usb/terravo-express/IA001/soil_ia001";
    std::filesystem::create_directories(set + "/spatial");
    std::filesystem::create_directories(set + "/tabular");
    const double half = kFieldSide / 2;
    // Both squares start 0.001 degrees south of the field and meet at its middle longitude: the
    // first runs from -93.001 over 0.003 degrees to -92.998, where the second begins.
    std::vector<shapefile_fixture::Shape> shapes = {
        {shapefile_fixture::square_ring(kFieldSouth - 0.001, kFieldWest - 0.001, half + 0.001, true)},
        {shapefile_fixture::square_ring(kFieldSouth - 0.001, kFieldWest + half, half + 0.002, true)}};
    std::vector<std::vector<std::string>> records = {{"100"}, {"200"}};
    if (flat_ring) {
      // Binary-fraction latitudes on one meridian: an area of exactly 0.
      shapes.push_back({{{kFieldSouth + 1 / 1024.0, kFieldWest},
                         {kFieldSouth + 2 / 1024.0, kFieldWest},
                         {kFieldSouth + 3 / 1024.0, kFieldWest},
                         {kFieldSouth + 1 / 1024.0, kFieldWest}}});
      // Records belong to shapes by position, so the extra shape needs one of its own, here with
      // the key of A.
      records.push_back({"100"});
    }
    // Shapes and records share one stem because a shapefile keeps them in separate files of the
    // same name.
    shapefile_fixture::write_shapes(set + "/spatial/soilmu_a_ia001", shapes);
    shapefile_fixture::write_records(set + "/spatial/soilmu_a_ia001", {{"MUKEY", 'C'}}, records);
    // The tables are joined by keys: "100" is the MUKEY of A's shape, the map unit "Clay loam" and
    // the component co1, and co1 leads to the corn yield of 180. B goes the same way through "200"
    // and co2 to 150.
    write_file_text(set + "/tabular/mapunit.txt",
                    map_unit_line("A", "Clay loam", "100") + map_unit_line("B", "Sand", "200"));
    write_file_text(set + "/tabular/comp.txt",
                    component_line(80, "Clarion", 90, "100", "co1") + component_line(60, "Webster", 70, "200", "co2"));
    write_file_text(set + "/tabular/ccrpyd.txt",
                    yield_line("Corn", 180, "co1", "y1") + yield_line("Corn", 150, "co2", "y2"));
  }
  // Ticks the GUI data until the screen leaves state, at most ten seconds;
  // the notices posted meanwhile.
  std::vector<std::string> wait_while_in(const Express& screen, int32_t state) {
    std::vector<std::string> notices;
    // A steady clock keeps a change of the system time from cutting or stretching the wait.
    // Running out of time is not reported here; callers see it from the state or the notices.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (screen.state() == state && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      for (std::string& notice : take_outcome().notices) notices.push_back(std::move(notice));
    }
    // One more round after the state has changed picks up notices posted along with that change.
    for (std::string& notice : take_outcome().notices) notices.push_back(std::move(notice));
    return notices;
  }
  // A touch in the middle of a setting button of the screen's table.
  static void tap_button(int index) {
    // The button table is offset from window coordinates by 1 across and 51 down, so a rect at 0,
    // 0 is touched as one at 1, 51.
    const Rect& rect = kExpressButtons[static_cast<std::size_t>(index)].rect;
    tap_rect({rect.x + 1, rect.y + 51, rect.w, rect.h});
  }
  static std::string row_rate(Express& screen, int row) {
    // A row's boxes come in a block of fixed size, so the rate box of row 1 is one block after
    // that of row 0.
    return screen.text_box(kExpressFirstRowBox + kExpressBoxesPerRow * row).text();
  }
  // Each held job run on a thread of its own while the GUI data ticks on
  // this one; then its finish here, as on the GTK thread. The ticks made
  // meanwhile.
  int run_held_jobs_while_ticking() {
    int ticks = 0;
    // The list is emptied before the first job runs, so a job queued by a finish goes into the new
    // list and not into the one being walked.
    for (DataJob& job : std::exchange(held_jobs_, {})) {
      std::atomic<bool> done = false;
      DataJobFinish finish;
      // The worker writes finish and then sets done; this thread reads finish after join(), so the
      // two never touch it at the same time.
      std::thread worker([&] {
        finish = job();
        done = true;
      });
      // The loop body runs before done is looked at, so even a job that ends at once gives at
      // least one tick.
      do {
        gui_data()->tick();
        ++ticks;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      } while (!done);
      worker.join();
      if (finish) finish();
    }
    return ticks;
  }
  static std::string soil_map_label(Express& screen) {
    return screen.button(kExpressSoilMapButton).label_box().text();
  }

  // The key clicks asked of the audio thread since the last call.
  static int take_key_clicks() {
    int clicks = 0;
    // Takes the queue down to empty and releases packets of other types as well, so a call whose
    // result is ignored resets the count.
    while (void* packet = ThreadComm::audio_in_pop()) {
      if (static_cast<const AudioPacket*>(packet)->type == AUDIO_IN_PLAY_KEYPRESS) ++clicks;
      release_packet(packet);
    }
    return clicks;
  }

  bool hold_jobs_ = false;
  std::vector<DataJob> held_jobs_;
};

TEST_F(TerravoExpressScreenTest, ABoundaryFieldIsDrawnFromItsBoundaryAndNamesItsOwnPrescriptionFile) {
  use_field("north", "F/square");
  ImageSurface surface;
  Express& screen = shown_express(surface);
  EXPECT_EQ(screen.state(), Express::kBoundaryReady);
  EXPECT_EQ(screen.map_source(), Express::kBoundaryFile);
  EXPECT_EQ(std::string(screen.text_box(kExpressSourceBox).text()), "Boundary File");
  // The file is named after the field's unique name. A field drawn from its boundary gets an .xml
  // file, whereas the fields with a prescription shapefile in the later tests get .shp.
  EXPECT_EQ(screen.output_path(), folder() + "/north_TVE.xml");
  EXPECT_EQ(screen.output_ref(), "F/north_TVE.xml");
  ASSERT_NE(screen.map().boundary(), nullptr);
  EXPECT_EQ(screen.map().outline_count(), 1u);
  EXPECT_FALSE(screen.usb_held());
  // The outline's light yellow inside, its red edge above, white margin.
  ImageSurface drawn;
  screen.draw(drawn.cr());
  // The map's top left corner is at 9, 98 in the window, so this column and centre_y meet in the
  // middle of the map and of the field.
  const int x = 9 + kExpressMapWidth / 2;
  const int centre_y = 98 + kExpressMapHeight / 2;
  EXPECT_EQ(drawn.at(x, centre_y), (Pixel{255, 255, 127}));
  // Searches down from the top of the map for the outline's northern edge. If no red is found the
  // value stays -1 and the assertion below stops the test before it is used as a coordinate.
  int first_red = -1;
  for (int y = 99; y < centre_y && first_red < 0; ++y) {
    if (drawn.at(x, y) == kRedPixel) first_red = y;
  }
  ASSERT_GT(first_red, 99);
  EXPECT_EQ(drawn.at(x, first_red - 2), kWhitePixel);
}

TEST_F(TerravoExpressScreenTest, AUniqueNameThatIsNoPlainFileNameNamesNoFile) {
  // The name becomes part of a path, so a name with a separator in it or with no characters yields
  // neither a path nor a reference.
  for (const char* name : {"../x", "a/b", ""}) {
    SCOPED_TRACE(name);
    use_field(name, "F/square");
    ImageSurface surface;
    Express& screen = shown_express(surface);
    EXPECT_TRUE(screen.output_path().empty());
    EXPECT_TRUE(screen.output_ref().empty());
    // Taken literally, "../x" would lead out of the field's folder to this file.
    EXPECT_FALSE(std::filesystem::exists("./data/x_TVE.xml"));
    // Leaving the window makes the next name arrive through a new entry into the screen.
    show_window(0, 0, 0, 1, -1);
  }
}

TEST_F(TerravoExpressScreenTest, ACountySoilMapIsLoadedOnItsThreadEditedSavedAndAssigned) {
  veltrin::config::PlanterConfig planter;
  planter.mutable_planter()->set_num_rows(0);
  // The set point is what both soil types start from: the first row shows 32000 before anything is
  // edited.
  planter.mutable_population()->add_set_point(32000);
  use_config(planter);
  use_field("north", "F/square");
  write_county();
  std::filesystem::create_directories("./images");
  std::filesystem::copy_file(std::string(ORV_RUNTIME_IMAGES) + "/MapColors.png", "./images/MapColors.png");
  ImageSurface surface;
  Express& screen = shown_express(surface);
  ASSERT_EQ(screen.state(), Express::kBoundaryReady);
  tap_button(kExpressSoilMapButton);
  ASSERT_TRUE(screen.selection_window().is_open());
  EXPECT_EQ(screen.selection_window().active_item(), Express::kCountyItem);
  ASSERT_EQ(screen.county_count(), 1u);
  // Listing the counties reads the drive, yet it is free again while the user is still choosing.
  EXPECT_FALSE(screen.usb_held());

  EditResult result;
  // The county's row chosen: the editor closes as its answer 0 asks.
  EXPECT_EQ(screen.apply_choice(nullptr, Express::kCountyItem, 0, "IA001", -1, &result), 0);
  screen.open_editor(0, -1);
  EXPECT_EQ(screen.state(), Express::kLoadingSoilMap);
  // The drive stays held while the loading thread needs it, and is checked to be free once editing
  // has begun.
  EXPECT_TRUE(screen.usb_held());
  const std::vector<std::string> notices = wait_while_in(screen, Express::kLoadingSoilMap);
  ASSERT_EQ(screen.state(), Express::kEditing);
  EXPECT_EQ(notices, std::vector<std::string>{
                         "Please wait while Soil Map data is loaded.  This operation could take several minutes."});
  EXPECT_FALSE(screen.usb_held());
  // A newly loaded soil map counts as unsaved from the start, since no file holds it yet.
  EXPECT_FALSE(screen.saved());
  ASSERT_EQ(screen.rates().zone_count(), 2);
  EXPECT_EQ(terravo_express_state().express_parameter, "population");
  EXPECT_EQ(row_rate(screen, 0), "32000");
  {
    // Each soil type's swatch colour fills part of the map, framed in black.
    ImageSurface drawn;
    screen.draw(drawn.cr());
    for (const int swatch_y : {112, 182}) {
      // The expected colour is read from the swatch beside the row, so the test depends on no
      // fixed palette value: swatch and map just have to agree.
      const Pixel swatch = drawn.at(520, swatch_y);
      int filled = 0;
      int black = 0;
      for (int y = 98; y < 98 + kExpressMapHeight; ++y) {
        for (int x = 9; x < 9 + kExpressMapWidth; ++x) {
          filled += drawn.at(x, y) == swatch ? 1 : 0;
          black += drawn.at(x, y) == kBlackPixel ? 1 : 0;
        }
      }
      // The high count rules out a few chance matches along edges or lettering.
      EXPECT_GT(filled, 1000) << swatch_y;
      EXPECT_GT(black, 100);
    }
  }
  EXPECT_EQ(std::string(screen.button(kExpressStepUpButton).label_box().text()), "+500");

  // With all zones selected, one step moves row 1 from 32,000 to 32,500 although that row was
  // never pressed.
  tap_button(kExpressSelectAllButton);
  tap_button(kExpressStepUpButton);
  EXPECT_EQ(row_rate(screen, 1), "32500");
  tap_enter();  // saves and stays
  EXPECT_TRUE(screen.saved());
  EXPECT_TRUE(std::filesystem::exists(folder() + "/north_TVE.xml"));
  // The file exists as soon as Enter is handled, but the field's new prescription name is read
  // back after the queued store operations have run.
  run_store_operations();
  pb::FieldConfig north;
  ASSERT_TRUE(stored_field(kNorthUuid, &north));
  EXPECT_EQ(north.prescription_name(), "F/north_TVE.xml");
  EXPECT_EQ(gui_data()->window(), kExpressWindow);
  // The same key now leaves the screen, because nothing is unsaved any more.
  tap_enter();  // leaves
  EXPECT_NE(gui_data()->window(), kExpressWindow);
  EXPECT_EQ(terravo_express_state().express_field, nullptr);
}

TEST_F(TerravoExpressScreenTest, TheNoteOfAnUnusablePartOfTheDataSetClicksAsItShows) {
  struct Case {
    const char* name;
    bool flat_ring;
    std::vector<std::string> notices;
    int clicks;
  };
  const std::string wait = "Please wait while Soil Map data is loaded.  This operation could take several minutes.";
  // The wait notice appears in both cases and makes no click; the one click expected in the first
  // case belongs to the note about gaps.
  const std::vector<Case> cases = {
      {"a shape without area",
       true,
       {wait,
        "Terravo Express was unable to process all or part of the selected USDA data set.  Your prescription may "
        "contain gaps in soil coverage."},
       1},
      {"whole data set", false, {wait}, 0},
  };
  veltrin::config::PlanterConfig planter;
  planter.mutable_planter()->set_num_rows(0);
  planter.mutable_population()->add_set_point(32000);
  use_config(planter);
  std::filesystem::create_directories("./images");
  // Copied once ahead of the loop, because copy_file() reports an error when the target already
  // exists.
  std::filesystem::copy_file(std::string(ORV_RUNTIME_IMAGES) + "/MapColors.png", "./images/MapColors.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use_field("north", "F/square");
    // Clears the drive so that nothing of the previous case's data set is left when the next one
    // is written.
    std::filesystem::remove_all("./usb");
    write_county(c.flat_ring);
    ImageSurface surface;
    Express& screen = shown_express(surface);
    ASSERT_EQ(screen.state(), Express::kBoundaryReady);
    tap_button(kExpressSoilMapButton);
    ASSERT_EQ(screen.county_count(), 1u);
    EditResult result;
    screen.apply_choice(nullptr, Express::kCountyItem, 0, "IA001", -1, &result);
    // Discards the clicks that the tap and the choice may have caused, so the count below starts
    // with the loading.
    take_key_clicks();
    screen.open_editor(0, -1);
    EXPECT_EQ(wait_while_in(screen, Express::kLoadingSoilMap), c.notices);
    EXPECT_EQ(take_key_clicks(), c.clicks);
    // Leaves the window and resets the shared state, so the second case does not continue with the
    // field of the first.
    show_window(0, 0, 0, 1, -1);
    terravo_express_state() = {};
  }
}

TEST_F(TerravoExpressScreenTest, ABoundaryWithoutPolygonsStartsNoSoilMapLoadAndReleasesTheDrive) {
  use_field("north", "F/empty");
  shapefile_fixture::write_shapes(folder() + "/empty", {});
  write_county();
  ImageSurface surface;
  Express& screen = shown_express(surface);
  ASSERT_EQ(screen.state(), Express::kBoundaryReady);
  // A shapefile without shapes still counts as a readable boundary, so the state is ready while
  // the polygon is null.
  EXPECT_EQ(screen.map().boundary(), nullptr);
  tap_button(kExpressSoilMapButton);
  ASSERT_EQ(screen.county_count(), 1u);
  EditResult result;
  screen.apply_choice(nullptr, Express::kCountyItem, 0, "IA001", -1, &result);
  EXPECT_EQ(screen.state(), Express::kBoundaryReady);
  // As no load begins, no loading thread could give the drive back later: it has to be free right
  // after the choice.
  EXPECT_FALSE(screen.usb_held());
}

TEST_F(TerravoExpressScreenTest, EditingTheFieldsOwnFileWhileAnotherIsAssignedUnassignsThatFirst) {
  use_field("north", "", "F/plan", "RATE");
  // Both files exist: "plan", which the field has assigned, and north_TVE, which bears the name
  // the screen gives to its own output. That pairing brings up the question.
  for (const char* stem : {"/plan", "/north_TVE"}) {
    shapefile_fixture::write_shapes(folder() + stem,
                                    {{shapefile_fixture::square_ring(kFieldSouth, kFieldWest, 0.001, true)}});
    shapefile_fixture::write_records(folder() + stem, {{"RATE", 'N'}}, {{"30"}});
  }
  // Throws away notices from the preparation, so the comparison below sees those of the screen
  // alone.
  take_outcome();
  ImageSurface surface;
  Express& screen = shown_express(surface);
  // Nothing can be edited until the question has been answered.
  EXPECT_EQ(screen.state(), Express::kUnavailable);
  EXPECT_EQ(screen.output_path(), folder() + "/north_TVE.shp");
  EXPECT_EQ(take_outcome().notices,
            std::vector<std::string>{"An Terravo Express prescription already exists for this field.  Would you like "
                                     "to edit it or delete it and create a new one?"});
  screen.on_popup_answer(Express::kEditDeleteQuestion, 1);  // "Edit"
  // An interim state: the screen's own file is opened when the store has dropped the other
  // assignment, so the answer alone does not reach kPrescriptionReady.
  EXPECT_EQ(screen.state(), Express::kUnassignThenEdit);
  run_store_operations();  // the field without "F/plan" reaches the screen
  EXPECT_EQ(screen.state(), Express::kPrescriptionReady);
  // Both files are shapefiles, but the one with the screen's own name is reported as a source of
  // its own kind, not as kPrescriptionFile.
  EXPECT_EQ(screen.map_source(), Express::kTerravoPrescription);
  pb::FieldConfig north;
  ASSERT_TRUE(stored_field(kNorthUuid, &north));
  EXPECT_TRUE(north.prescription_name().empty());
}

TEST_F(TerravoExpressScreenTest, LiquidRatesAreShownInLitresPerHectareOnMetricDisplays) {
  const std::string plan = folder() + "/plan";
  use_field("north", "", "F/plan", "RATE");
  // The squares are 0.001 degrees wide and start 0.002 apart, so the two zones do not touch.
  shapefile_fixture::write_shapes(plan,
                                  {{shapefile_fixture::square_ring(kFieldSouth, kFieldWest, 0.001, true)},
                                   {shapefile_fixture::square_ring(kFieldSouth, kFieldWest + 0.002, 0.001, true)}});
  shapefile_fixture::write_records(plan, {{"RATE", 'N'}, {"SOIL_TYPE", 'C'}}, {{"30", "A"}, {"31", "B"}});
  ImageSurface surface;
  Express& screen = shown_express(surface);
  ASSERT_EQ(screen.state(), Express::kPrescriptionReady);
  EXPECT_EQ(screen.map_source(), Express::kPrescriptionFile);
  EXPECT_EQ(screen.output_path(), folder() + "/north_TVE.shp");
  tap_button(kExpressSoilMapButton);  // "Edit\nExisting\nZones"
  ASSERT_EQ(screen.state(), Express::kEditing);
  // Rates opened from an existing file count as saved until one of them is changed.
  EXPECT_TRUE(screen.saved());
  terravo_express_state().express_field->get_rx()->get_attribute("RATE")->set_type(1);
  // The type was changed in the loaded prescription behind the screen's back, so a tick comes
  // before the rates are entered.
  gui_data()->tick();
  for (const auto& [row, entry] : {std::pair{0, "10"}, std::pair{1, "11"}}) {
    const Rect& rect = kExpressButtons[static_cast<std::size_t>(kExpressFirstRowButton + row)].rect;
    const double x = rect.x + 1 + rect.w / 2.0;
    const double y = rect.y + 51 + rect.h / 2.0 + 1;
    // GDK reports a double click with this event type; on a row's button it opens the editor for
    // that row's rate.
    press(x, y, GDK_2BUTTON_PRESS);
    release(x, y);
    ASSERT_EQ(screen.selection_window().active_item(), Express::kRateItem);
    screen.selection_window().set_edit_text(-1, entry);
    // While the editor is open Enter takes the entry and does not save the prescription, which is
    // why saved() is false further down.
    tap_enter();
  }
  EXPECT_EQ(row_rate(screen, 0), "10.0");
  post_units(true);
  // One US gallon per acre is about 9.354 litres per hectare: 10 becomes 93.54, shown with one
  // decimal, and 11 becomes 102.9, shown as 103 without one.
  EXPECT_EQ(row_rate(screen, 0), "93.5");
  EXPECT_EQ(row_rate(screen, 1), "103");
  EXPECT_FALSE(screen.saved());
  // The step for liquid rates is 0.5, where the population map used 500, and its label does not
  // change with the metric display.
  EXPECT_EQ(std::string(screen.button(kExpressStepUpButton).label_box().text()), "+0.5");

  // Home with unsaved rates asks first; "No" leaves without a save.
  take_outcome();
  tap(590, 48);
  EXPECT_EQ(take_outcome().notices,
            std::vector<std::string>{
                "The Terravo Express prescription has been modified.  Would you like to save your changes?"});
  // The question holds the screen open; the touch on Home takes effect once it is answered.
  EXPECT_EQ(gui_data()->window(), kExpressWindow);
  screen.on_popup_answer(Express::kSaveQuestion, 2);
  EXPECT_EQ(gui_data()->window(), 0);
  EXPECT_FALSE(std::filesystem::exists(folder() + "/north_TVE.shp"));
  EXPECT_EQ(terravo_express_state().express_field, nullptr);
}

TEST_F(TerravoExpressScreenTest, ThePrescriptionIsReadOnAWorkerWhileTheScreenWaitsAndTicks) {
  const std::string plan = folder() + "/plan";
  use_field("north", "", "F/plan", "RATE");
  std::vector<shapefile_fixture::Shape> zones;
  std::vector<std::vector<std::string>> records;
  for (int zone = 0; zone < 3; ++zone) {
    zones.push_back({shapefile_fixture::square_ring(kFieldSouth, kFieldWest + 0.002 * zone, 0.001, true)});
    records.push_back({std::to_string(30 + zone)});
  }
  shapefile_fixture::write_shapes(plan, zones);
  shapefile_fixture::write_records(plan, {{"RATE", 'N'}}, records);
  // Must be set before the screen is shown, since the first draw queues the read.
  hold_jobs_ = true;
  ImageSurface surface;
  Express& screen = shown_express(surface);
  // Shown and drawn, the file not read yet: the screen waits for its job.
  ASSERT_EQ(screen.state(), Express::kReadingPrescription);
  EXPECT_EQ(held_jobs_.size(), 1u);
  // The shared field stays null until a read has finished, so other code must expect null while
  // the screen waits.
  EXPECT_EQ(terravo_express_state().express_field, nullptr);
  EXPECT_EQ(soil_map_label(screen), "Loading\nPrescription...");
  // A tick and another draw must not move the screen on while its job has not run.
  gui_data()->tick();
  screen.draw(surface.cr());
  EXPECT_EQ(screen.state(), Express::kReadingPrescription);
  EXPECT_GT(run_held_jobs_while_ticking(), 0);
  ASSERT_EQ(screen.state(), Express::kPrescriptionReady);
  EXPECT_EQ(screen.map_source(), Express::kPrescriptionFile);
  EXPECT_EQ(soil_map_label(screen), "Edit\nExisting\nZones");
  EXPECT_EQ(screen.rates().zone_count(), 3);

  // A read whose screen was left, or that a later entry replaced, is dropped.
  for (const bool come_back : {false, true}) {
    SCOPED_TRACE(come_back);
    // Goes back to window 0 first, so that the showing below is a new entry and queues a new read.
    show_window(0, 0, 0, 1, -1);
    Express& left = shown_express(surface);
    ASSERT_EQ(held_jobs_.size(), 1u);
    // The job is taken out of the list and kept aside, so that it can finish late, after the
    // screen has been left.
    DataJob stale = std::exchange(held_jobs_, {}).front();
    if (come_back) {
      show_window(0, 0, 0, 1, -1);
      shown_express(surface);
    } else {
      show_window(0, 0, 0, 1, -1);
    }
    // The late read still runs to its end. What it found must be dropped, as the null field below
    // shows, because the entry it was made for is over.
    if (DataJobFinish finish = stale()) finish();
    EXPECT_EQ(terravo_express_state().express_field, nullptr);
    if (come_back) {
      // Both entries use the same screen object, so this reference shows the state of the second
      // one: still waiting, although the first one's read has ended.
      EXPECT_EQ(left.state(), Express::kReadingPrescription);
      run_held_jobs_while_ticking();
      EXPECT_EQ(left.state(), Express::kPrescriptionReady);
    }
    // The next pass expects exactly one held job, so leftovers of this one are dropped.
    held_jobs_.clear();
  }
}

}  // namespace
}  // namespace Gui::test
