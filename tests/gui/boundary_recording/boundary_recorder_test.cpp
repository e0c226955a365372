// The boundary recorder: its states, the position records it takes, where
// it writes (numbered names, the field's own file, copies, refused names),
// the two-mile start check, the rings it writes and its drawing.
#include "gui/boundary_recording/boundary_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "dataproc/system_status/field_prompts/nearby_field_prompt_state.h"
#include "geo/map_point.h"
#include "geo/prescription/prescription_attributes.h"
#include "geo/prescription/shape_file.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/sections/core/boundary_file.h"
#include "gui/sections/field_map_file_deleter.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_location_packet.h"
#include "packets/mapping_control_packets.h"
#include "support/posted_popups.h"
#include "support/temp_dir.h"

namespace Gui {
namespace {

namespace fs = std::filesystem;
using veltrin::mapping::LatLon;
using veltrin::mapping::MapPoint;

// Drives the recorder as the GUI would, with packets and a clock under the test's control.
// post_field and post_fix put a packet in the GUI inbox, apply it to the GUI data and then tell
// the recorder that the data changed. The tests read the outcome from the recorder and the model,
// from the shapefiles on disk, and from posted popups, log lines and packets for other threads. A
// file opens after a field is selected and a recent fix has arrived, and a ring can start once the
// file is open. Those queues keep what earlier steps posted, so many tests empty them before the
// step they check.
constexpr char kUuid[] = "0a1b2c3d";
constexpr char kFolder[] = "./data/0a1b2c3d";
const LatLon kStart{41.5, -93.6};
// Fix times and the test clock are both in microseconds.
constexpr int64_t kSecond = 1'000'000;

// Takes the popups out of the queue, so each call sees those posted since the previous one.
std::vector<std::string> popup_texts() {
  std::vector<std::string> texts;
  for (const Popup& popup : take_posted_popups()) texts.push_back(popup.message);
  return texts;
}

// The position converts to a zoom-23 point first; the tests count in zoom-20 pixels.
MapPoint start_zoom20() { return veltrin::mapping::zoom23_to_zoom(kStart.to_map_point(), 20); }

// Writes a one-square boundary at the start position to stem.
void write_square_shape(const std::string& stem) {
  veltrin::mapping::ShapeFile shape(stem);
  shape.set_update(true);
  // A failed ASSERT returns from this helper alone, and the calling test runs on.
  ASSERT_TRUE(shape.create());
  veltrin::mapping::MultipartPolygon<LatLon> polygon;
  auto& ring = polygon.parts.emplace_back();
  ring.kind = veltrin::mapping::kExteriorRing;
  const double d = 0.001;
  // Runs clockwise from the north-west corner, the direction shapefiles use for exterior rings,
  // and repeats the first point to close the ring.
  ring.points = {kStart,
                 {kStart.latitude, kStart.longitude + d},
                 {kStart.latitude - d, kStart.longitude + d},
                 {kStart.latitude - d, kStart.longitude},
                 kStart};
  ASSERT_TRUE(shape.add_polygon(polygon));
  ASSERT_TRUE(shape.save());
}

class BoundaryRecorderTest : public GuiDataTest {
 protected:
  void SetUp() override {
    GuiDataTest::SetUp();
    // The recorder writes to relative paths such as ./data, so the working directory moves to the
    // temporary one before the recorder is built.
    working_dir_.emplace(temp_.path());
    recorder_ = std::make_unique<BoundaryRecorder>(Gui::gui_data(), nullptr, kBoundaryRecorderRect, clock_);
  }
  void TearDown() override {
    // Empties the data processing queue and releases its packets; the recorder then goes before
    // the working directory is restored.
    take_prompt_holds();
    recorder_.reset();
    working_dir_.reset();
    GuiDataTest::TearDown();
  }

  // The holds (1) and releases (0) of the nearby-field prompt posted to
  // data processing; every waiting command is released.
  static std::vector<int32_t> take_prompt_holds() {
    std::vector<int32_t> holds;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      // The command code is the packet's leading int32_t, so it can be read before the packet's
      // type is known. The cast to the one-value packet is valid for this command alone.
      if (*static_cast<const int32_t*>(packet) == PROC_CMD_HOLD_NEARBY_FIELD_PROMPT) {
        holds.push_back(static_cast<const DataProcValuesPacket<1>*>(packet)->values[0]);
      }
      release_data_proc_packet(packet);
    }
    return holds;
  }
  void post_field(const std::string& name, const std::string& reference, const std::string& uuid = kUuid) {
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    selection.mutable_field()->set_uuid(uuid);
    selection.mutable_field()->set_name(name);
    selection.mutable_field()->set_boundary_name(reference);
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    apply_waiting();
    // The recorder has no notification of its own in this fixture, so it is called by hand once
    // the GUI data holds the new field.
    recorder_->on_gui_data_changed(Gui::gui_data());
  }

  // A position record at zoom-20 point p, stamped time_us, handed over.
  void post_fix(int64_t time_us, MapPoint p, float speed = 0.0f, uint8_t usable = 1, float heading = 0.0f) {
    auto* packet = static_cast<GuiPlanterLocationPacket*>(ThreadComm::gui_in_alloc(sizeof(GuiPlanterLocationPacket)));
    *packet = GuiPlanterLocationPacket{};
    packet->type = GUI_DATA_IN_PLANTER_CONTROL_STATUS;
    packet->location_reliable = usable;
    packet->fix_time_us = time_us;
    // Three zoom levels are a factor of 8: zoom-20 x = 100 is sent as 800 in a packet marked zoom
    // 23.
    packet->points[1][0] = p.x << 3;
    packet->points[1][1] = p.y << 3;
    packet->heading_element1 = heading;
    packet->speed_element1_mph = speed;
    packet->scale_element1 = static_cast<float>(veltrin::mapping::ground_resolution(kStart.latitude, 23));
    packet->zoom = 23;
    // The packet came from gui_in_alloc and is handed on here, so this helper does not free it.
    ThreadComm::gui_in_post(packet);
    apply_waiting();
    recorder_->on_gui_data_changed(Gui::gui_data());
  }

  // A fix one second and a bit after the previous one.
  void drive_to(MapPoint p, float speed = 5.0f) {
    // A gap of exactly one second would be ignored, hence the extra microsecond.
    clock_.advance_us(kSecond + 1);
    post_fix(clock_.monotonic_us(), p, speed);
  }

  // The field "North 40" without a boundary, a fix, and the open file.
  std::optional<std::string> open_field(const std::string& name = "North 40", const std::string& reference = "") {
    post_field(name, reference);
    recorder_->clear();
    drive_to(start_zoom20(), 0.0f);
    const std::optional<std::string> opened = recorder_->open();
    drain_inboxes();
    return opened;
  }

  // Drives a square of side zoom-20 pixels starting at the start point.
  void drive_square(int32_t side) {
    const MapPoint s = start_zoom20();
    for (const MapPoint p :
         {s, MapPoint{s.x + side, s.y}, MapPoint{s.x + side, s.y + side}, MapPoint{s.x, s.y + side}}) {
      drive_to(p);
    }
  }

  TempDir temp_;
  std::optional<ScopedWorkingDir> working_dir_;
  Gui::test::FieldMapFileDeleter deleter_;
  std::unique_ptr<BoundaryRecorder> recorder_;
};

// Times are compared with the last record taken, not the last one seen. After 10 s, both 10.5 s
// and 11 s are ignored, and 11.000001 s is taken because it is over a second past 10 s. From there
// 6.000001 s is exactly five seconds older and is ignored, while 6 s is just beyond that and is
// taken, as after a clock set back. Finally 6.999999 s is less than a second newer than 6 s.
TEST_F(BoundaryRecorderTest, ARecordCountsWhenOverASecondNewerOrOverFiveSecondsOlder) {
  const MapPoint first = start_zoom20();
  post_fix(10 * kSecond, first);
  ASSERT_EQ(recorder_->position(), first);
  const struct {
    int64_t time_us;
    bool taken;
  } cases[] = {
      {10 * kSecond + 500'000, false},         {11 * kSecond, false}, {11 * kSecond + 1, true},
      {11 * kSecond + 1 - 5 * kSecond, false}, {6 * kSecond, true},   {6 * kSecond + 999'999, false},
  };
  uint32_t step = 0;
  for (const auto& c : cases) {
    const MapPoint before = recorder_->position();
    // Each record gets a position of its own, so a taken one cannot be mistaken for the one
    // before.
    const MapPoint moved{first.x + (++step) * 10, first.y};
    post_fix(c.time_us, moved);
    EXPECT_EQ(recorder_->position() == moved, c.taken) << c.time_us;
    if (!c.taken) {
      EXPECT_EQ(recorder_->position(), before) << c.time_us;
    }
  }
}

TEST_F(BoundaryRecorderTest, AnUnusableFixIsNotedButMovesNothing) {
  post_fix(10 * kSecond, start_zoom20());
  // Two seconds newer, so it passes the time rule and the usable flag alone holds it back.
  post_fix(12 * kSecond, MapPoint{1, 1}, 0.0f, 0);
  EXPECT_EQ(recorder_->fix_state(), 0);
  EXPECT_EQ(recorder_->position(), start_zoom20());
}

TEST_F(BoundaryRecorderTest, TheGpsIsAbsentFiveSecondsAfterTheLastFix) {
  post_field("North 40", "");
  recorder_->clear();
  drive_to(start_zoom20(), 0.0f);
  EXPECT_TRUE(recorder_->gps_present());
  // Exactly five seconds still counts as present; one more microsecond does not. No new fix
  // arrives, so it is the change notification that makes the recorder look at the clock.
  clock_.advance_us(5 * kSecond);
  recorder_->on_gui_data_changed(Gui::gui_data());
  EXPECT_TRUE(recorder_->gps_present());
  clock_.advance_us(1);
  recorder_->on_gui_data_changed(Gui::gui_data());
  EXPECT_FALSE(recorder_->gps_present());
  EXPECT_EQ(recorder_->open(), std::nullopt) << "no file without GPS";
}

// The steps form one chain, each starting in the state the previous one left, so they cannot be
// reordered. 1 is ready, 2 and 3 are recording the field and an inner ring, and 4 and 5 are those
// two paused. pause also resumes, returning to the ring it came from. Toggling the other kind of
// ring, or toggling while paused, changes nothing.
TEST_F(BoundaryRecorderTest, StatesFollowTheRingOperations) {
  ASSERT_EQ(open_field(), "North 40_B00");
  ASSERT_EQ(recorder_->state(), kBoundaryReady);
  const struct {
    const char* step;
    std::function<int32_t(BoundaryRecorder&)> operation;
    int32_t state;
  } steps[] = {
      {"pause while ready", [](BoundaryRecorder& r) { return r.pause(); }, 1},
      {"cancel while ready", [](BoundaryRecorder& r) { return r.cancel(); }, 1},
      {"start field", [](BoundaryRecorder& r) { return r.toggle_field(); }, 2},
      {"inner while field", [](BoundaryRecorder& r) { return r.toggle_inner(); }, 2},
      {"pause", [](BoundaryRecorder& r) { return r.pause(); }, 4},
      {"toggle while paused", [](BoundaryRecorder& r) { return r.toggle_field(); }, 4},
      {"resume", [](BoundaryRecorder& r) { return r.pause(); }, 2},
      {"pause again", [](BoundaryRecorder& r) { return r.pause(); }, 4},
      {"cancel", [](BoundaryRecorder& r) { return r.cancel(); }, 1},
      {"start inner", [](BoundaryRecorder& r) { return r.toggle_inner(); }, 3},
      {"field while inner", [](BoundaryRecorder& r) { return r.toggle_field(); }, 3},
      {"pause inner", [](BoundaryRecorder& r) { return r.pause(); }, 5},
      {"resume inner", [](BoundaryRecorder& r) { return r.pause(); }, 3},
      {"end inner", [](BoundaryRecorder& r) { return r.toggle_inner(); }, 1},
      {"clear error while ready",
       [](BoundaryRecorder& r) {
         // The other operations hand back the new state themselves; here it is read afterwards.
         r.clear_error();
         return r.state();
       },
       1},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(s.operation(*recorder_), s.state) << s.step;
    EXPECT_EQ(recorder_->state(), s.state) << s.step;
    // The GUI model must follow the recorder at each step, not just at the end.
    EXPECT_EQ(model().boundary_state(), s.state) << s.step;
  }
}

TEST_F(BoundaryRecorderTest, TheRecorderAsksToHoldTheNearbyFieldPromptWhileARingIsOpen) {
  ASSERT_TRUE(open_field());
  // Discards holds posted while the file was opened.
  take_prompt_holds();
  recorder_->toggle_field();
  EXPECT_FALSE(model().boundary_idle());
  EXPECT_EQ(take_prompt_holds(), std::vector<int32_t>{1});
  recorder_->pause();
  EXPECT_FALSE(model().boundary_idle());
  // Pausing posts the hold again, because a paused ring is still open; the release waits for
  // cancel.
  EXPECT_EQ(take_prompt_holds(), std::vector<int32_t>{1});
  recorder_->cancel();
  EXPECT_TRUE(model().boundary_idle());
  EXPECT_EQ(take_prompt_holds(), std::vector<int32_t>{0});
  EXPECT_EQ(nearby_field_prompt_state(), kNearbyPromptNone) << "the prompt is the data processing thread's";
}

TEST_F(BoundaryRecorderTest, StartingWithoutGpsAsksForIt) {
  ASSERT_TRUE(open_field());
  // Past the five-second limit, so the fix from open_field has gone stale while the file stays
  // open.
  clock_.advance_us(6 * kSecond);
  recorder_->on_gui_data_changed(Gui::gui_data());
  EXPECT_EQ(recorder_->toggle_field(), kBoundaryReady);
  EXPECT_EQ(popup_texts(), std::vector<std::string>{"GPS data is required for boundary recording."});
}

// The distance is measured from the edge of the map, so each case steps out from a side of the
// bounds. A distance of 0.99 times two miles must start a ring and 1.01 times must not, which pins
// the limit to within one percent on either side.
TEST_F(BoundaryRecorderTest, ARingStartsOnlyWithinTwoMilesOfTheMap) {
  fs::create_directories(kFolder);
  write_square_shape(std::string(kFolder) + "/Home");
  ASSERT_EQ(open_field("North 40", "F/Home"), "Home");
  const BoundaryMapBounds bounds = recorder_->bounds();
  // Two miles are 2 * 5280 = 10560 feet; dividing by the feet per pixel at this latitude gives
  // zoom-20 pixels.
  const double two_miles = 10560.0 / veltrin::mapping::ground_resolution(kStart.latitude, 20);
  const MapPoint s = start_zoom20();
  const std::string far = "The current location must be within 2 miles of the selected boundary.";
  const struct {
    const char* where;
    MapPoint p;
    bool starts;
  } cases[] = {
      {"1.98 miles east", {static_cast<uint32_t>(bounds.x1 + 0.99 * two_miles), s.y}, true},
      {"2.02 miles east", {static_cast<uint32_t>(bounds.x1 + 1.01 * two_miles), s.y}, false},
      {"2.02 miles north", {s.x, static_cast<uint32_t>(bounds.y0 - 1.01 * two_miles)}, false},
      {"1.98 miles north", {s.x, static_cast<uint32_t>(bounds.y0 - 0.99 * two_miles)}, true},
      {"2.02 miles west", {static_cast<uint32_t>(bounds.x0 - 1.01 * two_miles), s.y}, false},
  };
  for (const auto& c : cases) {
    drive_to(c.p, 0.0f);
    EXPECT_EQ(recorder_->toggle_field(), c.starts ? kBoundaryRecordingField : kBoundaryReady) << c.where;
    EXPECT_EQ(popup_texts(), c.starts ? std::vector<std::string>{} : std::vector<std::string>{far}) << c.where;
    // Brings the recorder back to ready for the next case; after a refused start it changes
    // nothing.
    recorder_->cancel();
    EXPECT_EQ(recorder_->bounds().x0, bounds.x0) << "the map stays around the boundary";
  }
}

TEST_F(BoundaryRecorderTest, NamesAreNumberedFromZeroToNinetyNine) {
  fs::create_directories(kFolder);
  // Leaves a gap at 2, which must be filled; counting on from the highest number would give 04.
  // Empty files are enough, since a name is taken as soon as its .shp exists.
  for (int number : {0, 1, 3})
    write_file_text(kFolder + std::string("/North 40_B0") + std::to_string(number) + ".shp", "");
  EXPECT_EQ(open_field(), "North 40_B02");
  // The path carries the folder but no extension, while open returns the bare name.
  EXPECT_EQ(recorder_->file_path(), std::string(kFolder) + "/North 40_B02");
  EXPECT_TRUE(fs::exists(std::string(kFolder) + "/North 40_B02.shp"));
}

TEST_F(BoundaryRecorderTest, WithAllHundredNamesTakenTheOpenFails) {
  fs::create_directories(kFolder);
  char name[64];
  // Two digits cover 00 to 99. The next number prints as 100, which is the name expected in the
  // log line below.
  for (int number = 0; number < 100; ++number) {
    std::snprintf(name, sizeof name, "%s/North 40_B%02d.shp", kFolder, number);
    write_file_text(name, "");
  }
  take_log_lines();
  EXPECT_EQ(open_field(), std::nullopt);
  EXPECT_EQ(recorder_->state(), kBoundaryNoFile);
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_EQ(count_lines_containing(lines, "Error creating directory ./data/0a1b2c3d/North 40_B100.shp"), 1);
  EXPECT_EQ(count_lines_containing(lines, "Error creating boundary file"), 1);
}

// In a field name, slashes, backslashes, a leading dot and a dot that follows another dot become
// underscores, so ../../evil turns into ___.__evil, while the single dot in 40.5 stays. A boundary
// reference is not repaired in this way: one with a separator, a leading dot or a null character
// after F/ is refused. A folder id that leads out of ./data is refused too.
TEST_F(BoundaryRecorderTest, OnlyPlainNamesInsideTheFieldFolderAreWritten) {
  const struct {
    const char* name;
    std::string reference;
    std::string uuid;
    const char* file;  // null: refused
  } cases[] = {
      {"North 40", "F/Home", kUuid, "Home"},          {"North 40", "F/Home.shp", kUuid, "Home"},
      {"../../evil", "", kUuid, "___.__evil_B00"},    {"a/b\\c", "", kUuid, "a_b_c_B00"},
      {".hidden", "", kUuid, "_hidden_B00"},          {"North 40.5", "", kUuid, "North 40.5_B00"},
      {"North 40", "F/../../escape", kUuid, nullptr}, {"North 40", "F/sub/name", kUuid, nullptr},
      {"North 40", "F/a\\b", kUuid, nullptr},         {"North 40", "F/.hidden", kUuid, nullptr},
      {"North 40", "F/..", kUuid, nullptr},           {"North 40", std::string("F/a\0b", 5), kUuid, nullptr},
      {"North 40", "X/other", kUuid, nullptr},        {"North 40", "M/../escape", kUuid, nullptr},
      {"North 40", "S/missing", kUuid, nullptr},      {"North 40", "", "../up", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference + " / " + c.name);
    // Without this, names made by earlier cases would be taken and the expected _B00 would move on
    // to _B01.
    fs::remove_all("./data");
    post_field(c.name, c.reference, c.uuid);
    recorder_->clear();
    drive_to(start_zoom20(), 0.0f);
    take_log_lines();
    const std::optional<std::string> opened = recorder_->open();
    drain_inboxes();
    if (c.file == nullptr) {
      EXPECT_EQ(opened, std::nullopt);
      EXPECT_EQ(count_lines_containing(take_log_line_texts(), "Error creating boundary file"), 1);
    } else {
      EXPECT_EQ(opened, c.file);
      EXPECT_EQ(recorder_->file_path(), std::string(kFolder) + "/" + c.file);
      EXPECT_TRUE(fs::exists(std::string(kFolder) + "/" + c.file + ".shp"));
    }
    // Nothing lands beside the data folder.
    for (const auto& entry : fs::directory_iterator(temp_.path())) EXPECT_EQ(entry.path().filename(), "data");
    // A refused case may leave no data folder at all, and iterating over a missing directory would
    // throw.
    if (fs::exists("./data")) {
      for (const auto& entry : fs::directory_iterator("./data")) EXPECT_EQ(entry.path().filename(), kUuid);
    }
  }
}

// The M/ reference points into ./mapping, outside the field's folder, so the recorder works on a
// copy. From then on its reference is F/ with the new name, and later rings go to the copy.
TEST_F(BoundaryRecorderTest, ABoundaryFromElsewhereIsCopiedToTheFirstFreeName) {
  fs::create_directories("./mapping");
  write_square_shape("./mapping/Imported");
  ASSERT_EQ(open_field("North 40", "M/Imported.shp"), "North 40_B00");
  EXPECT_EQ(recorder_->state(), kBoundaryReady);
  EXPECT_TRUE(fs::exists(std::string(kFolder) + "/North 40_B00.shx"));
  EXPECT_TRUE(fs::exists("./mapping/Imported.shp")) << "the source stays";
  ASSERT_NE(recorder_->boundary_file(), nullptr);
  // The imported square was read from the copy, so recording adds to it and does not start from an
  // empty map.
  EXPECT_EQ(recorder_->boundary_file()->polygon_count(), 1u);
  EXPECT_EQ(recorder_->reference_text(), "F/North 40_B00");
}

// The first toggle starts a ring and the second ends and writes it. Between the two rings the
// field takes on the file's name, which must not count as a different boundary: starting over here
// would lose the open file before the inner ring is driven.
TEST_F(BoundaryRecorderTest, EndedRingsAreWrittenToTheShapefile) {
  ASSERT_EQ(open_field(), "North 40_B00");
  ASSERT_EQ(recorder_->toggle_field(), kBoundaryRecordingField);
  drive_square(200);
  EXPECT_EQ(recorder_->toggle_field(), kBoundaryReady);
  // A fix with the field's reference still empty makes the recorder compare the two names while
  // they differ.
  drive_to(start_zoom20(), 0.0f);
  EXPECT_EQ(recorder_->state(), kBoundaryReady) << "while the field has not heard of the name yet";
  post_field("North 40", "F/North 40_B00");
  EXPECT_EQ(recorder_->state(), kBoundaryReady) << "the field's new name is the recorder's own";
  ASSERT_EQ(recorder_->toggle_inner(), kBoundaryRecordingInner);
  drive_square(50);
  EXPECT_EQ(recorder_->toggle_inner(), kBoundaryReady);

  veltrin::mapping::ShapeFile written(std::string(kFolder) + "/North 40_B00");
  ASSERT_TRUE(written.parse());
  // Each ended ring is an entity of its own: the field ring and the inner ring.
  EXPECT_EQ(written.entity_count(), 2);
  std::vector<veltrin::mapping::MultipartPolygon<LatLon>> rings;
  ASSERT_TRUE(written.render(veltrin::mapping::TileMapFormat::from_pixel_type(3, 20),
                             veltrin::mapping::PrescriptionAttributeTable{}, nullptr, nullptr, &rings, nullptr));
  ASSERT_EQ(rings.size(), 2u);
  ASSERT_FALSE(rings[0].parts.empty());
  EXPECT_EQ(rings[0].parts[0].points.size(), 5u) << "four corners, closed";
  LatLon lowest;
  LatLon highest;
  written.extents(lowest, highest);
  const double side_ft = 200 * veltrin::mapping::ground_resolution(kStart.latitude, 20);
  // The extents run corner to corner, so their distance is the square's diagonal, side times the
  // square root of 2. The inner ring lies within the square and does not widen them. Two feet
  // allow for rounding to pixels.
  EXPECT_NEAR(lowest.distance_ft(highest), side_ft * std::sqrt(2.0), 2.0);
  EXPECT_EQ(recorder_->reference_text(), "F/North 40_B00");
}

// In the bow tie, the first side runs from {0, 0} to {400, 200} and the third from {400, 0} to {0,
// 300}. They meet at {240, 120}, so the ring crosses itself. The popup informs the driver, but the
// ring is written all the same.
TEST_F(BoundaryRecorderTest, EndingARingThatCrossesItselfSaysSoAndKeepsTheRingAsDriven) {
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, uint32_t>> drive;  // from the start, zoom-20 pixels
    bool crosses;
  };
  const Case cases[] = {
      {"a square", {{0, 0}, {200, 0}, {200, 200}, {0, 200}}, false},
      {"a bow tie", {{0, 0}, {400, 200}, {400, 0}, {0, 300}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(open_field());
    take_posted_popups();
    ASSERT_EQ(recorder_->toggle_field(), kBoundaryRecordingField);
    const MapPoint s = start_zoom20();
    for (const auto& [x, y] : c.drive) drive_to(MapPoint{s.x + x, s.y + y});
    EXPECT_EQ(recorder_->toggle_field(), kBoundaryReady);
    EXPECT_EQ(popup_texts(), c.crosses ? std::vector<std::string>{kBoundaryCrossedItself} : std::vector<std::string>{});
    // The path is asked for because the second case finds _B00 taken by the first and gets the
    // next number.
    veltrin::mapping::ShapeFile written(recorder_->file_path() + ".shp");
    ASSERT_TRUE(written.parse());
    std::vector<veltrin::mapping::MultipartPolygon<LatLon>> rings;
    ASSERT_TRUE(written.render(veltrin::mapping::TileMapFormat::from_pixel_type(3, 20),
                               veltrin::mapping::PrescriptionAttributeTable{}, nullptr, nullptr, &rings, nullptr));
    ASSERT_EQ(rings.size(), 1u);
    // A ring split at the crossing would show up as more than one part.
    EXPECT_EQ(rings[0].parts.size(), 1u) << "the file keeps the ring as driven";
  }
}

TEST_F(BoundaryRecorderTest, PointsAreTakenBesideTheTractorOnlyWhileItMoves) {
  auto config = std::make_shared<veltrin::config::PlanterConfig>();
  // A sideways offset between the tractor's position and the recorded boundary; positive y lies to
  // the right.
  config->mutable_tractor()->mutable_record_boundary_offset()->set_y(10.0f);
  ThreadComm::ConfigData data;
  data.config = veltrin::config::ConfigRef(config, std::make_shared<veltrin::config::CTDependencyList>());
  post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
  apply_waiting();
  ASSERT_TRUE(open_field());
  recorder_->toggle_field();
  const MapPoint s = start_zoom20();
  drive_to(MapPoint{s.x, s.y + 20}, 0.0f);
  // The pointer is read again after later fixes, which holds as long as this ring stays open.
  const auto* ring = recorder_->boundary_file()->open_ring();
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->points.empty()) << "standing still";
  drive_to(MapPoint{s.x, s.y + 40});
  ASSERT_EQ(ring->points.size(), 1u);
  // 10 ft to the right of a tractor heading north, in zoom-20 pixels.
  const double pixel_ft = 8 * veltrin::mapping::ground_resolution(kStart.latitude, 23);
  // Adding 0.5 before the cast rounds to the nearest pixel, since the cast alone would cut the
  // fraction off.
  const auto offset = static_cast<uint32_t>(10.0 / pixel_ft + 0.5);
  // With the heading at 0 the tractor faces north, so its right is east: x moves by the offset and
  // y stays.
  EXPECT_NEAR(ring->points[0].x, s.x + offset, 1.0);
  EXPECT_EQ(ring->points[0].y, s.y + 40);
  recorder_->pause();
  drive_to(MapPoint{s.x, s.y + 60});
  EXPECT_EQ(ring->points.size(), 1u) << "paused";
  EXPECT_EQ(recorder_->position(), (MapPoint{s.x, s.y + 60})) << "the tractor is still followed";
}

// Goes to the same far point twice, first while ready and then while recording, so the open ring
// is the one thing that differs. In the ready state the point ends up beyond the map's east edge.
TEST_F(BoundaryRecorderTest, TheMapGrowsToHoldTheRecordingTractor) {
  ASSERT_TRUE(open_field());
  const MapPoint s = start_zoom20();
  const MapPoint beyond{s.x + 3000, s.y};
  drive_to(beyond);
  EXPECT_LT(recorder_->bounds().x1, int64_t{beyond.x}) << "ready: the map stays";
  drive_to(s);
  recorder_->toggle_field();
  drive_to(beyond);
  EXPECT_GT(recorder_->bounds().x1, int64_t{beyond.x});
  // Growing east must not give up ground on the west side, so the start stays in view with room to
  // spare.
  EXPECT_LE(recorder_->bounds().x0, int64_t{s.x} - 500);
  // The view has to be fitted again when the bounds grow. Its pixels count from the left edge of
  // the recorder's rectangle, hence the range from 0 to the width.
  const veltrin::mapping::OutputPoint p = recorder_->transform().map_to_screen(beyond);
  EXPECT_GE(p.x, 0);
  EXPECT_LT(p.x, kBoundaryRecorderRect.w);
}

// F/Other is not the name of the file the recorder has open, so the file, its path and its drawing
// surface are all dropped. Accepting the recorder's own name is the opposite case, covered by the
// test of ended rings.
TEST_F(BoundaryRecorderTest, AnotherBoundaryReferenceStartsOver) {
  ASSERT_TRUE(open_field());
  post_field("North 40", "F/Other");
  EXPECT_EQ(recorder_->state(), kBoundaryNoFile);
  EXPECT_EQ(recorder_->file_path(), "");
  EXPECT_EQ(recorder_->surface(), nullptr);
  EXPECT_EQ(recorder_->reference_text(), "F/Other");
}

TEST_F(BoundaryRecorderTest, ARingOfOnePointWritesNothing) {
  ASSERT_TRUE(open_field());
  recorder_->toggle_field();
  // The single moving fix gives the ring one point, too few to enclose an area.
  drive_to(start_zoom20());
  EXPECT_EQ(recorder_->toggle_field(), kBoundaryReady);
  veltrin::mapping::ShapeFile written(std::string(kFolder) + "/North 40_B00");
  ASSERT_TRUE(written.parse());
  // The file exists and parses, but holds no entity.
  EXPECT_EQ(written.entity_count(), 0);
}

// An F/ reference names a file in the field's folder, so it is opened in place, without a numbered
// copy. The new inner ring joins the square already there, giving two entities.
TEST_F(BoundaryRecorderTest, TheOwnFileOfTheFieldIsUpdatedAndTheMapReloaded) {
  fs::create_directories(kFolder);
  write_square_shape(std::string(kFolder) + "/Home");
  ASSERT_EQ(open_field("North 40", "F/Home"), "Home");
  ASSERT_EQ(recorder_->boundary_file()->polygon_count(), 1u);
  ASSERT_EQ(recorder_->toggle_inner(), kBoundaryRecordingInner);
  drive_square(40);
  EXPECT_EQ(recorder_->toggle_inner(), kBoundaryReady);
  veltrin::mapping::ShapeFile written(std::string(kFolder) + "/Home");
  ASSERT_TRUE(written.parse());
  EXPECT_EQ(written.entity_count(), 2);
  // The name is the field's already: the mapping thread reloads the map.
  void* packet = ThreadComm::mapping_control_in_pop();
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(*static_cast<int32_t*>(packet), MAPPING_CONTROL_IN_LOAD_BOUNDARY);
  // A popped packet belongs to the test, which has to release it.
  release_packet(packet);
}

TEST_F(BoundaryRecorderTest, TheDrawingShowsTheRingsAndTheTractor) {
  ASSERT_TRUE(open_field());
  recorder_->toggle_field();
  drive_square(200);
  recorder_->toggle_field();
  test::ImageSurface image;
  // Blue differs from the colours expected inside the rectangle, so a pixel the recorder did not
  // paint would be noticed.
  image.fill(test::kBlue);
  recorder_->draw(image.cr());
  const Rect r = kBoundaryRecorderRect;
  // Two pixels left of the rectangle the blue remains, so the drawing keeps within its bounds.
  EXPECT_EQ(image.at(r.x - 2, r.y + 5), (test::Pixel{0, 0, 255})) << "outside the rectangle";
  EXPECT_EQ(image.at(r.x + 2, r.y + 2), (test::Pixel{255, 255, 255})) << "the paper";
  const veltrin::mapping::OutputPoint tractor = recorder_->transform().map_to_screen(recorder_->position());
  // The transform counts from the rectangle's corner, so its x and y are added to reach image
  // pixels. The tractor stands at the last corner driven, {s.x, s.y + 200}.
  EXPECT_EQ(image.at(r.x + tractor.x, r.y + tractor.y), test::kBlackPixel) << "the marker";
  const MapPoint s = start_zoom20();
  // Well inside the 200-pixel square and away from both its edges and the marker, so that neither
  // covers the fill.
  const veltrin::mapping::OutputPoint inside = recorder_->transform().map_to_screen(MapPoint{s.x + 100, s.y + 150});
  EXPECT_EQ(image.at(r.x + inside.x, r.y + inside.y), (test::Pixel{255, 255, 127})) << "the recorded field";
  // Ten map pixels north of the square's top side, where the paper must show through.
  const veltrin::mapping::OutputPoint outside = recorder_->transform().map_to_screen(MapPoint{s.x + 100, s.y - 10});
  EXPECT_EQ(image.at(r.x + outside.x, r.y + outside.y), (test::Pixel{255, 255, 255})) << "beyond the boundary";
}

}  // namespace
}  // namespace Gui
