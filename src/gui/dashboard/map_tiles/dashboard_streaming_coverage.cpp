/*
 * Shows whether streaming coverage is on and how much is pending, and lets a touch change the
 * setting after a question. Each update with data reads the mode, publishes a status request and
 * displays the count left by earlier replies. A reply is decoded on the dispatcher's thread and
 * posted to the GTK thread, which stores the count in the tile. The two threads share a small link
 * object instead of the tile itself, so work that is still queued when the tile is destroyed finds
 * a null pointer.
 */
#include "gui/dashboard/map_tiles/dashboard_streaming_coverage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>

#include "config_manager/display_settings.h"
#include "coverage.pb.h"
#include "event/event_dispatcher_registry.h"
#include "event/event_object_wrapper.h"
#include "event/event_subscription.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/gui_thread.h"
#include "mapping/sharing/streaming_coverage_base.h"
#include "packets/gui_popup.h"
#include "util/byte_buffer.h"

namespace Gui {

namespace {

using veltrin::protobuf::Coverage;
using Status = veltrin::mapping::StreamingCoverageBase::status_t;

// The streaming coverage tile is built with the id of its first design.
constexpr uint32_t kStreamingCoverageTileId = 27;
// Box numbers are also indexes into boxes_, and update treats kDisabledBox as the count of boxes
// shown while sharing is on, so the disabled box has to stay last.
constexpr int kPendingBox = 2;
constexpr int kDisabledBox = 3;
constexpr int kGoodStatus = 1;
constexpr int kAlertStatus = 4;
// The two-second tick and the planter configuration.
constexpr uint32_t kStreamingCoverageMask = 0x420;

// One entry per box, each with a wide and a small form. The disabled text spans the area of the
// other three, in the wide form 164 by 94 over boxes that end at x 158 and y 80, so update must
// show either it or them.
std::array<TileTextBoxLayout, DashboardStreamingCoverage::kBoxCount> streaming_coverage_layouts = {{
    {0,
     {{{kWideTileClass, tile_text("Streaming Coverage"), {0, 0, 158, 42}, kTileBoxCentred, 21, 13, 6},
       {kSmallTileClass, tile_text("Streaming\nCoverage"), {0, 2, 70, 37}, kTileBoxCentred, 14, 11, 3}}}},
    {1,
     {{{kWideTileClass, tile_text("Pending"), {0, 38, 76, 42}, kTileBoxCentred, 21, 13, 6},
       {kSmallTileClass, tile_text("Pending"), {0, 42, 70, 18}, kTileBoxCentred, 14, 11, 3}}}},
    {2,
     {{{kWideTileClass, {}, {77, 38, 76, 42}, kTileBoxCentred, 28, 16, 6},
       {kSmallTileClass, {}, {0, 59, 70, 23}, kTileBoxCentred, 21, 12, 6}}}},
    {3,
     {{{kWideTileClass, tile_text("Streaming Coverage\nDisabled"), {0, 0, 164, 94}, kTileBoxCentred, 28, 16, 6},
       {kSmallTileClass, tile_text("Streaming\nCoverage\nDisabled"), {0, 0, 81, 94}, kTileBoxCentred, 21, 12, 6}}}},
}};

// In the same box order as the layouts. The pending count is the one box with a number format; the
// others show the fixed text of their layout.
std::array<TileTextBoxFormat, DashboardStreamingCoverage::kBoxCount> streaming_coverage_rows = {{
    {0, 0, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}},
    {1, 0, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}},
    {2, 0, kTileBoxGrey, kTileBlack, "%d", {}, 0.0f, 1.0f, {}, {}, "--"},
    {3, 0, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}},
}};

// "Yes": the new setting, saved; a failed save is told.
void answer_switch(int button, bool enable) {
  // The setting is touched only for button 1, since the test stops there for any other answer. The
  // popup below is reached when the save itself returns false.
  if (button != 1 || ThreadComm::set_streaming_coverage_mode(enable ? 1 : 0)) return;
  Popup error;
  error.set_text(tile_text("Error setting the streaming coverage mode."));
  error.post();
}

}  // namespace

// Held through shared pointers by the tile and by posted work, so it can outlive the tile. The
// tile pointer needs no lock because one thread uses it; closing is atomic because the destructor
// sets it while the dispatcher's thread may be reading it.
struct DashboardStreamingCoverage::StatusLink {
  DashboardStreamingCoverage* tile = nullptr;  // GTK thread only; null once the tile goes
  std::atomic<bool> closing{false};
};

DashboardStreamingCoverage::DashboardStreamingCoverage()
    : BoxedTile(kStreamingCoverageTileId), link_(std::make_shared<StatusLink>()) {
  set_text_boxes(streaming_coverage_rows.data(), streaming_coverage_layouts.data(), boxes_, kBoxCount);
  link_->tile = this;
  events_ = std::make_unique<veltrin::event::EventSubscription>(veltrin::event::EventInfo{},
                                                                veltrin::event::kDefaultEventDispatcher, false);
  // The callback holds the link weakly and so does not prolong its life; lock gives it a strong
  // reference for the length of one call, or null once the link is gone.
  const std::weak_ptr<StatusLink> link = link_;
  events_->add(link_, veltrin::event::EventInfo{Coverage::STATUS}, [link](const veltrin::event::WrapperPtr& wrapper) {
    const ::ByteBuffer& payload = wrapper->buffer();
    if (std::shared_ptr<StatusLink> live = link.lock()) take_status(live, payload.readPointer(), payload.remaining());
  });
}

DashboardStreamingCoverage::~DashboardStreamingCoverage() {
  // Clearing the pointer turns work already queued for the GTK thread into a no-op, and closing
  // keeps a callback still running from queueing more. Both are set before the subscription is
  // dropped.
  link_->tile = nullptr;
  link_->closing = true;
  events_.reset();
}

void DashboardStreamingCoverage::take_status(const std::shared_ptr<StatusLink>& link, const uint8_t* bytes,
                                             uint32_t length) {
  // The length is tested before bytes 4 to 7 are read.
  if (bytes == nullptr || length < sizeof(Status) || link->closing.load()) return;
  // The count is little-endian in bytes 4 to 7, put together by shifts so that neither alignment
  // nor the host's byte order matters: 2C 01 00 00 gives 300. Widening each byte first keeps the
  // shift by 24 out of signed int.
  const uint32_t queued = static_cast<uint32_t>(bytes[4]) | static_cast<uint32_t>(bytes[5]) << 8 |
                          static_cast<uint32_t>(bytes[6]) << 16 | static_cast<uint32_t>(bytes[7]) << 24;
  // Not waited for: the GTK thread may be gone or waiting for this thread.
  post_to_gui_thread([link, queued] {
    // Runs on the thread that also destroys the tile, so the pointer cannot go null between the
    // test and the write. Nothing is redrawn here; the next update shows the count.
    if (link->tile != nullptr) link->tile->pending_ = queued;
  });
}

void DashboardStreamingCoverage::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, kStreamingCoverageMask, 0, 0, 0);
}

// Published under the same STATUS id that the constructor subscribes to, so the length test in
// take_status is what keeps messages too short for a count out of pending_.
void DashboardStreamingCoverage::request_status() {
  events_->publish(std::make_shared<veltrin::event::EventObjectWrapper<::ByteBuffer>>(
      veltrin::event::EventInfo{Coverage::STATUS, 0, 0, veltrin::event::EventInfo::kExclusiveTag3, 0}, ::ByteBuffer(),
      nullptr));
}

void DashboardStreamingCoverage::update(GuiData data, bool force) {
  if (!data) return;
  metric_ = data->display_config().display_units == 1;
  sharing_on_ = data->display_config().streaming_coverage_mode != 0;
  for (int i = 0; i < kDisabledBox; ++i) boxes_[i].set_hidden(!sharing_on_);
  boxes_[kDisabledBox].set_hidden(sharing_on_);
  // The reply is posted back later, so the count shown below comes from an earlier request, or is
  // 0 before the first reply.
  request_status();
  // Limits the unsigned count to what the box can take: 3000000000 is shown as 2147483647 rather
  // than as a negative number.
  const auto shown = static_cast<int32_t>(std::min<uint32_t>(pending_, std::numeric_limits<int32_t>::max()));
  boxes_[kPendingBox].set_int_value(drawing_area(), metric_ ? 1 : 0, 1, shown);
  // Taken before set_enabled and set_status, so the comparison at the end catches a change made by
  // either.
  const int previous = status();
  set_enabled(sharing_on_);
  // Five waiting tiles still give the good status and six raise the alert; with sharing off the
  // count does not matter.
  set_status(sharing_on_ && pending_ > kStreamingCoveragePendingAlert ? kAlertStatus : kGoodStatus);
  if (force || status() != previous) queue_redraw();
}

void DashboardStreamingCoverage::release(int32_t, GtkWidget*, GdkEventButton*) {
  // The direction is fixed when the question is asked and copied into the callback, so "Yes" does
  // what the text said even if an update changes sharing_on_ meanwhile. The tile keeps its old
  // state until an update reads the new mode from the GUI data.
  const bool enable = !sharing_on_;
  Popup popup;
  popup.set_text(enable ? tile_text("Are you sure you want to enable streaming coverage?")
                        : tile_text("Are you sure you want to disable streaming coverage?"));
  popup.set_buttons(tile_text("Yes"), tile_text("No"), TextArg());
  popup.callback = [enable](int button) { answer_switch(button, enable); };
  popup.post();
}

}  // namespace Gui
