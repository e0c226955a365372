// The recorder's states, its following of the field and the position record,
// and the ring operations of the recording screen.
#include "gui/boundary_recording/boundary_recorder.h"

#include <cmath>
#include <limits>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "debuglog/debug_log.h"
#include "geo/geometry/point_geometry.h"
#include "geo/polygon/ring_crossings.h"
#include "geo/prescription/shape_file.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/boundary_file.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"

namespace Gui {

namespace {

using veltrin::mapping::MapPoint;

constexpr uint32_t kRecorderMask0 = 0x1400;  // planter configuration, display units
constexpr uint32_t kRecorderMask1 = 0x800;   // position record
// A fix is taken when it is more than one second newer than the last, or more than five seconds
// older, which counts as a clock set back.
constexpr int64_t kNewerFixUs = 1'000'000;
constexpr int64_t kClockStepBackUs = 5'000'000;
constexpr int64_t kGpsLostUs = 5'000'000;
constexpr uint32_t kRecorderZoom = 20;
constexpr int32_t kRecorderPixelType = 3;
// Each zoom level doubles the pixels per axis, so three levels give 2^3.
constexpr double kZoom23PixelsPerZoom20 = 8.0;

// to - from, saturating at the int64 range.
int64_t recorder_elapsed_us(int64_t from, int64_t to) {
  int64_t difference = 0;
  // An overflow needs operands of opposite sign, so comparing them tells which end of the range to
  // return.
  if (__builtin_sub_overflow(to, from, &difference)) {
    return to > from ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return difference;
}

// The recording offset in zoom-20 pixels of pixel_feet feet per zoom-23
// pixel, rounded; 0 when the figures give none.
int32_t offset_pixels(float offset_ft, float pixel_feet) {
  const double zoom20_pixel_feet = kZoom23PixelsPerZoom20 * static_cast<double>(pixel_feet);
  // Written as a negated comparison so that not-a-number is refused along with zero and negative
  // sizes.
  if (!(zoom20_pixel_feet > 0.0) || !std::isfinite(zoom20_pixel_feet)) return 0;
  // For example, 7.6 ft at 0.125 ft per zoom-23 pixel is 7.6 zoom-20 pixels, and 8.1 truncates to
  // 8.
  const double pixels = static_cast<double>(offset_ft) / zoom20_pixel_feet + 0.5;
  if (!std::isfinite(pixels) || std::fabs(pixels) > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(pixels);
}

// Whether point lies in bounds widened by margin on every side.
bool within_bounds(const BoundaryMapBounds& bounds, MapPoint point, double margin) {
  // Done in double because a margin larger than x0 would wrap in unsigned arithmetic. The low edge
  // is inside and the high edge outside.
  const double x = point.x;
  const double y = point.y;
  return static_cast<double>(bounds.x0) - margin <= x && x < static_cast<double>(bounds.x1) + margin &&
         static_cast<double>(bounds.y0) - margin <= y && y < static_cast<double>(bounds.y1) + margin;
}

void show_recorder_popup(const char* message) {
  Popup popup;
  popup.set_text(TextSpec{0, message, nullptr});
  popup.post();
}

bool is_recording(int32_t state) { return state == kBoundaryRecordingField || state == kBoundaryRecordingInner; }

// Relies on the recording and paused states being consecutive values; a paused ring is still open.
bool has_open_ring(int32_t state) { return state >= kBoundaryRecordingField && state <= kBoundaryInnerPaused; }

// Owns the single recorder. It is empty before boundary_recorder_create and after
// boundary_recorder_destroy, so the free functions below test it on each call.
std::unique_ptr<BoundaryRecorder>& the_recorder() {
  static std::unique_ptr<BoundaryRecorder> recorder;
  return recorder;
}

}  // namespace

BoundaryRecorder::BoundaryRecorder(GuiData data, GtkWidget* widget, const Rect& rect, ClockSource& clock)
    : GuiDataConfigBase(data),
      clock_(clock),
      widget_(widget),
      rect_(rect),
      format_(veltrin::mapping::TileMapFormat::from_pixel_type(kRecorderPixelType, kRecorderZoom)) {
  if (data) data->register_subscriber(this, -1, kRecorderMask0, kRecorderMask1, 0, 0);
}

BoundaryRecorder::~BoundaryRecorder() {
  if (data()) data()->unregister_subscriber(this);
  free_surface();
}

void BoundaryRecorder::set_state(int32_t state) {
  // Unknown and unchanged states stop here, so the packet and the new registration go out only on
  // a real change.
  if (state < kBoundaryNoFile || state > kBoundaryError || state == state_) return;
  state_ = state;
  auto* hold = new_data_proc_command_packet<DataProcValuesPacket<1>>();
  hold->type = PROC_CMD_HOLD_NEARBY_FIELD_PROMPT;
  // 1 while a ring is open, paused or not, and 0 otherwise. It is posted even when there is no
  // GuiData.
  hold->values = {state >= kBoundaryRecordingField && state <= kBoundaryInnerPaused ? 1 : 0};
  ThreadComm::data_proc_in_post(hold);
  if (!data()) return;
  data()->set_boundary_state(state);
  // Registers again because the window argument depends on the state: the recording window while
  // no file is open, -1 otherwise.
  data()->register_subscriber(this, state == kBoundaryNoFile ? kRecordBoundaryWindow : -1, kRecorderMask0,
                              kRecorderMask1, 0, 0);
}

void BoundaryRecorder::on_gui_data_changed(GuiData data) {
  if (!data) return;
  window_ = data->window();
  const std::string& reference = data->cff_selection().field().boundary_name();
  // The name the recorder registered itself reaches the field a few ticks
  // later; only another reference starts over.
  if (reference != boundary_reference_) {
    // boundary_reference_ is the name last seen in the field, reference_text_ the one the recorder
    // works under. When the new name equals the latter, the open boundary is kept.
    if (reference != reference_text_) {
      clear();
      reference_text_ = reference;
    }
    boundary_reference_ = reference;
  }
  // Comes after the reference check: clear leaves the recording states, so a fix arriving with a
  // new reference is not added to the former ring.
  take_position(data);
}

void BoundaryRecorder::take_position(GuiData data) {
  const GuiPlanterLocationPacket& record = data->live().planter_control_status;
  const int64_t newer_by = recorder_elapsed_us(last_fix_us_, record.fix_time_us);
  // With the last fix at 10 s, records at 10.5 s and 8 s are passed over, while 11.5 s and 4 s are
  // taken.
  if (newer_by > kNewerFixUs || newer_by < -kClockStepBackUs) {
    fix_state_ = record.location_reliable;
    if (fix_state_ == 1) {
      // Queued before the position and heading change and again after, so that both the old and
      // the new place of the marker are repainted.
      if (window_ == kRecordBoundaryWindow) queue_marker_redraw();
      position_ = veltrin::mapping::zoom23_to_zoom(MapPoint{record.points[1][0], record.points[1][1]}, kRecorderZoom);
      heading_ = record.heading_element1;
      // Standing still adds no points; a file and a surface are needed as well.
      if (boundary_file_ && surface_ && record.speed_element1_mph > 0.0f) {
        add_boundary_point(data, record.heading_element1, record.scale_element1);
      }
      if (window_ == kRecordBoundaryWindow) queue_marker_redraw();
      gps_present_ = true;
      // Only a reliable fix moves this time, so a run of unreliable ones still ends in GPS lost
      // below.
      last_fix_us_ = record.fix_time_us;
    }
  }
  // Checked on every call, also when no fix was taken, so the flag drops once the last one is over
  // five seconds old.
  if (recorder_elapsed_us(last_fix_us_, clock_.monotonic_us()) > kGpsLostUs) gps_present_ = false;
}

void BoundaryRecorder::add_boundary_point(GuiData data, float heading, float pixel_feet) {
  const float offset_ft = data->config().config.config().tractor().record_boundary_offset().y();
  // The offset is laid at a right angle to the heading: 300 becomes 390 and then 30.
  float angle = heading + 90.0f;
  if (angle > 360.0f) angle = std::fmod(angle, 360.0f);
  const MapPoint point = veltrin::mapping::offset_by_heading(position_, offset_pixels(offset_ft, pixel_feet), angle);
  // A point further than the largest map size outside the bounds is dropped altogether: neither
  // recorded nor followed.
  if (!within_bounds(bounds_, point, static_cast<double>(kMaxBoundaryMapSize))) return;
  if (is_recording(state_) && boundary_file_->add_point(point)) {
    const auto* ring = boundary_file_->open_ring();
    const std::size_t count = ring != nullptr ? ring->points.size() : 0;
    // Draws just the newest segment instead of the whole ring; the first point of a ring has none.
    if (count >= 2) draw_segment(ring->points[count - 2], ring->points[count - 1]);
  }
  // Applies to paused rings too, so the map keeps up with the tractor while no points are added.
  if (has_open_ring(state_) && !within_bounds(bounds_, point, 0.0)) follow_tractor(point);
}

bool BoundaryRecorder::check_gps() {
  if (!gps_present_) {
    show_recorder_popup("GPS data is required for boundary recording.");
    return false;
  }
  // Success always goes through build_map, so true also means that the map was rebuilt. Without
  // bounds there is no boundary to be near, and the distance test is skipped.
  if (!bounds_set_) return build_map();
  const double latitude = veltrin::mapping::pixel_to_lat_lon(position_, kRecorderZoom).latitude;
  const double pixel_feet = veltrin::mapping::ground_resolution(latitude, kRecorderZoom);
  // Feet divided by feet per pixel gives pixels. The pixel size depends on latitude, so it is
  // worked out at the current position.
  const double reach = pixel_feet > 0.0 ? kBoundaryStartReachFt / pixel_feet : 0.0;
  if (within_bounds(bounds_, position_, reach)) return build_map();
  show_recorder_popup("The current location must be within 2 miles of the selected boundary.");
  return false;
}

// Starts a ring from the ready state and ends it from its own recording state. Any other state is
// returned unchanged, so a paused ring must be resumed before it can be ended, and one kind of
// ring cannot end the other.
int32_t BoundaryRecorder::toggle_ring(int32_t kind, int32_t recording_state) {
  if (!boundary_file_) return state_;
  if (state_ == kBoundaryReady) {
    if (!check_gps()) return state_;
    // The next fix must now be more than a second newer than this moment, or be taken as a clock
    // step, before it can add a point.
    last_fix_us_ = clock_.monotonic_us();
    boundary_file_->start_ring(kind);
    set_state(recording_state);
  } else if (state_ == recording_state) {
    const auto* ring = boundary_file_->open_ring();
    // Tested before end_ring, while the ring is still open. A crossing does not stop the ring from
    // being ended; it only brings up the message afterwards.
    const bool crossed = ring != nullptr && veltrin::mapping::ring_crosses_itself(ring->points);
    boundary_file_->end_ring();
    register_name();
    set_state(build_map() ? kBoundaryReady : kBoundaryError);
    if (crossed) show_recorder_popup(kBoundaryCrossedItself);
  }
  return state_;
}

int32_t BoundaryRecorder::toggle_field() {
  return toggle_ring(veltrin::mapping::kExteriorRing, kBoundaryRecordingField);
}

int32_t BoundaryRecorder::toggle_inner() {
  return toggle_ring(veltrin::mapping::kInteriorRing, kBoundaryRecordingInner);
}

// Switches between recording and paused without closing the ring. After resuming, the next point
// follows the last one recorded, so a straight segment spans the pause.
int32_t BoundaryRecorder::pause() {
  switch (state_) {
    case kBoundaryRecordingField:
      set_state(kBoundaryFieldPaused);
      break;
    case kBoundaryRecordingInner:
      set_state(kBoundaryInnerPaused);
      break;
    case kBoundaryFieldPaused:
      set_state(kBoundaryRecordingField);
      break;
    case kBoundaryInnerPaused:
      set_state(kBoundaryRecordingInner);
      break;
    default:
      break;
  }
  return state_;
}

int32_t BoundaryRecorder::cancel() {
  if (!has_open_ring(state_)) return state_;
  if (boundary_file_) boundary_file_->cancel_ring();
  // Rebuilding the map takes away the segments drawn while the cancelled ring was recorded.
  set_state(build_map() ? kBoundaryReady : kBoundaryError);
  return state_;
}

void BoundaryRecorder::clear_error() {
  // Back in the no-file state, open accepts a new attempt.
  if (state_ == kBoundaryError) set_state(kBoundaryNoFile);
}

// The file objects stay until the next open replaces them; with no file state set, nothing more is
// recorded into them.
void BoundaryRecorder::clear() {
  file_path_.clear();
  state_ = kBoundaryNoFile;
  free_surface();
  bounds_set_ = false;
}

std::optional<std::string> BoundaryRecorder::open() {
  if (state_ != kBoundaryNoFile || !gps_present_ || !data()) return std::nullopt;
  const veltrin::protobuf::FieldConfig field = data()->cff_selection().field();
  // The boundary file was built on a reference to the shape file, so it goes first here and in the
  // failure path below.
  boundary_file_.reset();
  shape_file_.reset();
  free_surface();
  bounds_set_ = false;
  rings_.clear();
  file_path_.clear();
  if (!choose_file_path(field)) {
    debug_printf(DLOG_TS "Error creating boundary file\n", get_current_time_us());
    return std::nullopt;
  }
  // With its extension: shapelib would take a "." of the name for one.
  shape_file_ = std::make_unique<veltrin::mapping::ShapeFile>(file_path_ + ".shp");
  boundary_file_ = std::make_unique<BoundaryFile>(*shape_file_, format_);
  if (!boundary_file_->open_or_create()) {
    debug_printf(DLOG_TS "Error opening boundary map file.\n", get_current_time_us());
    // The state is still no-file at this point, so open can be called again.
    boundary_file_.reset();
    shape_file_.reset();
    return std::nullopt;
  }
  // A failed map build leaves the error state but still returns the name, since the file itself
  // was opened.
  set_state(build_map() ? kBoundaryReady : kBoundaryError);
  if (window_ == kRecordBoundaryWindow) queue_rect_redraw();
  // The name without directory or extension. With no slash, rfind gives npos, and adding 1 wraps
  // to 0, which keeps the whole string.
  return file_path_.substr(file_path_.rfind('/') + 1);
}

BoundaryRecorder* boundary_recorder_create(GuiData data, GtkWidget* widget, const Rect& rect) {
  std::unique_ptr<BoundaryRecorder>& recorder = the_recorder();
  // A later call returns the existing recorder and ignores its arguments until
  // boundary_recorder_destroy has run.
  if (!recorder) recorder = std::make_unique<BoundaryRecorder>(data, widget, rect);
  return recorder.get();
}

BoundaryRecorder* boundary_recorder() { return the_recorder().get(); }

// Pointers handed out by boundary_recorder_create and boundary_recorder dangle after this.
void boundary_recorder_destroy() { the_recorder().reset(); }

std::optional<std::string> boundary_recorder_open() { return the_recorder() ? the_recorder()->open() : std::nullopt; }

// Without a recorder, this and the calls below answer as if no file were open.
int32_t boundary_recorder_toggle_field() { return the_recorder() ? the_recorder()->toggle_field() : kBoundaryNoFile; }

int32_t boundary_recorder_toggle_inner() { return the_recorder() ? the_recorder()->toggle_inner() : kBoundaryNoFile; }

int32_t boundary_recorder_pause() { return the_recorder() ? the_recorder()->pause() : kBoundaryNoFile; }

int32_t boundary_recorder_cancel() { return the_recorder() ? the_recorder()->cancel() : kBoundaryNoFile; }

int32_t boundary_recorder_state() { return the_recorder() ? the_recorder()->state() : kBoundaryNoFile; }

int32_t boundary_recorder_fix_state() { return the_recorder() ? the_recorder()->fix_state() : 0; }

void boundary_recorder_clear_error() {
  if (the_recorder()) the_recorder()->clear_error();
}

void boundary_recorder_draw(cairo_t* cr) {
  if (the_recorder()) the_recorder()->draw(cr);
}

void boundary_recorder_clear() {
  if (the_recorder()) the_recorder()->clear();
}

void boundary_recorder_reverse_heading() {
  if (the_recorder()) the_recorder()->reverse_heading();
}

float reverse_recorder_heading(float heading) {
  if (!std::isfinite(heading)) return heading;
  // fmod keeps the sign of its first operand, so negative headings need the correction: 270 gives
  // 90, and -400 gives -220 and then 140.
  const float turned = std::fmod(heading + 180.0f, 360.0f);
  return turned < 0.0f ? turned + 360.0f : turned;
}

void BoundaryRecorder::reverse_heading() {
  // Lasts until the next reliable fix overwrites heading_. Recorded points use the heading of the
  // position record and are not affected.
  heading_ = reverse_recorder_heading(heading_);
  queue_rect_redraw();
}

}  // namespace Gui
