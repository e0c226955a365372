/*
 * Draws a field's boundary into a one-bit tile map and hands it to the composer and to planter
 * control. load_boundary picks the reference by system mode, reads its file and calls
 * build_plantable_map, which lets go of the old map, loads the polygons, chooses positive or
 * negative drawing, draws into a new tile file and publishes the map only once it is fully stored.
 * A boundary that cannot be read or needs too many tiles is taken off the field; one that fails to
 * render or store, or whose drawing is stopped, stays assigned.
 */
#include "mapping/maps/plantable_map.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <functional>
#include <new>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "config/field_data/field_map_folder.h"
#include "config_manager/change_classes.h"
#include "debuglog/debug_log.h"
#include "geo/prescription/input_map.h"
#include "geo/raster/rasterizer.h"
#include "geo/tiles/tile_source.h"
#include "i18n/language.h"
#include "mapping/control/field_map_set_coverage.h"
#include "mapping/control/field_map_set_release.h"
#include "mapping/control/field_map_set_services.h"
#include "mapping/control/map_view_hooks.h"
#include "mapping/control/mapping_control_state.h"
#include "mapping/drawing/seed_sample.h"
#include "mapping/maps/fendrix_map.h"
#include "mapping/maps/first_tile_row_hold.h"
#include "mapping/view/boundary_map.h"
#include "options/options.h"
#include "packets/planter_control_map_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace veltrin::mapping {
namespace {

constexpr int32_t kBoundaryPixelType = 1;
constexpr uint16_t kBoundaryZoom = 20;
constexpr uint16_t kBoundaryBits = 1;
constexpr float kBufferPerImplementWidth = 1.5f;
constexpr float kInchesPerFoot = 12.0f;

const char kPlantableBuildFailed[] = "Error loading boundary map";
const TextSpec kBoundaryTooLargeAcres{
    0, "Error loading boundary map. The boundary is larger than the map can hold (about %s acres).", nullptr};
const TextSpec kBoundaryTooLargeHectares{
    0, "Error loading boundary map. The boundary is larger than the map can hold (about %s hectares).", nullptr};

// Gives the untranslated text, which the caller passes to translate. electric_drives changes only
// the text for kBoundaryNoneControlled, by naming another screen.
const char* render_error_text(int32_t code, bool electric_drives) {
  switch (code) {
    case kBoundaryNoHeadlands:
      return "Error loading boundary map. Simulated headlands could not be generated for this boundary.";
    case kBoundaryNoPolygons:
      return "Error loading boundary map. No polygons were found in this boundary.";
    case kBoundaryNoneControlled:
      return electric_drives
                 ? "Error loading boundary map. No polygons in this boundary are controlled to under the current "
                   "swath control plan. Please update your control plan on the kRotor Control screen."
                 : "Error loading boundary map. No polygons in this boundary are controlled to under the current "
                   "swath control plan. Please update your control plan on the Lintrel Control screen.";
    default:
      return "Error loading boundary map. An unknown error has occurred.";
  }
}

// The popup of a boundary refused for its size: about how much ground the
// map holds where the boundary lies, in the display's units.
std::string too_large_popup(InputMap& input) {
  LatLon minimum;
  LatLon maximum;
  // The ground a pixel covers depends on latitude, so the middle of the boundary's extents stands
  // for the whole of it.
  input.extents(minimum, maximum);
  return too_large_text(kBoundaryTooLargeAcres, kBoundaryTooLargeHectares, kBoundaryZoom,
                        (minimum.latitude + maximum.latitude) / 2.0, display_units_metric());
}

float implement_width_ft(const config::PlanterConfig& config) {
  const bool sidedress =
      config.variable_rate().config_mode() == config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS;
  return sidedress ? config.sidedress().effective_width() : config.planter().effective_planter_width();
}

}  // namespace

// Takes half a row off the width, toward zero and never past it, whatever the sign. At 30 in rows
// the half row is 1.25 ft: 60 ft gives 58.75, -60 gives -58.75, and 1 ft gives 0.
float headland_width_ft(float width_ft, float row_spacing_in, bool simulated_headlands) {
  if (!simulated_headlands) return 0.0f;
  const float half_row = row_spacing_in / kInchesPerFoot * 0.5f;
  if (width_ft > 0.0f) return std::max(width_ft - half_row, 0.0f);
  if (width_ft < 0.0f) return std::min(width_ft + half_row, 0.0f);
  return 0.0f;
}

PlantableMap::PlantableMap(MappingControlState& state, FieldMapSetServices& services, TileMapOpener opener)
    : state_(state), services_(services), opener_(std::move(opener)) {}

PlantableMap::~PlantableMap() = default;

// Returns 0 only when the file does not load. With no boundary named the map is cleared and the
// result is 1, and it is 1 as well when the map could not be built.
int32_t PlantableMap::load_boundary(const protobuf::FieldConfig& field, const config::PlanterConfig& config,
                                    uint8_t swath_data_mode) {
  const bool sidedress = services_.system_mode() == kSystemModeSidedress;
  const std::string& reference = sidedress ? field.sidedress_boundary_name() : field.boundary_name();
  if (reference.empty()) {
    reset_plantable_map();
    return 1;
  }
  std::string directory;
  std::string error;
  // A failed lookup does not end the load: its message, if there is one, is shown and FendrixMap
  // then decides with the directory as it stands.
  if (!FieldConfig::field_map_directory(field, &directory, &error) && !error.empty()) {
    services_.post_gui_popup(error, GuiJumpAction{});
  }
  FendrixMap boundary;
  if (!boundary.load(reference, false, directory, nullptr)) {
    // In test stand mode the empty text means no popup, but the reference is still taken off the
    // field.
    take_boundary_off_field(field, swath_data_mode != kSwathModeTestStand ? translate(kPlantableBuildFailed) : "");
    return 0;
  }
  InputMap& input = *boundary.input_map();
  {
    // Held just for the read of the shared setting, not through the drawing that follows.
    const std::lock_guard<std::mutex> lock(display_config_mutex);
    input.set_value(display_config.boundary_poly_processing_mode == 1);
  }
  if (!build_plantable_map(input, field.simulated_headlands_exterior_width(),
                           field.simulated_headlands_interior_width(), field, config, swath_data_mode)) {
    reset_plantable_map();
  }
  return 1;
}

bool PlantableMap::build_plantable_map(InputMap& input, float exterior_width_ft, float interior_width_ft,
                                       const protobuf::FieldConfig& field, const config::PlanterConfig& config,
                                       uint8_t swath_data_mode) {
  // Comes first so that the old map is let go before its file is removed and a new one made at the
  // same path; any later failure return then leaves no plantable map set.
  reset_plantable_map();
  if (input.is_empty()) {
    show_empty_map(services_, "boundary");
    return false;
  }
  // Silences the popups below in test stand mode; the empty-map notice above is posted in every
  // mode.
  const bool tell_operator = swath_data_mode != kSwathModeTestStand;
  auto boundary = std::make_shared<BoundaryMap>(kBufferPerImplementWidth * implement_width_ft(config));
  if (!boundary->load_input_map(TileMapFormat::from_pixel_type(kBoundaryPixelType, kBoundaryZoom), input)) {
    debug_printf(DLOG_TS "ERROR reading the boundary %s\n", get_current_time_us(), input.path().c_str());
    take_boundary_off_field(field, tell_operator ? translate(kPlantableBuildFailed) : "");
    return false;
  }

  const auto& plan = config.swath_control();
  // negative tells render what to draw, while inverted goes with the finished map to the composer
  // and planter control, so both change together. With map_neg_boundary 0 a negative drawing is
  // marked inverted; with the option set the flip undoes it and the map is not.
  bool negative = false;
  bool inverted = opt::map_neg_boundary != 0;
  const bool exteriors = boundary->has_exterior();
  if (!exteriors || !plan.control_plan_field_boundary()) {
    if (!exteriors) {
      debug_printf(DLOG_TS "Mapping: switching to negative boundary map as there are no exterior polygons\n",
                   get_current_time_us());
    } else {
      debug_printf(DLOG_TS "Mapping: switching to negative boundary map because the field boundary is disabled\n",
                   get_current_time_us());
    }
    negative = true;
    inverted = !inverted;
  }

  const std::string old_file = field_map_set_path(field, "plantable.fm");
  if (!old_file.empty()) std::remove(old_file.c_str());
  const std::string path = field_map_set_path(field, "plantable.tm");
  if (!path.empty()) std::remove(path.c_str());
  // An empty path counts as a map that could not be made; the opener is not called for it.
  std::shared_ptr<TileMap> map = path.empty() ? nullptr : opener_(path, kBoundaryZoom, kBoundaryBits);
  if (!map) {
    debug_printf(DLOG_TS "ERROR mapping %s\n", get_current_time_us(), path.c_str());
    if (tell_operator) services_.post_gui_popup(translate(kPlantableBuildFailed), GuiJumpAction{});
    return false;
  }

  const float row_spacing = config.planter().effective_row_spacing();
  const bool headlands = plan.control_plan_sim_headlands();
  const float exterior = headland_width_ft(exterior_width_ft, row_spacing, headlands);
  const float interior = headland_width_ft(interior_width_ft, row_spacing, headlands);
  // Written by the draw lambda, which can run twice, first to count tiles and then to draw; the
  // last run's code is the one looked at below.
  int32_t code = kBoundaryDrawn;
  FirstTileRowHold hold(opt::d_hold_plantable_map != 0);
  const std::function<bool()> stop = [this] { return services_.stop_requested(); };
  const MapDrawResult drawing = draw_into_tile_map(
      map,
      [&](Rasterizer<MapPoint>& rasterizer) {
        code = boundary->render(negative, rasterizer, exterior, interior, plan.control_plan_field_boundary(),
                                plan.control_plan_inner_boundary());
        return code == kBoundaryDrawn;
      },
      [&](TilePoint point) {
        // The hold may wait here until stop is true, so stop is asked after it and the drawing
        // ends before fetching this tile.
        hold.before_tile(point, stop);
        return stop();
      });
  if (drawing.outcome == MapDrawing::kStopped) {
    debug_printf(DLOG_TS "Mapping: plantable map not drawn, the thread is stopping\n", get_current_time_us());
    return false;
  }
  if (drawing.outcome == MapDrawing::kTooLarge) {
    // Drawing it again would need as many tiles, so this boundary is not kept assigned.
    take_boundary_off_field(field, tell_operator ? too_large_popup(input) : "");
    return false;
  }
  // The lambda returns false only together with another code, so kDrawFailed ends here and just
  // kDrawn and kNotStored get past.
  if (code != kBoundaryDrawn) {
    debug_printf(DLOG_TS "Error rendering boundary map: %d\n", get_current_time_us(), code);
    if (tell_operator) {
      services_.post_gui_popup(translate(render_error_text(code, ThreadComm::has_electric_drives(config))),
                               GuiJumpAction{});
    }
    return false;
  }
  // The boundary stays assigned: the next load draws it again once the
  // storage takes it (a full one is reported by the tile file's writes).
  if (drawing.outcome != MapDrawing::kDrawn) {
    debug_printf(DLOG_TS "ERROR storing the plantable map: %u tiles lost\n", get_current_time_us(), drawing.lost_tiles);
    if (tell_operator) services_.post_gui_popup(translate(kPlantableBuildFailed), GuiJumpAction{});
    return false;
  }

  boundary_ = boundary;
  map_ = map;
  inverted_ = inverted;
  state_.composer.set_plantable_map(map_, inverted_);
  // Built in memory from planter control's inbox allocator and given up by the post. It carries a
  // clone, so map_ itself is not handed over.
  auto* packet = new (ThreadComm::planter_control_in_alloc(sizeof(PlanterControlPlantableMapPacket)))
      PlanterControlPlantableMapPacket{PLANTER_CONTROL_IN_INITIALIZE_MAP_PLANTABLE, inverted_ ? 1 : 0, map_->clone()};
  services_.post_planter_control(packet);
  return true;
}

// Must choose by the system mode just as load_boundary does, or it would unassign a reference
// other than the one that was loaded.
void PlantableMap::take_boundary_off_field(const protobuf::FieldConfig& field, std::string_view popup) {
  const bool sidedress = services_.system_mode() == kSystemModeSidedress;
  take_map_off_field(services_, popup, field.uuid(),
                     sidedress ? FieldMapFile::kSidedressBoundary : FieldMapFile::kBoundary,
                     sidedress ? field.sidedress_boundary_name() : field.boundary_name());
}

void PlantableMap::reset_plantable_map() {
  if (map_reset_log_on()) debug_printf(DLOG_TS "Reset plantable map\n", get_current_time_us());
  // Planter control is asked to release its map and the composer's pointer is cleared before map_
  // is dropped.
  release_planter_map(services_, kPlanterControlMapPlantable);
  state_.composer.set_plantable_map(nullptr, false);
  map_.reset();
  boundary_.reset();
  inverted_ = false;
}

}  // namespace veltrin::mapping
