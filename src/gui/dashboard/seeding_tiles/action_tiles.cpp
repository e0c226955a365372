/*
 * Implements the tiles whose purpose is their press. A release opens a window, posts a packet to
 * another thread or advances the bottom strip, while update keeps the shown state current and
 * catches up on what a press had to leave open. The label tiles share one base that draws a single
 * text box from the static tables below. The headlands tile adds a decision that may wait for the
 * field's record, and the demo control keeps its own on/off flag.
 */
#include "gui/dashboard/seeding_tiles/action_tiles.h"

#include <array>

#include "ClientFarmFieldConfig.pb.h"
#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/gui_popup.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

constexpr uint32_t kSimulatedHeadlandsTileId = 32;
constexpr uint32_t kBoundaryRecorderTileId = 33;
constexpr uint32_t kPlanterFlipTileId = 34;
constexpr uint32_t kDemoControlTileId = 35;
constexpr int32_t kFlipPlanter = 3;

// The change bits of the demo control: one-second tick, display settings
// and system information.
constexpr uint32_t kDemoControlMask = 0x40810;
// The current client, farm and field.
constexpr uint32_t kFieldChangeMask = 0x8000;
// The test stand's statistics and histogram blocks.
constexpr uint32_t kTestStandBlocksMask = 0x24;

// The label of a one-box tile in the full-width and half-width cells.
TileTextBoxLayout label_layout(const char* wide, const char* small) {
  return {0,
          {{{kWideTileClass, tile_text(wide), {0, 0, 164, 94}, kTileBoxCentred, 21, 13, 6},
            {kSmallTileClass, tile_text(small), {0, 0, 81, 94}, kTileBoxCentred, 15, 10, 3}}}};
}

// The tiles are given bare pointers into these tables, which is why they have static storage.
std::array<TileTextBoxFormat, 1> label_rows = {{
    {0, 0, kTileBoxGrey, kTileWhite, {}, {}, 0.0f, 1.0f, {}, {}, "--"},
}};
// Shared by the boundary recorder and planter flip tiles, so a change here affects both; it
// differs from label_rows in the last field.
std::array<TileTextBoxFormat, 1> plain_label_rows = {{
    {0, 0, kTileBoxGrey, kTileWhite, {}, {}, 0.0f, 1.0f, {}, {}, {}},
}};

std::array<TileTextBoxLayout, 1> simulated_headlands_layouts = {
    {label_layout("Simulated\nHeadlands", "Simulated\nHeadlands")}};
std::array<TileTextBoxLayout, 1> boundary_recorder_layouts = {
    {label_layout("Boundary\nRecorder", "Boundary\nRecorder")}};
std::array<TileTextBoxLayout, 1> planter_flip_layouts = {{label_layout("Flip\nPlanter", "Flip\nPlanter")}};

// Box 0 is the fixed name and box 1 the state below it, starting where the name ends: at y 50 in
// the wide cell and 58 in the small one. The state has no text here because the tile sets it.
std::array<TileTextBoxLayout, DashboardDemoControl::kBoxCount> demo_control_layouts = {{
    {0,
     {{{kWideTileClass, tile_text("Demo Planting"), {0, 0, 164, 50}, kTileBoxCentred, 21, 13, 6},
       {kSmallTileClass, tile_text("Demo\nPlanting"), {0, 0, 81, 58}, kTileBoxCentred, 15, 10, 3}}}},
    {1,
     {{{kWideTileClass, {}, {17, 50, 120, 28}, kTileBoxCentred, 15, 10, 3},
       {kSmallTileClass, {}, {0, 58, 73, 25}, kTileBoxCentred, 14, 11, 3}}}},
}};

std::array<TileTextBoxFormat, DashboardDemoControl::kBoxCount> demo_control_rows = {{
    {0, 0, kTileBoxGrey, kTileWhite, {}, {}, 0.0f, 1.0f, {}, {}, {}},
    {1, 1, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}},
}};

}  // namespace

DashboardLabelTile::DashboardLabelTile(uint32_t tile_id, TileTextBoxFormat* rows, TileTextBoxLayout* layouts)
    : DashboardButton(tile_id) {
  // The count of 1 goes with both tables, so each must have at least one entry.
  set_text_boxes(rows, layouts, &box_, 1);
  set_status(kNeutralTileStatus);
}

void DashboardLabelTile::update(GuiData, bool force) {
  // The label does not depend on the data, so nothing but a forced update needs a redraw.
  if (force) queue_redraw();
}

DashboardSimulatedHeadlands::DashboardSimulatedHeadlands()
    : DashboardLabelTile(kSimulatedHeadlandsTileId, label_rows.data(), simulated_headlands_layouts.data()) {}

void DashboardSimulatedHeadlands::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, kFieldChangeMask, 0, 0, 0);
}

void DashboardSimulatedHeadlands::update(GuiData data, bool force) {
  if (data) {
    // Read before settle, which judges a waiting press by this flag.
    has_boundary_ = !data->cff_selection().field().boundary_name().empty();
    act(entry_.settle(data->field_record_received(), has_boundary_));
  }
  DashboardLabelTile::update(data, force);
}

void DashboardSimulatedHeadlands::release(int32_t, GtkWidget*, GdkEventButton*) {
  const GuiData data = gui_data();
  // Read again at the press instead of relying on the last update. Without GUI data the old flag
  // stays and the record counts as not received.
  if (data) has_boundary_ = !data->cff_selection().field().boundary_name().empty();
  act(entry_.press(data && data->field_record_received(), has_boundary_));
}

// Carries out the verdict of a press or of a later update: kOpen opens the screen and kNoBoundary
// posts the popup. Any other verdict, such as that of a press still waiting, does nothing.
void DashboardSimulatedHeadlands::act(HeadlandsEntry::Verdict verdict) {
  if (verdict == HeadlandsEntry::Verdict::kOpen) open_tile_window(kSimulatedHeadlandsWindow);
  if (verdict != HeadlandsEntry::Verdict::kNoBoundary) return;
  Popup popup;
  popup.set_text(tile_text(kHeadlandsNeedBoundaryText));
  popup.post();
}

DashboardBoundaryRecorder::DashboardBoundaryRecorder()
    : DashboardLabelTile(kBoundaryRecorderTileId, plain_label_rows.data(), boundary_recorder_layouts.data()) {}

void DashboardBoundaryRecorder::release(int32_t, GtkWidget*, GdkEventButton*) {
  open_tile_window(kRecordBoundaryWindow);
}

DashboardPlanterFlip::DashboardPlanterFlip()
    : DashboardLabelTile(kPlanterFlipTileId, plain_label_rows.data(), planter_flip_layouts.data()) {}

void DashboardPlanterFlip::release(int32_t, GtkWidget*, GdkEventButton*) {
  // The packet comes from the planter control inbox's own allocator and must be filled before the
  // post hands it over; it should not be touched afterwards.
  auto* packet =
      static_cast<PlanterControlValuePacket*>(ThreadComm::planter_control_in_alloc(sizeof(PlanterControlValuePacket)));
  *packet = {PLANTER_CONTROL_IN_PLANTER_FLIP, kFlipPlanter};
  ThreadComm::planter_control_in_post(packet);
}

DashboardDemoControl::DashboardDemoControl() : BoxedTile(kDemoControlTileId) {
  set_text_boxes(demo_control_rows.data(), demo_control_layouts.data(), boxes_, kBoxCount);
  set_status(kNeutralTileStatus);
  // Matches the initial demo_on_ of true; there is no widget to pass yet.
  boxes_[1].set_text(nullptr, tile_text("Enabled"));
}

void DashboardDemoControl::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, kDemoControlMask, 0, 0, 0);
}

void DashboardDemoControl::update(GuiData data, bool force) {
  if (!data) return;
  TextBox& box = boxes_[1];
  GtkWidget* widget = drawing_area();
  // Demo mode is tested before the flag, so outside it the tile shows "--" while demo_on_ keeps
  // its value for when the mode returns.
  if (!data->live().system_info.demo_mode()) {
    box.set_text(widget, "--");
    box.set_appearance(1, 1, 0, kTileMidGrey, kTileBlack);
  } else if (demo_on_) {
    box.set_text(widget, tile_text("Enabled"));
    box.set_appearance(1, 1, 0, kTileGreen, kTileBlack);
  } else {
    box.set_text(widget, tile_text("Disabled"));
    box.set_appearance(1, 1, 0, kTileYellow, kTileBlack);
  }
  if (force) queue_redraw();
}

void DashboardDemoControl::release(int32_t, GtkWidget*, GdkEventButton*) {
  // The flag changes at once, without waiting for a reply, and the new value is sent: the first
  // press turns the initial true to false and sends 0.
  demo_on_ = !demo_on_;
  ThreadComm::post_comm_in(new ThreadComm::comm_in_tk_demo_control(demo_on_ ? 1 : 0));
}

DashboardBlankDUV::DashboardBlankDUV() : DashboardButton(kBlankStrip) { set_status(kTileStatusDarkRed); }

void DashboardBlankDUV::subscribe(GuiData data, int32_t window) {
  // The test stand blocks have their own mask argument, apart from the change bits that the other
  // tiles here pass.
  if (data) data->register_subscriber(this, window, 0, 0, kTestStandBlocksMask, 0);
  // Runs even without GUI data.
  clear_framed();
}

// Compares the test number with the last one seen. Starting from 0, test 7 advances the strip
// once, further updates with 7 do nothing, and 8 advances it again; a number of 0 at the start
// does not count as new. Outside test stand mode the seen number is left as it is.
void DashboardBlankDUV::update(GuiData data, bool) {
  if (!data || data->live().system_info.system_mode != kTestStandMode) return;
  const auto test_id = static_cast<int32_t>(data->live().cx_test_data.test_number);
  if (test_id == seen_test_id_) return;
  // Stored before the strip moves, so another update for the same test cannot advance it twice.
  seen_test_id_ = test_id;
  next_strip(true);
}

int DashboardBlankDUV::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  // Must come before the fill, which uses the member rect() rather than the parameter of the same
  // name.
  layout(size_class, rect);
  fill_tile_body(cr, this->rect(), kTileStatusDarkRed);
  return status();
}

void DashboardBlankDUV::release(int32_t, GtkWidget*, GdkEventButton*) { next_strip(true); }

}  // namespace Gui
