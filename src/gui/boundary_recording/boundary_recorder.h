// The recorder of a field's boundary driven with the GPS: an outer ring and
// any number of inner rings (holes), one at a time, written as a polygon
// shapefile in the active field's folder, with a live drawing of the rings
// and a tractor marker for the boundary recording screen (window 81). It
// follows the position record on every window, so a recording goes on
// while the dashboard is shown. GTK thread only.
//
// States: 0 no file prepared, 1 ready, 2 recording the field boundary,
// 3 recording an inner boundary, 4 and 5 those paused, 6 the map failed.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geo/map_point.h"
#include "geo/polygon/polygon.h"
#include "geo/tiles/tile_source.h"
#include "geo/view/map_transform.h"
#include "gui/gui_data/gui_data_subscriber.h"
#include "gui/widgets/rect.h"
#include "platform/clock_source.h"

typedef struct _GtkWidget GtkWidget;

class BoundaryFile;

namespace veltrin::mapping {
class ShapeFile;
}  // namespace veltrin::mapping

namespace veltrin::protobuf {
class FieldConfig;
}  // namespace veltrin::protobuf

namespace Gui {

inline constexpr int32_t kBoundaryNoFile = 0;
inline constexpr int32_t kBoundaryReady = 1;
inline constexpr int32_t kBoundaryRecordingField = 2;
inline constexpr int32_t kBoundaryRecordingInner = 3;
inline constexpr int32_t kBoundaryFieldPaused = 4;
inline constexpr int32_t kBoundaryInnerPaused = 5;
inline constexpr int32_t kBoundaryError = 6;

// The screen's drawing of the recorder.
inline constexpr Rect kBoundaryRecorderRect{9, 98, 376, 334};

// The map area a boundary may cover, in zoom-20 pixels on each axis.
inline constexpr int64_t kMaxBoundaryMapSize = 517436;
// How far from the boundary's map a ring may start: two miles.
inline constexpr double kBoundaryStartReachFt = 10560.0;

// Told when a ring ends that crosses itself.
inline constexpr char kBoundaryCrossedItself[] =
    "The boundary crosses itself. Headlands and section control use the areas it encloses.";

// The covered map area in zoom-20 pixels; x1 and y1 excluded.
struct BoundaryMapBounds {
  int64_t x0 = 0;
  int64_t y0 = 0;
  int64_t x1 = 0;
  int64_t y1 = 0;
};

class BoundaryRecorder : public GuiDataSubscriber, public GuiDataConfigBase {
 public:
  // State 1, no GPS, no map; subscribes. The drawing goes to rect of
  // widget (null: no redraws are queued). Times are read on clock.
  explicit BoundaryRecorder(GuiData data, GtkWidget* widget = nullptr, const Rect& rect = {},
                            ClockSource& clock = system_clock_source());
  ~BoundaryRecorder() override;
  BoundaryRecorder(const BoundaryRecorder&) = delete;
  BoundaryRecorder& operator=(const BoundaryRecorder&) = delete;

  // Follows the field's boundary reference and the position record.
  void on_gui_data_changed(GuiData data) override;

  // In state 0 with GPS: chooses the file, opens it and builds the map.
  // The file's base name, or nothing when no file could be opened.
  std::optional<std::string> open();
  // State 1 starts a ring (after the GPS check), the ring's own recording
  // state ends it; other states stay. The new state.
  int32_t toggle_field();
  int32_t toggle_inner();
  // 2 <-> 4 and 3 <-> 5; the new state.
  int32_t pause();
  // States 2 to 5 drop the open ring; then 1, or 6 when the map fails.
  int32_t cancel();
  // 6 becomes 0.
  void clear_error();
  // Forgets the file and the map; state 0 without the model being told.
  void clear();
  // Values above 6, below 0 or equal to the state are ignored; the model's
  // boundary state and the subscription follow.
  void set_state(int32_t state);

  // The rings and the tractor marker into the rect; nothing without a map.
  void draw(cairo_t* cr);
  // Turns the heading half a turn (the operator's change of direction) and
  // redraws the rect.
  void reverse_heading();
  float heading() const { return heading_; }

  int32_t state() const { return state_; }
  int32_t fix_state() const { return fix_state_; }
  bool gps_present() const { return gps_present_; }
  // Without ".shp"; empty while no file is chosen.
  const std::string& file_path() const { return file_path_; }
  const std::string& reference_text() const { return reference_text_; }
  veltrin::mapping::MapPoint position() const { return position_; }
  bool bounds_set() const { return bounds_set_; }
  const BoundaryMapBounds& bounds() const { return bounds_; }
  const veltrin::mapping::MapTransform& transform() const { return transform_; }
  cairo_surface_t* surface() const { return surface_; }
  const BoundaryFile* boundary_file() const { return boundary_file_.get(); }

 private:
  // Takes a position record that is new enough.
  void take_position(GuiData data);
  // The point the recording offset beside the position, added to the open
  // ring and followed by the map.
  void add_boundary_point(GuiData data, float heading, float pixel_feet);
  // Grows the map to hold point, with a margin of 25 surface pixels.
  void follow_tractor(veltrin::mapping::MapPoint point);
  // The ring toggles: kind 0 field, 1 inner.
  int32_t toggle_ring(int32_t kind, int32_t recording_state);
  bool check_gps();

  // boundary_recorder_files.cpp
  bool choose_file_path(const veltrin::protobuf::FieldConfig& field);
  bool copy_imported_boundary(const veltrin::protobuf::FieldConfig& field, const std::string& folder);
  void register_name();

  // boundary_recorder_map.cpp
  bool build_map();
  void rebuild_surface();
  void free_surface();
  void draw_segment(veltrin::mapping::MapPoint from, veltrin::mapping::MapPoint to);
  // The marker's redraw square around the position's surface pixel.
  void queue_marker_redraw();
  void queue_rect_redraw();
  void queue_redraw(int32_t x, int32_t y, int32_t w, int32_t h);
  float map_length(float surface_pixels) const;

  ClockSource& clock_;
  GtkWidget* widget_;
  Rect rect_;
  int32_t state_ = kBoundaryReady;
  int32_t window_ = -1;
  std::string boundary_reference_;
  std::string reference_text_;
  std::string file_path_;
  veltrin::mapping::MapPoint position_;
  float heading_ = 0.0f;
  int32_t fix_state_ = 0;
  int64_t last_fix_us_ = 0;
  bool gps_present_ = false;
  veltrin::mapping::TileMapFormat format_;
  cairo_surface_t* surface_ = nullptr;
  veltrin::mapping::MapTransform transform_;
  BoundaryMapBounds bounds_;
  bool bounds_set_ = false;
  std::unique_ptr<veltrin::mapping::ShapeFile> shape_file_;
  std::unique_ptr<BoundaryFile> boundary_file_;
  std::vector<veltrin::mapping::MultipartPolygon<veltrin::mapping::MapPoint>> rings_;
};

// The one recorder of the process, for the boundary recording screen.
// The first call creates it; later calls return it as it is.
BoundaryRecorder* boundary_recorder_create(GuiData data, GtkWidget* widget, const Rect& rect);
// Null until created.
BoundaryRecorder* boundary_recorder();
// At shut-down.
void boundary_recorder_destroy();

// The recorder's operations as the screen calls them; without a recorder
// they do nothing and answer state 0.
std::optional<std::string> boundary_recorder_open();
int32_t boundary_recorder_toggle_field();
int32_t boundary_recorder_toggle_inner();
// Pauses a recording ring (2 -> 4, 3 -> 5) or resumes a paused one (4 -> 2,
// 5 -> 3); other states stay. The new state.
int32_t boundary_recorder_pause();
int32_t boundary_recorder_cancel();
int32_t boundary_recorder_state();
int32_t boundary_recorder_fix_state();
void boundary_recorder_clear_error();
void boundary_recorder_draw(cairo_t* cr);
void boundary_recorder_clear();
void boundary_recorder_reverse_heading();

// heading + 180 degrees, kept in 0 to 360.
float reverse_recorder_heading(float heading);

// The field name as it may stand in a file name: bytes outside printable
// ASCII, "/" and "\\" become "_", as does a "." that begins the name or
// follows another "."; at most kBoundaryNameLength bytes, so that the
// numbered reference fits the field's 63 characters.
inline constexpr std::size_t kBoundaryNameLength = 57;
std::string boundary_file_safe_name(const std::string& field_name);
// A name of one file of the field's folder: not empty, no "/", "\\", "..",
// control character or NUL, and no leading ".".
bool is_plain_boundary_name(const std::string& name);

}  // namespace Gui
