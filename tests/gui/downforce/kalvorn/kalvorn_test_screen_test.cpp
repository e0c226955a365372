// The Kalvorn health-check hub (window 119) on the real main window: the
// due colouring of its four test tiles, the grey tiles and refusals
// without Kalvorn, the tiles that open their tests when Kalvorn is only
// detected, the No Seed Logging switch through the store's owner, the gyro
// tile behind five Down releases in a row, and where Enter, "Diag\nTab"
// and Back lead.
#include "gui/downforce/kalvorn/kalvorn_test_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "config/cff/store/cff_links.h"
#include "config/cff/store/cff_store.h"
#include "config/cff/store/client_farm_field_store.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/config_screen/vc_screen_fixture.h"
#include "gui/downforce/kalvorn/kalvorn_hub_tables.h"
#include "gui/navigation/current_window.h"
#include "packets/gui_config_packets.h"
#include "support/scoped_live_field.h"

namespace Gui::test {
namespace {

using Config = veltrin::config::PlanterConfig;
using Stamps = veltrin::config::PlanterConfig_HealthCheckTimestamps;

constexpr int kHub = 119;
// In seconds, which makes 243 days and 8 hours (21,024,000 / 86,400 = 243.33). A stamp of exactly
// this age is already due, so the season test checks this value and one second less.
constexpr int64_t kKalvornSeason = 21'024'000;
constexpr RgbColor kKalvornYellow{1, 1, 0};
constexpr RgbColor kKalvornWhite{1, 1, 1};
constexpr char kTestFieldPopup[] =
    "The Kalvorn Test field was selected.  After testing is complete, please select another field before planting.";

// One test tile as the loops below need it: its index in kKalvornHubButtons, the window a tap
// opens, a setter for the tile's own timestamp, and the exact refusal text. The setter is a
// function so that a test can stamp the four tiles alike and then overwrite one.
struct KalvornTileCase {
  int tile;
  int window;
  std::function<void(Stamps&, uint32_t)> stamp;
  const char* refusal;
};

// The table is a function-local static, built on the first call and kept from then on, so the
// returned reference stays valid and loops over it may nest.
const std::vector<KalvornTileCase>& kalvorn_tiles() {
  static const std::vector<KalvornTileCase> cases = {
      {kKalvornVoltageCurrentTile, 120, [](Stamps& s, uint32_t t) { s.set_kalvorn(t); },
       "This Voltage/Current Health Check is only available on Kalvorn systems."},
      {kKalvornAppliedForceTile, 118, [](Stamps& s, uint32_t t) { s.set_kalvorn_applied_force(t); },
       "This Applied Force Health Check is only available on Kalvorn systems."},
      {kKalvornAirPurgeTile, 117, [](Stamps& s, uint32_t t) { s.set_kalvorn_airpurge(t); },
       "This Air Purge Health Check is only available on Kalvorn systems."},
      {kKalvornAdvancedAppliedForceTile, 116, [](Stamps& s, uint32_t t) { s.set_kalvorn_advanced(t); },
       "This Advanced Applied Force Health Check is only available on Kalvorn systems."},
  };
  return cases;
}

// Shifts the descriptor's rectangle by (1, 51), from content to window coordinates, so that a tap
// lands on the tile; a row at (10, 20) gives (11, 71). The tile number indexes the table directly
// and must be one of its entries.
Rect tile_rect(int tile) {
  const SettingButtonDescriptor& row = kKalvornHubButtons[static_cast<std::size_t>(tile)];
  return {row.rect.x + 1, row.rect.y + 51, row.rect.w, row.rect.h};
}

// Store links that tell nobody and whose saves give save_result.
class KalvornFieldLinks final : public CffLinks {
 public:
  void current_changed(const veltrin::protobuf::ClientFarmFieldSingleConfig&) override {}
  void selected_field_changed() override {}
  void mapping_field_selected(const veltrin::protobuf::ClientFarmFieldSingleConfig&) override {}
  void comm_field_change(const veltrin::protobuf::ClientFarmFieldSingleConfig&) override {}
  void planter_control_field(const veltrin::protobuf::ClientFarmFieldSingleConfig&) override {}
  void send_to_companion(uint32_t, const veltrin::protobuf::ClientFarmFieldConfig&) override {}
  bool demo_mode() override { return false; }
  void apply_rate_settings(const FieldRateSettings&) override {}
  int save() override { return save_result; }
  bool defer_publish() override { return false; }

  // Read at each save, so a test may change it after SetUp has installed the links. With 1 the
  // test field can be created; with 0 its creation fails.
  int save_result = 1;
};

// Shows the hub with a chosen Kalvorn presence over a store whose links the fixture owns. A tap on
// the No Seed Logging tile queues its work, so tests call run_store_edits before they look for its
// effect.
class KalvornHubTest : public VcScreenTest {
 protected:
  void SetUp() override {
    VcScreenTest::SetUp();
    set_cff_links(&links_);
  }
  void TearDown() override {
    // The store was given a plain pointer to links_, a member of this fixture, so the pointer is
    // cleared before the fixture is destroyed.
    set_cff_links(nullptr);
    VcScreenTest::TearDown();
  }
  // A live field "Field" (uuid "0123-abcd") selected in the store and the
  // GUI data.
  void select_live_field() {
    {
      // std::mutex is not recursive. The inner block releases it before post_selected_field ticks
      // the GUI data, so code run by that tick meets no lock held by this thread.
      std::lock_guard<std::mutex> lock(cff_store().lock);
      cff_store().selected = {0, 0, 0};
    }
    post_selected_field("0123-abcd");
  }
  // Configuration and presence are set apart: the planter names the Kalvorn system even when
  // presence is 0, so a test can vary what was detected alone. The edit runs after the defaults
  // and can therefore override them.
  void use_hub(uint8_t presence, const std::function<void(Config&)>& edit = {}) {
    Config config = planter(16, Drive::DRIVE_SYSTEM_GROUND);
    config.mutable_down_force()->set_down_force_system(
        veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
    if (edit) edit(config);
    use_config(config);
    // Zeroed, so that the other features have status 0 and just the Kalvorn entry varies.
    system_info_data info{};
    info.feature_status[kFeatureKalvornDownForce] = presence;
    post_system_info(info);
  }
  // Opens the hub as if from window 11, which is where Back must lead. Popups raised while showing
  // are dropped, so later checks see those of the taps alone.
  KalvornTestScreen& shown_hub() {
    auto& hub = shown_from<KalvornTestScreen>(11, kHub, -1, -1);
    take_popups();
    return hub;
  }
  // The selection carries a uuid and no name. The tick makes the GUI data take in the packet
  // before the caller goes on.
  static void post_selected_field(const std::string& uuid) {
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    selection.mutable_field()->set_uuid(uuid);
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    gui_data()->tick();
  }
  // Runs the store edits handed to the manager, as its thread does.
  void run_store_edits() {
    for (veltrin::config::StoreEdit& edit : (*manager_)->take_store_edits()) edit();
  }
  // Asks FieldConfig and not the GUI data, so it shows what a store edit did although no selection
  // packet was posted after it.
  static std::string selected_field_name() {
    veltrin::protobuf::ClientFarmFieldSingleConfig single;
    FieldConfig::get_selected_single(&single);
    return single.field().name();
  }
  static int64_t now_s() { return get_current_time_us() / kMicrosecondsPerSecond; }

  KalvornFieldLinks links_;
};

// The four tiles are stamped with the current second, then the tile under test is overwritten.
// Only that tile may change colour, which shows that a tile reads its own timestamp and not a
// neighbour's.
TEST_F(KalvornHubTest, ATestTileASeasonOldOrNeverRunIsYellow) {
  struct Age {
    int64_t seconds;  // -1: never run
    RgbColor colour;
  };
  // The limit is inclusive: 21,024,000 s is yellow and 21,023,999 s still white.
  const Age ages[] = {{kKalvornSeason, kKalvornYellow}, {kKalvornSeason - 1, kKalvornWhite}, {-1, kKalvornYellow}};
  for (const KalvornTileCase& c : kalvorn_tiles()) {
    for (const Age& age : ages) {
      SCOPED_TRACE("tile " + std::to_string(c.tile) + " age " + std::to_string(age.seconds));
      // The age is measured against a running clock. If the second changes between stamping and
      // showing, the stamp aged 21,023,999 s reaches the season and turns yellow, so such a round
      // is dropped and tried again, up to three times.
      for (int attempt = 0; attempt < 3; ++attempt) {
        const int64_t now = now_s();
        // A stamp of 0 means that the test never ran; other ages are counted back from now.
        const uint32_t stamp = age.seconds < 0 ? 0 : static_cast<uint32_t>(now - age.seconds);
        use_hub(kFeatureConfigured, [&](Config& config) {
          Stamps& stamps = *config.mutable_healthcheck_timestamps();
          // This loop must come before the stamp of the tile under test, or it would overwrite it
          // with a fresh one.
          for (const KalvornTileCase& other : kalvorn_tiles()) other.stamp(stamps, static_cast<uint32_t>(now));
          c.stamp(stamps, stamp);
        });
        KalvornTestScreen& hub = shown_hub();
        if (now_s() != now) continue;
        for (const KalvornTileCase& other : kalvorn_tiles()) {
          const RgbColor expected = other.tile == c.tile ? age.colour : kKalvornWhite;
          for (int box : {hub_caption_box(other.tile), hub_description_box(other.tile)}) {
            EXPECT_TRUE(hub.text_box(box).is_valid());
            EXPECT_EQ(pixel_of(hub.text_box(box).fg()), pixel_of(expected)) << "box " << box;
          }
        }
        break;
      }
    }
  }
}

// Each tile's title and description shows whole.
TEST_F(KalvornHubTest, EveryTileTextShowsWhole) {
  use_hub(kFeatureConfigured);
  KalvornTestScreen& hub = shown_hub();
  ImageSurface image;
  hub.draw(image.cr());
  for (const KalvornTileCase& c : kalvorn_tiles()) {
    for (int box : {hub_caption_box(c.tile), hub_description_box(c.tile)}) {
      EXPECT_FALSE(hub.text_box(box).cut()) << "box " << box << " " << text_in(hub.text_box(box));
    }
  }
}

// The configuration still names Kalvorn here, so presence 0 alone makes the tiles grey.
TEST_F(KalvornHubTest, WithoutKalvornTheTilesAreGreyAndRefuse) {
  use_hub(0);
  KalvornTestScreen& hub = shown_hub();
  EXPECT_FALSE(hub.kalvorn_present());
  for (const KalvornTileCase& c : kalvorn_tiles()) {
    SCOPED_TRACE(c.tile);
    EXPECT_FALSE(hub.text_box(hub_caption_box(c.tile)).is_valid());
    // A box that is not valid is checked by its alternative colour, where the season test checks
    // fg().
    EXPECT_EQ(pixel_of(hub.text_box(hub_caption_box(c.tile)).alt_fg()), pixel_of(RgbColor{0.5, 0.5, 0.5}));
    tap_rect(tile_rect(c.tile));
    EXPECT_EQ(get_current_window(), kHub);
    // Comparing the whole list proves one popup a tap; a message left from the previous tile would
    // fail it.
    EXPECT_EQ(popup_messages(), std::vector<std::string>{c.refusal});
  }
  EXPECT_FALSE(hub.text_box(hub_caption_box(kKalvornNoSeedLoggingTile)).is_valid());
  tap_rect(tile_rect(kKalvornNoSeedLoggingTile));
  EXPECT_EQ(popup_messages(),
            std::vector<std::string>{"The No Seed Logging Health Check is only available for Kalvorn systems."});
  // The refused switch must not reach the store's owner either, so no edit may be waiting.
  EXPECT_TRUE((*manager_)->take_store_edits().empty());
}

// Detection is enough to open the test windows. The voltage/current test asks for a configured
// system later, when it is started.
TEST_F(KalvornHubTest, KalvornDetectedButNotConfiguredOpensTheTests) {
  for (const KalvornTileCase& c : kalvorn_tiles()) {
    SCOPED_TRACE(c.tile);
    // Set up anew for each tile, because the tap of the round before has left the hub.
    use_hub(kFeatureDetected);
    shown_hub();
    tap_rect(tile_rect(c.tile));
    EXPECT_TRUE(popup_messages().empty());
    EXPECT_EQ(get_current_window(), c.window);
  }
}

// Runs the switch both ways. Switching on remembers the uuid of the selected field and selects the
// test field; switching off has to find the first field again by that uuid.
TEST_F(KalvornHubTest, NoSeedLoggingSelectsTheTestFieldAndSwitchingOffSelectsTheRememberedOne) {
  const ScopedLiveField live;
  use_hub(kFeatureConfigured);
  select_live_field();
  KalvornTestScreen& hub = shown_hub();
  tap_rect(tile_rect(kKalvornNoSeedLoggingTile));
  EXPECT_TRUE(committed().empty()) << "the store's owner switches it";
  run_store_edits();
  EXPECT_EQ(hub.previous_field_uuid(), "0123-abcd");
  EXPECT_EQ(selected_field_name(), "Kalvorn Test");
  EXPECT_EQ(committed_texts(), std::vector<std::string>{"down_force { log_kv_only: true }"});
  EXPECT_EQ(popup_messages(), std::vector<std::string>{kTestFieldPopup});

  // The test itself posts what the GUI would see after the switch: the new setting and the test
  // field as the selection. The next tap then means switching off.
  use_hub(kFeatureConfigured, [](Config& config) { config.mutable_down_force()->set_log_kv_only(true); });
  post_selected_field("kalvorn-test");
  TextBox& title = hub.text_box(hub_caption_box(kKalvornNoSeedLoggingTile));
  EXPECT_EQ(text_in(title), "Disable\nNo Seed\nLogging");
  EXPECT_EQ(pixel_of(title.fg()), pixel_of(kKalvornYellow));
  // The colour of the box does not prove that anything is drawn, so the yellow pixels are counted
  // too, over x 192 to 347 and y 81 to 174.
  const auto image = drawn(hub);
  int yellow_ink = 0;
  for (int y = 81; y < 81 + 94; ++y)
    for (int x = 192; x < 192 + 156; ++x) yellow_ink += image->at(x, y) == pixel_of(kKalvornYellow) ? 1 : 0;
  EXPECT_GT(yellow_ink, 50) << "the tile's title box at (192, 81, 156, 94)";
  tap_rect(tile_rect(kKalvornNoSeedLoggingTile));
  run_store_edits();
  EXPECT_EQ(committed_texts(), std::vector<std::string>{"down_force { log_kv_only: false }"});
  EXPECT_EQ(selected_field_name(), "Field");
  EXPECT_TRUE(popup_messages().empty());
}

TEST_F(KalvornHubTest, NoSeedLoggingThatTheManagerRefusesShowsItsSentence) {
  const ScopedLiveField live;
  use_hub(kFeatureConfigured);
  (*manager_)->refuse_commits("Refused by the configuration manager.");
  select_live_field();
  shown_hub();
  tap_rect(tile_rect(kKalvornNoSeedLoggingTile));
  run_store_edits();
  // The fixture records the commit even though it is refused, so the refusal must come from the
  // manager and not from the hub.
  EXPECT_EQ(committed_texts(), std::vector<std::string>{"down_force { log_kv_only: true }"});
  const std::vector<std::string> popups = popup_messages();
  // Counts the sentence instead of comparing the list, so other popups may stand beside it, but it
  // must appear exactly once.
  EXPECT_EQ(std::count(popups.begin(), popups.end(), "Refused by the configuration manager."), 1);
}

// Fixes the order inside the edit: the test field is saved first, and the setting is committed
// after that succeeds. A failed save therefore leaves no commit, and "Field" stays selected.
TEST_F(KalvornHubTest, ATestFieldThatCannotBeSavedLeavesTheSettingAndTheFieldAsTheyWere) {
  const ScopedLiveField live;
  links_.save_result = 0;
  use_hub(kFeatureConfigured);
  select_live_field();
  shown_hub();
  tap_rect(tile_rect(kKalvornNoSeedLoggingTile));
  run_store_edits();
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(selected_field_name(), "Field");
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Error creating a Kalvorn Test field"});
}

// The hub reference is used across several showings, so the test relies on the window keeping the
// same screen object.
TEST_F(KalvornHubTest, FiveDownReleasesInARowRevealTheGyroTileForTheRun) {
  use_hub(kFeatureConfigured);
  KalvornTestScreen& hub = shown_hub();
  EXPECT_EQ(hub.button(kKalvornGyroTile).style(), kHiddenButtonStyle);
  tap_rect(tile_rect(kKalvornGyroTile));
  EXPECT_EQ(get_current_window(), kHub) << "the hidden tile does nothing";
  // Four Down releases followed by Up break the row. Up also leaves the hub, hence the new showing
  // before the next Down.
  for (int i = 0; i < 4; ++i) tap_down();
  tap_up();
  shown_hub();
  tap_down();
  EXPECT_FALSE(hub.gyro_revealed()) << "four releases, Up, then one are not five in a row";
  // With the single Down above these make 1 + 4 = 5 in a row, although nine Down releases have
  // happened in total.
  for (int i = 0; i < 4; ++i) tap_down();
  EXPECT_TRUE(hub.gyro_revealed());
  EXPECT_TRUE(hub.text_box(hub_caption_box(kKalvornGyroTile)).is_visible());
  tap_rect(tile_rect(kKalvornGyroTile));
  EXPECT_EQ(get_current_window(), 153);
  // Returning from the gyro window must not hide the tile again.
  shown_hub();
  EXPECT_TRUE(hub.gyro_revealed());
}

TEST_F(KalvornHubTest, EnterDiagTabAndBackLeadOnAndTheTitleNamesTheHub) {
  use_hub(kFeatureConfigured);
  KalvornTestScreen& hub = shown_hub();
  EXPECT_EQ(text_in(hub.title_box()), "Kalvorn Health Checks");
  EXPECT_EQ(text_in(hub.up_box()), "Diag\nTab");
  tap_enter();
  EXPECT_EQ(get_current_window(), 91);
  // Enter has left the hub, so it is shown again before the next way out is tried.
  shown_hub();
  tap_up();
  EXPECT_EQ(get_current_window(), 88);
  shown_hub();
  hub.back();
  EXPECT_EQ(get_current_window(), 11);
}

}  // namespace
}  // namespace Gui::test
