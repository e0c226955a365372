// The Setup tab (window 11) on the real main window: its four panels and
// the row diagram drawn into a 640x480 image, the Planter panel's values,
// the set point and hybrid texts, what each panel press opens, and the
// veiled planting panels and their refusals in sidedress mode.
#include "gui/planter_setup/plant_tab/config_plant_tab_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/cff/store/cff_store.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/config_screen/setting_button.h"
#include "gui/navigation/current_window.h"
#include "gui/planter_setup/plant_tab/plant_tab_panels.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/gui_live_records.h"
#include "support/posted_popups.h"
#include "support/scoped_live_field.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using Population = veltrin::config::PlanterConfig_Population;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

constexpr int kPlantTabWindow = 11;
// Panel pixels are compared exactly when unveiled. The veil brings each channel down to about
// half, 9, 100, 33 to 4, 50, 16, and that blended colour is compared with near().
constexpr Pixel kPanelPixel{9, 100, 33};
constexpr Pixel kVeiledPanelPixel{4, 50, 16};

// The config is copied into a new shared object, so a test may go on editing its own PlanterConfig
// after posting. Such edits reach the screen only when the config is posted again. The dependency
// list is empty.
ThreadComm::ConfigData config_data(const PlanterConfig& config) {
  ThreadComm::ConfigData data;
  data.config = veltrin::config::ConfigRef(std::make_shared<PlanterConfig>(config),
                                           std::make_shared<veltrin::config::CTDependencyList>());
  return data;
}

// A Kinze planter of 16 rows on 30 inches whose four hybrids are named,
// the first planting every row.
PlanterConfig sixteen_rows() {
  PlanterConfig config;
  Planter* planter = config.mutable_planter();
  planter->set_make(Planter::PLANTER_MAKE_KINZE);
  planter->set_num_rows(16);
  // Rows are marked active one by one, so the number of entries must match num_rows.
  for (int r = 0; r < 16; ++r) planter->add_row_active(true);
  auto* crop = config.add_crop();
  crop->mutable_ryzel()->set_name("Corn");
  for (const char* name : {"Early", "Mid", "Late", "Last"}) {
    auto* hybrid = crop->add_seed_hybrid();
    hybrid->mutable_ryzel()->set_name(name);
    // The index is that of the hybrid just added, so the active slots become 0, 1, 2 and 3 in the
    // order of the names.
    crop->add_seed_active_index(crop->seed_hybrid_size() - 1);
  }
  // Only hybrid 0 gets planted rows, which is why the diagram test finds hybrid A's magenta on row
  // 1.
  for (int r = 0; r < 16; ++r) crop->mutable_seed_hybrid(0)->add_row_active(true);
  return config;
}

// The two ranges do not overlap: a whitish pixel is above 200 in all channels, a dim grey one
// between 101 and 159 in red and green. Blue is not checked for grey.
bool whitish(const Pixel& p) { return p.red > 200 && p.green > 200 && p.blue > 200; }
bool dim_grey(const Pixel& p) { return p.red > 100 && p.red < 160 && p.green > 100 && p.green < 160; }

// The right and bottom edges are excluded, so a 26 x 25 label covers 650 pixels. The rect is not
// clipped and must lie within the image.
int count(const ImageSurface& image, const Rect& r, bool (*match)(const Pixel&)) {
  int found = 0;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) found += match(image.at(x, y)) ? 1 : 0;
  }
  return found;
}

// The helpers post a packet and then tick gui_data(), so the data is taken in before a screen
// reads it. A screen that is already shown also needs update(gui_data(), 0) before it is drawn or
// queried again.
class PlantTabScreenTest : public CropScreenTest {
 protected:
  static void post_config(const PlanterConfig& config) {
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, config_data(config));
    gui_data()->tick();
  }
  // Carries the config from the time of planting, in a packet of its own beside the current
  // config. The two can differ, and the sidedress test relies on that. The file header is left at
  // its defaults.
  static void post_planting_time_config(const PlanterConfig& config) {
    post_struct<GuiReplayConfigPacket>(GUI_DATA_IN_REPLAY_CONFIG, config_data(config), FieldMapFileHeader{});
    gui_data()->tick();
  }
  // A selection with a client and a farm, which the field setup screen
  // needs to stay shown.
  static void post_client_and_farm() {
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    selection.mutable_client()->set_name("Client");
    selection.mutable_farm()->set_name("Farm");
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    gui_data()->tick();
  }
  // The selection names a field and its size but no client or farm; a test that needs the field
  // setup screen to stay open posts those with post_client_and_farm().
  static void post_field(const char* name, double acres) {
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    selection.mutable_field()->set_name(name);
    selection.mutable_field()->set_size(acres);
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    gui_data()->tick();
  }
  // Shown from window 5, as the Setup cell opens it.
  static ConfigPlantTabScreen& shown_screen() { return shown_from<ConfigPlantTabScreen>(5, kPlantTabWindow); }
  // Panel rects are already in window coordinates, so no offset is added. Panel 0 at {5, 101, 250,
  // 135} is tapped at (130, 169).
  static void tap_panel(ConfigPlantTabScreen& screen, int panel) {
    const Rect& rect = screen.panel(panel).rect();
    tap(rect.x + rect.w / 2, rect.y + rect.h / 2 + 1);
  }
};

TEST_F(PlantTabScreenTest, FourGreenPanelsSitAboveTheRowDiagram) {
  post_config(sixteen_rows());
  ConfigPlantTabScreen& screen = shown_screen();
  // Panels are numbered by row: 0 and 1 on top, 2 and 3 below, left before right.
  const Rect expected[] = {{5, 101, 250, 135}, {281, 101, 250, 135}, {5, 245, 250, 140}, {281, 245, 250, 140}};
  ImageSurface image;
  screen.draw(image.cr());
  for (int i = 0; i < ConfigPlantTabScreen::kPanels; ++i) {
    const Rect& r = screen.panel(i).rect();
    EXPECT_EQ(r, expected[i]) << i;
    // The samples sit just inside two opposite corners, clear of the panel's texts. For panel 0
    // they are (7, 233) and (252, 103), and the shadow sample is (256, 111), just past the right
    // edge.
    EXPECT_EQ(image.at(r.x + 2, r.y + r.h - 3), kPanelPixel) << i;
    EXPECT_EQ(image.at(r.x + r.w - 3, r.y + 2), kPanelPixel) << i;
    EXPECT_EQ(image.at(r.x + r.w + 1, r.y + 10), kBlackPixel) << i;  // the shadow
  }
  EXPECT_EQ(screen.text_box(0).rect(), (Rect{5, 104, 250, 22}));
  EXPECT_EQ(screen.text_box(8).rect(), (Rect{134, 203, 116, 29}));
  // The diagram at (4, 357): the Kinze blue on the hitch bar.
  EXPECT_TRUE(near(image.at(4 + 264, 357 + 20), {0, 107, 182})) << image.at(4 + 264, 357 + 20);
  EXPECT_TRUE(near(image.at(4 + 66, 357 + 82), {255, 0, 255}));  // row 1 plants hybrid A
  EXPECT_EQ(std::string(screen.title_box().text()), "Setup & Configuration");
  EXPECT_EQ(screen.active_tab(), 0);
  EXPECT_EQ(screen.tab_bar_shown(), 1);
}

// Rects here are relative to the content origin, and the test moves them by 1 and 51 to get window
// positions. A null text also selects the expected colours, since labels and value boxes are drawn
// differently.
struct PlantTabBoxRow {
  int id;
  const char* text;  // null: a value box
  Rect rect;
  int font;
  int min_font;
};

TEST_F(PlantTabScreenTest, ThePlanterPanelBoxesAndThePressAreasFollowTheirTables) {
  post_config(sixteen_rows());
  ConfigPlantTabScreen& screen = shown_screen();
  const PlantTabBoxRow rows[] = {
      {0, "Planter", {4, 53, 250, 22}, 16, 14},  {1, "Rows", {8, 72, 116, 25}, 14, 12},
      {2, nullptr, {8, 97, 116, 29}, 16, 14},    {3, "Active", {133, 72, 116, 25}, 14, 12},
      {4, nullptr, {133, 97, 116, 29}, 16, 14},  {5, "Spacing", {8, 127, 116, 25}, 14, 12},
      {6, nullptr, {8, 152, 116, 29}, 16, 14},   {7, "Width", {133, 127, 116, 25}, 14, 12},
      {8, nullptr, {133, 152, 116, 29}, 16, 14},
  };
  for (const PlantTabBoxRow& row : rows) {
    TextBox& box = screen.text_box(row.id);
    // Box 8, for example, goes from (133, 152) to (134, 203), the place the panel test above finds
    // it.
    EXPECT_EQ(box.rect(), (Rect{row.rect.x + 1, row.rect.y + 51, row.rect.w, row.rect.h})) << row.id;
    EXPECT_EQ(box.font_size(), row.font) << row.id;
    EXPECT_EQ(box.min_font_size(), row.min_font) << row.id;
    // Labels are white on the panel's own green so that they blend into it; value boxes are black
    // on grey.
    EXPECT_EQ(box.bg(), row.text != nullptr ? kPanelGreen : kBoxGrey) << row.id;
    EXPECT_EQ(box.fg(), row.text != nullptr ? kWhite : kBlack) << row.id;
    if (row.text != nullptr) {
      EXPECT_STREQ(box.text(), row.text) << row.id;
    }
  }
  for (int i = 0; i < ConfigPlantTabScreen::kPanels; ++i) {
    EXPECT_EQ(screen.panel(i).style(), 12) << i;
    EXPECT_EQ(screen.panel(i).layout_id(), kLabelOnlyLayout) << i;
    // The buttons carry no window in their targets, so the windows that a press opens cannot be
    // read from this table; the tap tests below cover them.
    EXPECT_EQ(screen.panel(i).target().window, -1) << i;
  }
}

// A custom make shows its row count as the model, a make, type and row count found in the table
// shows the model name, and a combination that is not there shows "Unknown".
TEST_F(PlantTabScreenTest, ThePlanterPanelShowsModelActiveRowsSpacingAndWidth) {
  struct Case {
    const char* name;
    Planter::PlanterMake make;
    Planter::PlanterType type;
    uint32_t rows;
    Planter::FrameType frame;
    bool metric;
    const char* model;
    const char* active;
    const char* spacing;
    const char* width;
  };
  // Spacing and width are left unset in these configs, so 30 in and 40.0 ft are what the panel
  // shows without them. They do not follow the row count: 31 rows and 7 rows both give 40.0 ft. In
  // metric they read 76 cm (76.2) and 12.2 m (12.192).
  const Case cases[] = {
      {"custom", Planter::PLANTER_MAKE_CUSTOM, Planter::PLANTER_TYPE_DB, 31, Planter::FRAME_TYPE_SINGLE, false, "31",
       "Left", "30 in", "40.0 ft"},
      {"table model, metric", Planter::PLANTER_MAKE_DEERE, Planter::PLANTER_TYPE_DB, 24, Planter::FRAME_TYPE_SINGLE,
       true, "DB24 <2012", "Left", "76 cm", "12.2 m"},
      {"not in the table", Planter::PLANTER_MAKE_DEERE, Planter::PLANTER_TYPE_DB, 7, Planter::FRAME_TYPE_SINGLE, false,
       "Unknown", "Left", "30 in", "40.0 ft"},
      {"multi-frame Kinze", Planter::PLANTER_MAKE_KINZE, Planter::PLANTER_TYPE_DB, 7, Planter::FRAME_TYPE_DUAL_FRONT,
       false, "Unknown", "Left (Rear)", "30 in", "40.0 ft"},
      {"single-frame Kinze", Planter::PLANTER_MAKE_KINZE, Planter::PLANTER_TYPE_DB, 7, Planter::FRAME_TYPE_SINGLE,
       false, "Unknown", "Left", "30 in", "40.0 ft"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config;
    Planter* planter = config.mutable_planter();
    planter->set_make(c.make);
    planter->set_type(c.type);
    planter->set_num_rows(c.rows);
    planter->set_frame_type(c.frame);
    // Left is used because its text depends on the frame: only the dual-front Kinze adds "(Rear)".
    // The single-frame Kinze with the same make and rows is the control for it.
    planter->set_active_rows(veltrin::config::PlanterConfig::ACTIVE_ROWS_LEFT);
    post_config(config);
    post_units(c.metric);
    // Config and units are both posted before the screen is shown, so no update() call is needed
    // here.
    ConfigPlantTabScreen& screen = shown_screen();
    EXPECT_EQ(text_in(screen.text_box(2)), c.model);
    EXPECT_EQ(text_in(screen.text_box(4)), c.active);
    EXPECT_EQ(text_in(screen.text_box(6)), c.spacing);
    EXPECT_EQ(text_in(screen.text_box(8)), c.width);
  }
}

TEST(PlantTabPanelsTest, TheActiveRowsOptionsOfAMultiFrameKinzeNameTheFrames) {
  const char* const multi_frame[] = {"All", "Odd", "Even", "Left (Rear)", "Right (Front)", "None", "List"};
  const char* const single_frame[] = {"All", "Odd", "Even", "Left", "Right", "None", "List"};
  PlanterConfig config;
  Planter* planter = config.mutable_planter();
  planter->set_make(Planter::PLANTER_MAKE_KINZE);
  // The option number is both the enum value and the index into the two text lists, so their order
  // must follow the enum. Only Left and Right, options 3 and 4, differ between the frames.
  for (int option = 0; option < 7; ++option) {
    planter->set_active_rows(static_cast<PlanterConfig::ActiveRows>(option));
    planter->set_frame_type(Planter::FRAME_TYPE_SINGLE);
    EXPECT_EQ(plant_tab_active_rows_text(config), single_frame[option]) << option;
    planter->set_frame_type(Planter::FRAME_TYPE_DUAL_FRONT);
    EXPECT_EQ(plant_tab_active_rows_text(config), multi_frame[option]) << option;
  }
}

TEST(PlantTabPanelsTest, SetPointsPlantedAreaAndHybridTitleTexts) {
  PlanterConfig config;
  config.mutable_population()->add_set_point(34000);
  config.mutable_population()->add_set_point(1234567);
  EXPECT_EQ(plant_tab_set_point_text(config, 0, false), "34,000");
  // Populations are held per acre and shown per hectare in metric: 34000 x 2.47105 is 84015.8,
  // rounded to 84,016.
  EXPECT_EQ(plant_tab_set_point_text(config, 0, true), "84,016");
  EXPECT_EQ(plant_tab_set_point_text(config, 1, false), "1,234,567");
  // Only two set points were added, so index 7 must be caught before the list is read.
  EXPECT_EQ(plant_tab_set_point_text(config, 7, false), "0");  // beyond the list

  veltrin::protobuf::FieldConfig field;
  field.set_size(80);
  EXPECT_EQ(plant_tab_planted_text(field, 12.5, false), "12.5  of  80.0");
  // Both areas are converted from acres: 10 is 4.05 ha and 80 is 32.37 ha, shown with one decimal
  // as 4.0 and 32.4.
  EXPECT_EQ(plant_tab_planted_text(field, 10, true), "4.0  of  32.4");
  // A negative planted area blanks the whole text, including the field size.
  EXPECT_EQ(plant_tab_planted_text(field, -1, false), "");

  auto* crop = config.add_crop();
  // The crop name is empty here but the space that joins it to the noun stays, hence the leading
  // blank.
  EXPECT_EQ(plant_tab_hybrids_title(config), " Varieties");  // no catalogue crop
  crop->mutable_ryzel()->set_name("Corn");
  // The noun follows the crop type and not the name: sweet corn gives Hybrids, beans give
  // Varieties, each after whatever name is set.
  crop->mutable_ryzel()->set_type(veltrin::config::RyzelCrop::TYPE_SWEET_CORN);
  EXPECT_EQ(plant_tab_hybrids_title(config), "Corn Hybrids");
  crop->mutable_ryzel()->set_name("Soybeans");
  crop->mutable_ryzel()->set_type(veltrin::config::RyzelCrop::TYPE_BEANS);
  EXPECT_EQ(plant_tab_hybrids_title(config), "Soybeans Varieties");
}

// The left column's cell k of the population panel at (5, 245).
Rect set_point_label(int k) { return {5 + 2, 245 + 28 + 28 * k, 26, 25}; }
// Cells are 25 high at a pitch of 28, which leaves 3 pixels between them. Value cell 0 is {38,
// 273, 86, 25} and cell 1 starts at y 301.
Rect set_point_value(int k) { return {5 + 33, 245 + 28 + 28 * k, 86, 25}; }

TEST_F(PlantTabScreenTest, TheFieldPanelTakesThePlantedAcresOfTheFieldSummary) {
  post_field("North", 80);
  ConfigPlantTabScreen& screen = shown_screen();
  GuiSummaryFiguresRecord summary{};
  summary.acres = 12.5;
  post_block(GUI_DATA_IN_SUMMARY_FIGURES, summary);
  gui_data()->tick();
  // The screen was shown before the summary arrived, so it has to be updated to take the new
  // figure.
  screen.update(gui_data(), 0);
  EXPECT_DOUBLE_EQ(screen.planted_acres(), 12.5);
  // The second figure is smaller, which shows that the area is replaced and neither added up nor
  // kept at its maximum. Unlike 12.5, 0.31 has no exact binary form, so it is compared with a
  // tolerance.
  summary.acres = 0.31;
  post_block(GUI_DATA_IN_SUMMARY_FIGURES, summary);
  gui_data()->tick();
  screen.update(gui_data(), 0);
  EXPECT_NEAR(screen.planted_acres(), 0.31, 1e-6);
}

TEST_F(PlantTabScreenTest, UnusedSetPointsAreDimmedAndHybridSetPointsColoured) {
  PlanterConfig config = sixteen_rows();
  Population* population = config.mutable_population();
  // Eight set points, 30000 to 37000, fill the list, so dimming comes from the mode and not from a
  // missing value. The left column holds the odd ones: cell k is P(2k + 1).
  for (int i = 0; i < 8; ++i) population->add_set_point(30000 + 1000 * i);
  population->set_mode(Population::POPULATION_MODE_SINGLE_SETTING);
  post_config(config);
  ConfigPlantTabScreen& screen = shown_screen();
  ImageSurface single;
  screen.draw(single.cr());
  // Text pixels are counted instead of matched one by one, so the check does not depend on the
  // exact glyph shapes. More than 10 whitish pixels means lit text; none at all means dimmed.
  EXPECT_GT(count(single, set_point_label(0), whitish), 10);  // P1
  EXPECT_EQ(count(single, set_point_label(1), whitish), 0);   // P3, dimmed
  EXPECT_GT(count(single, set_point_label(1), dim_grey), 10);

  population->set_mode(Population::POPULATION_MODE_SPECIFIC_ROWS);
  // One assignment to hybrid B is enough to colour P1 and to light P3, while P5 stays dimmed.
  population->add_assigned_rows(Population::ASSIGNED_ROWS_HYBRID_B);
  post_config(config);
  screen.update(gui_data(), 0);
  ImageSurface specific;
  screen.draw(specific.cr());
  const Rect p1 = set_point_value(0);
  // The sample lies 3 pixels inside the cell's corner, where it hits the background and not the
  // digits.
  EXPECT_EQ(specific.at(p1.x + 3, p1.y + 3), (Pixel{0, 255, 255}));  // hybrid B's cyan
  EXPECT_GT(count(specific, set_point_label(1), whitish), 10);       // P3 in use
  EXPECT_EQ(count(specific, set_point_label(2), whitish), 0);        // P5 not
}

TEST_F(PlantTabScreenTest, HybridRowsShowTheSlotsOrTheTwoTanksInTheirColours) {
  PlanterConfig config = sixteen_rows();
  post_config(config);
  ConfigPlantTabScreen& screen = shown_screen();
  ImageSurface slots;
  screen.draw(slots.cr());
  // Swatches at (281 + 5, 245 + 30 + 28 i), 23 x 20.
  const Pixel slot_colours[] = {{255, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 255, 0}};
  // Each sample is the middle of a swatch: slot 0 is read at (297, 285) and slot 3 at (297, 369).
  for (int i = 0; i < 4; ++i) EXPECT_EQ(slots.at(286 + 11, 275 + 28 * i + 10), slot_colours[i]) << i;

  // Both settings are made together: the drive system and the dual hybrid mode switch the panel
  // from four slots to two tanks, although the config still names four hybrids.
  config.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KSORT);
  config.mutable_variable_rate()->set_ksort_hybrid_mode(VariableRate::VR_KSORT_HYBRID_MODE_DUAL);
  post_config(config);
  screen.update(gui_data(), 0);
  ImageSurface tanks;
  screen.draw(tanks.cr());
  // Tank 1 (blue) first, 14 pixels lower, then tank 0 (orange) 42 below.
  EXPECT_TRUE(near(tanks.at(286 + 11, 275 + 14 + 10), {0, 112, 192})) << tanks.at(297, 299);
  EXPECT_TRUE(near(tanks.at(286 + 11, 275 + 56 + 10), {225, 108, 10})) << tanks.at(297, 341);
}

TEST_F(PlantTabScreenTest, EachPanelOpensItsScreenAndEnterOpensDeviceStatus) {
  struct Case {
    int panel;
    int window;
    int param2;
  };
  // The field panel is the one that passes a param2 other than 0.
  const Case cases[] = {{0, 21, 0}, {1, 49, 1}, {2, 172, 0}, {3, 18, 0}};
  post_client_and_farm();
  for (const Case& c : cases) {
    // A tap leaves the tab for another window, so the tab is shown afresh for each panel;
    // otherwise the next tap would land on the screen just opened.
    ConfigPlantTabScreen& screen = shown_screen();
    tap_panel(screen, c.panel);
    EXPECT_EQ(get_current_window(), c.window) << c.panel;
    EXPECT_EQ(box_int("param2"), c.param2) << c.panel;
    EXPECT_EQ(box_int("prev_window"), kPlantTabWindow) << c.panel;
  }
  shown_screen();
  tap_enter();
  EXPECT_EQ(get_current_window(), 15);
  // With a client and a farm posted and no sidedress mode, none of the presses may be refused.
  EXPECT_TRUE(popup_messages().empty());
}

TEST_F(PlantTabScreenTest, TheFieldPanelMakesTheSelectedFieldTheBrowsedOne) {
  ScopedLiveField live;
  {
    // The inner block releases the store's lock before the field is posted and the panel tapped. A
    // std::mutex cannot be locked twice by one thread, so holding it any longer could hang the
    // test if that code locks the store. Resetting current keeps an index left by an earlier test
    // from counting as the result.
    std::lock_guard<std::mutex> lock(cff_store().lock);
    cff_store().selected = {0, 0, 0};
    cff_store().current = {};
  }
  post_field("North 40", 80);
  ConfigPlantTabScreen& screen = shown_screen();
  tap_panel(screen, ConfigPlantTabScreen::kFieldPanel);
  std::lock_guard<std::mutex> lock(cff_store().lock);
  EXPECT_EQ(cff_store().current, (FieldIndex{0, 0, 0}));
}

TEST_F(PlantTabScreenTest, InSidedressThePlantingPanelsAreVeiledAndRefuseButTheFieldOpens) {
  PlanterConfig planting = sixteen_rows();
  planting.mutable_planter()->set_make(Planter::PLANTER_MAKE_CUSTOM);
  // The planting-time planter has to differ from the current one: being custom, it shows its row
  // count, 12, whereas the current Kinze has 16 rows. The text in box 2 thus tells which config is
  // shown.
  planting.mutable_planter()->set_num_rows(12);
  post_planting_time_config(planting);
  post_config(sixteen_rows());
  post_system_mode(2);
  ConfigPlantTabScreen& screen = shown_screen();
  // Asserted because the veil and refusal checks below mean nothing outside sidedress mode.
  ASSERT_TRUE(screen.sidedress());
  EXPECT_EQ(text_in(screen.text_box(2)), "12");  // the planting-time planter
  ImageSurface image;
  screen.draw(image.cr());
  for (int i : {ConfigPlantTabScreen::kPlanterPanel, ConfigPlantTabScreen::kPopulationPanel,
                ConfigPlantTabScreen::kHybridsPanel}) {
    const Rect& r = screen.panel(i).rect();
    EXPECT_TRUE(near(image.at(r.x + 2, r.y + r.h - 3), kVeiledPanelPixel)) << i << image.at(r.x + 2, r.y + r.h - 3);
  }
  const Rect& field = screen.panel(ConfigPlantTabScreen::kFieldPanel).rect();
  // The field panel is compared exactly, so even a faint veil over it would fail.
  EXPECT_EQ(image.at(field.x + 2, field.y + field.h - 3), kPanelPixel);

  const char* const refusals[] = {
      "Planter Configuration is disabled when in sidedress mode. The information displayed is from the time of "
      "planting.",
      "Population Configuration is disabled when in sidedress mode. The information displayed is from the time of "
      "planting.",
      "Seed Hybrid Configuration is disabled when in sidedress mode. The information displayed is from the time of "
      "planting.",
  };
  // The order must match refusals, since both lists are read with the same index.
  const int refused[] = {ConfigPlantTabScreen::kPlanterPanel, ConfigPlantTabScreen::kPopulationPanel,
                         ConfigPlantTabScreen::kHybridsPanel};
  for (int i = 0; i < 3; ++i) {
    tap_panel(screen, refused[i]);
    EXPECT_EQ(get_current_window(), kPlantTabWindow);
    // The list must hold this one message alone, so a press that raised a second popup or the
    // wrong text would fail. The window stays 11, which lets the next panel be tapped without
    // showing the tab again.
    EXPECT_EQ(popup_messages(), std::vector<std::string>{refusals[i]});
  }
  // Posted just before the press that needs it, so that window 49 stays open; the field panel
  // works in sidedress mode while its three neighbours refuse.
  post_client_and_farm();
  tap_panel(screen, ConfigPlantTabScreen::kFieldPanel);
  EXPECT_EQ(get_current_window(), 49);
}

}  // namespace
}  // namespace Gui::test
