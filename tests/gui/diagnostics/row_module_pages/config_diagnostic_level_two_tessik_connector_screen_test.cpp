// The Tessik Connector page (window 97) on the real main window: the
// connector panels drawn from synthetic connector reports, the "Display"
// box and line, the legend a blank tap shows and hides, the snapshot and
// replay labels and presses, and where Enter, Up and Down lead.
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_tessik_connector_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/cff/cff_test_support.h"
#include "config/cff/field_setters/cff_field_setters.h"
#include "config/cff/store/client_farm_field_store.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/diagnostics/diag_tab/config_diagnostic_screen.h"
#include "gui/shared/diagnostic_state/module_reset_confirmation.h"
#include "gui/widgets/widget_test_support.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_diagnostics_block.h"
#include "packets/gui_live_records.h"
#include "packets/gui_packets.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;

constexpr int kTkPage = 97;
constexpr int kTkPageFrom = 88;
// The content origin and the connector panels in it.
constexpr int kTkOriginX = 6;
constexpr int kTkOriginY = 102;
constexpr Rect kFirstPanel{24, 0, 504, 150};
constexpr Rect kSecondPanel{24, 170, 504, 150};

class TkPageTest : public CropScreenTest {
 protected:
  void post_status(uint8_t mode = 0) {
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    packet->record = info;
    packet->record.system_mode = mode;
    ThreadComm::gui_in_post(packet);
    gui_data()->tick();
  }
  void post_readings() {
    post_block(GUI_DATA_IN_DIAGNOSTIC_DATA, *readings);
    gui_data()->tick();
  }
  static ConfigDiagnosticLevelTwoTkScreen& shown_page() {
    return shown_from<ConfigDiagnosticLevelTwoTkScreen>(kTkPageFrom, kTkPage);
  }
  static std::vector<int32_t> take_data_proc_commands() {
    std::vector<int32_t> types;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      types.push_back(*static_cast<const int32_t*>(packet));
      release_data_proc_packet(packet);
    }
    return types;
  }
  void draw(ConfigDiagnosticLevelTwoTkScreen& screen, const char* name) {
    surface_.fill(RgbColor{0, 0, 1});
    screen.draw(surface_.cr());
    if (std::getenv("ORV_PAGE_PNG") != nullptr)
      cairo_surface_write_to_png(cairo_get_target(surface_.cr()), (std::string("/tmp/") + name + ".png").c_str());
  }
  // A pixel of the content at (x, y) relative to rect.
  Pixel at_content(const Rect& r, int dx, int dy) const {
    return surface_.at(r.x + kTkOriginX + dx, r.y + kTkOriginY + dy);
  }
  Pixel in_half(const Rect& panel, int half) const {
    const Rect box = TessikConnectorStatusDrawer::half_rect(panel, half);
    return at_content(box, 3, box.h / 2);
  }

  system_info_data info = [] {
    system_info_data record{};
    record.system_status = 2;
    record.incab.entry.periph_state = 1;
    return record;
  }();
  std::unique_ptr<GuiDiagnosticsBlock> readings = std::make_unique<GuiDiagnosticsBlock>();
  ImageSurface surface_;
};

TEST_F(TkPageTest, ThePanelsShowEachHalfInItsStateWithItsRows) {
  use_config(PlanterConfig());
  info.tk_slots[0].periph_state = PERIPH_ACTIVE;
  info.tk_slots[1].periph_state = PERIPH_LOST;
  info.tk_slots[2].periph_state = PERIPH_TK_CODE_2;
  for (auto& half : info.tk_firmware) half.fill(0xFF);
  info.tk_firmware[0][0] = 0;
  info.tk_firmware[0][1] = 1;
  info.tk_firmware[0][2] = 60;  // no planter row
  readings->tk[0] = {kDiagTkNormal, 12.25f, 0, 1.5f, 0, 0};
  post_status();
  post_readings();
  ConfigDiagnosticLevelTwoTkScreen& screen = shown_page();
  const TessikConnectorStatusDrawer::Half& first = screen.connectors().half(0, 0);
  EXPECT_EQ(first.state, DiagState::READY);
  EXPECT_TRUE(first.reading);
  EXPECT_FLOAT_EQ(first.volts, 12.25f);
  EXPECT_EQ(first.rows[0], 0);
  EXPECT_EQ(first.rows[1], 1);
  EXPECT_EQ(first.rows[2], -1) << "a row beyond 53 is none";
  EXPECT_EQ(screen.connectors().half(0, 1).state, DiagState::MISSING);
  EXPECT_EQ(screen.connectors().half(1, 0).state, DiagState::PROBLEM);
  EXPECT_EQ(screen.connectors().half(1, 1).state, DiagState::NONE);
  EXPECT_EQ(screen.connectors().half(2, 0).state, DiagState::NONE) << "no third connector";

  draw(screen, "tk-page");
  EXPECT_EQ(in_half(kFirstPanel, 0), pixel_of(get_diag_state_colors(DiagState::READY).fill));
  EXPECT_EQ(in_half(kFirstPanel, 1), pixel_of(get_diag_state_colors(DiagState::MISSING).fill));
  EXPECT_EQ(in_half(kSecondPanel, 0), pixel_of(get_diag_state_colors(DiagState::PROBLEM).fill));
  EXPECT_EQ(at_content(Rect{1, 135, 96, 50}, 10, 5), kGreenPixel) << "the Display box";
  EXPECT_EQ(at_content(Rect{49, 120, 1, 1}, 0, 0), kWhitePixel) << "its line";
  const Rect channel = TessikConnectorStatusDrawer::channel_rect(kFirstPanel, 0, 0);
  EXPECT_EQ(at_content(channel, 2, 2), pixel_of(get_diag_state_colors(DiagState::READY).fill));
  const Rect unused = TessikConnectorStatusDrawer::channel_rect(kFirstPanel, 0, 2);
  EXPECT_EQ(at_content(unused, 2, 2), pixel_of(get_diag_state_colors(DiagState::NONE).fill));
}

TEST_F(TkPageTest, ABlankTapShowsTheLegendAndAnotherHidesIt) {
  use_config(PlanterConfig());
  post_status();
  ConfigDiagnosticLevelTwoTkScreen& screen = shown_page();
  EXPECT_FALSE(screen.legend_shown());
  EXPECT_EQ(screen.notes_text(), "Tap any blank area for legend");
  tap_rect({300, 60, 10, 10});
  ASSERT_TRUE(screen.legend_shown());
  EXPECT_EQ(screen.notes_text(), "Tap any blank area to close legend");
  draw(screen, "tk-page-legend");
  EXPECT_EQ(at_content(Rect{5, 186 + 25, 23, 22}, 5, 5), kGreenPixel) << "the green sample";
  EXPECT_EQ(at_content(Rect{5, 186 + 69, 23, 22}, 5, 5), kRedPixel) << "the red sample";
  EXPECT_TRUE(near(at_content(Rect{0, 186, 528, 134}, 300, 130), pixel_of(RgbColor{0.035, 0.392, 0.129})));
  tap_rect({300, 60, 10, 10});
  EXPECT_FALSE(screen.legend_shown());
  show_window(kTkPageFrom, 0, 0, 1, -1);
  tap_rect({300, 60, 10, 10});  // the tab's own legend
  show_window(kTkPage, 0, 0, 1, -1);
  EXPECT_FALSE(screen.legend_shown()) << "cleared at each show";
}

TEST_F(TkPageTest, SnapshotTakesOneOrOpensTheReplayStatus) {
  use_config(PlanterConfig());
  post_status();
  auto* snapshots = new (ThreadComm::gui_in_alloc(sizeof(int32_t) + sizeof(GuiSnapshotStatusRecord)))
      int32_t[3]{GUI_DATA_IN_SNAPSHOT_STATUS, 2, 40};
  ThreadComm::gui_in_post(snapshots);
  gui_data()->tick();
  ConfigDiagnosticLevelTwoTkScreen& screen = shown_page();
  EXPECT_EQ(text_in(screen.button(0).label_box()), "Snapshot\n40% of 2");
  take_data_proc_commands();
  tap_rect({1, 431, 179, 48});
  EXPECT_EQ(take_data_proc_commands(), std::vector<int32_t>{PROC_CMD_TAKE_SNAPSHOT});
  EXPECT_FALSE(screen.legend_shown());
  post_status(1);
  screen.update(gui_data(), 0);  // the next second's tick
  EXPECT_EQ(text_in(screen.button(0).label_box()), "Replay Status");
  tap_rect({1, 431, 179, 48});
  EXPECT_EQ(get_current_window(), 6);
  EXPECT_TRUE(take_data_proc_commands().empty());
}

TEST_F(TkPageTest, EnterUpAndDownLeadToTheResetSeedDataAndDeviceStatus) {
  use_config(PlanterConfig());
  post_status();
  ConfigDiagnosticLevelTwoTkScreen& screen = shown_page();
  tap_enter();
  EXPECT_EQ(take_gui_inbox().popups.size(), 1u) << "the reset question";
  screen.on_popup_answer(kResetModulesPopupTag, 2);
  EXPECT_TRUE(take_data_proc_commands().empty());
  screen.on_popup_answer(kResetModulesPopupTag, 1);
  EXPECT_EQ(take_data_proc_commands(), std::vector<int32_t>{PROC_CMD_SYSTEM_COMMAND});
  tap_up();
  EXPECT_EQ(get_current_window(), 8);
  shown_page();
  tap_down();
  EXPECT_EQ(get_current_window(), 15);
  EXPECT_EQ(box_int("param1"), -1);
  EXPECT_EQ(box_int("param2"), 1);
}

// The connector cycle test: the page pushes the field configuration again
// when it changed, while the control module runs and every active row
// reports good.
class TkCycleTest : public TkPageTest {
 protected:
  void SetUp() override {
    TkPageTest::SetUp();
    reset_store();
    cff_test::pb::ClientFarmFieldConfig tree;
    auto* farm = tree.add_client()->add_farm();
    tree.mutable_client(0)->set_name("A");
    farm->set_name("F");
    *farm->add_field() = cff_test::single("A", "F", "a", "AAAA", 1).field();
    FieldConfig::load_cff(tree, nullptr, true, true);
    set_cff_links(&links);
    PlanterConfig config;
    config.mutable_planter()->set_num_rows(3);
    for (bool active : {true, false, true}) config.mutable_planter()->add_row_active(active);
    use_config(config);
    info.rows[0].row_presence = 1;
    info.rows[1].row_presence = 2;  // an inactive row counts for nothing
    info.rows[2].row_presence = 1;
  }
  void TearDown() override {
    set_cff_links(nullptr);
    reset_store();
    TkPageTest::TearDown();
  }
  static void reset_store() {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }
  void change_field() {
    std::string error;
    ASSERT_EQ(FieldConfig::set_field_number("AAAA", std::to_string(++number_).c_str(), &error), 1) << error;
    links.calls.clear();
  }
  int pushes_on_tick(ConfigDiagnosticLevelTwoTkScreen& screen) {
    links.calls.clear();
    post_status();
    screen.update(gui_data(), 0);
    return static_cast<int>(std::count(links.calls.begin(), links.calls.end(), "selected"));
  }

  cff_test::RecordingLinks links;
  int number_ = 0;
};

TEST_F(TkCycleTest, PushesOnceAfterAChangeAndNotAgainWithoutOne) {
  const ScopedOption cycle(opt::tk_cycle_test, 1);
  post_status();
  ConfigDiagnosticLevelTwoTkScreen& screen = shown_page();
  EXPECT_EQ(pushes_on_tick(screen), 0) << "unchanged since the load published it";
  change_field();
  EXPECT_EQ(pushes_on_tick(screen), 1);
  EXPECT_EQ(pushes_on_tick(screen), 0);
}

TEST_F(TkCycleTest, NoPushWithoutTheOptionARunningControlModuleOrEveryActiveRowGood) {
  post_status();
  ConfigDiagnosticLevelTwoTkScreen& screen = shown_page();
  change_field();
  EXPECT_EQ(pushes_on_tick(screen), 0) << "the option off";
  const ScopedOption cycle(opt::tk_cycle_test, 1);
  info.rows[2].row_presence = 2;
  EXPECT_EQ(pushes_on_tick(screen), 0) << "an active row not good";
  info.rows[2].row_presence = 1;
  info.system_status = 1;
  EXPECT_EQ(pushes_on_tick(screen), 0) << "the control module not running";
  info.system_status = 2;
  EXPECT_EQ(pushes_on_tick(screen), 1);
}

}  // namespace
}  // namespace Gui::test
