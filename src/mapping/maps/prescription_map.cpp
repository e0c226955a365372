#include "mapping/maps/prescription_map.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "SystemLog.pb.h"
#include "accessorysync2.pb.h"
#include "config/cff/prescriptions/field_event_text.h"
#include "config/cff/prescriptions/prescription_event_text.h"
#include "config/display/display_config.h"
#include "config/field_data/field_map_folder.h"
#include "debuglog/debug_log.h"
#include "geo/prescription/index_table.h"
#include "geo/prescription/input_map.h"
#include "geo/raster/rasterizer.h"
#include "geo/tiles/tile_source.h"
#include "i18n/language.h"
#include "mapping/control/field_map_set_coverage.h"
#include "mapping/control/field_map_set_release.h"
#include "mapping/control/field_map_set_services.h"
#include "mapping/control/map_view_hooks.h"
#include "mapping/control/mapping_control_state.h"
#include "mapping/maps/attribute_channels.h"
#include "mapping/maps/fendrix_assignment.h"
#include "mapping/maps/fendrix_map.h"
#include "mapping/view/gui_map_layers.h"
#include "mapping/view/map_color_palette.h"
#include "options/options.h"
#include "packets/planter_control_map_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace veltrin::mapping {
namespace {

constexpr double kZoom19Extent = 1500.0;
constexpr double kZoom18Extent = 2500.0;
constexpr uint32_t kMaxRows8 = 255;
constexpr uint32_t kMaxRows16 = 65535;

const char kNotLoaded[] =
    "The prescription file could not be loaded. Please reassign the prescription to the field. MANUAL rate control "
    "will be used.";
const char kPrescriptionBuildFailed[] = "Error loading prescription map";
const TextSpec kPrescriptionTooLargeAcres{
    0, "Error loading prescription map. The prescription is larger than the map can hold (about %s acres).", nullptr};
const TextSpec kPrescriptionTooLargeHectares{
    0, "Error loading prescription map. The prescription is larger than the map can hold (about %s hectares).",
    nullptr};

uint16_t bits_for_rows(uint32_t rows) {
  if (rows <= kMaxRows8) return 8;
  return rows <= kMaxRows16 ? 16 : 32;
}

// Which of the field's prescription references the system mode loads.
FieldMapFile prescription_file(const protobuf::FieldConfig& field, bool sidedress) {
  if (sidedress) return FieldMapFile::kSidedressPrescription;
  if (!field.prescription_name().empty()) return FieldMapFile::kPrescription;
  if (!field.kdose_prescription_name().empty()) return FieldMapFile::kKDosePrescription;
  return FieldMapFile::kInsecticidePrescription;
}

const std::string& prescription_reference(const protobuf::FieldConfig& field, bool sidedress) {
  switch (prescription_file(field, sidedress)) {
    case FieldMapFile::kSidedressPrescription:
      return field.sidedress_prescription_name();
    case FieldMapFile::kPrescription:
      return field.prescription_name();
    case FieldMapFile::kKDosePrescription:
      return field.kdose_prescription_name();
    default:
      return field.insecticide_prescription_name();
  }
}

bool is_fendrix_reference(const std::string& reference) { return reference.compare(0, 2, "S/") == 0; }

}  // namespace

uint16_t prescription_zoom(double largest_extent_ft) {
  if (largest_extent_ft > kZoom18Extent) return 18;
  return largest_extent_ft > kZoom19Extent ? 19 : 20;
}

double largest_extent_ft(const LatLon& minimum, const LatLon& maximum) {
  double east = 0.0;
  double north = 0.0;
  maximum.offset_ft(minimum, &east, &north);
  return std::max(std::fabs(east), std::fabs(north));
}

uint16_t prescription_bits_per_pixel(uint32_t rows, int vr_map_depth) {
  const uint16_t needed = bits_for_rows(rows);
  if (vr_map_depth != 8 && vr_map_depth != 16 && vr_map_depth != 32) return needed;
  if (vr_map_depth >= needed) return static_cast<uint16_t>(vr_map_depth);
  debug_printf(DLOG_TS "Mapping: vr_map_depth %d cannot hold %u prescription rows, using %d bits\n",
               get_current_time_us(), vr_map_depth, rows, static_cast<int>(needed));
  return needed;
}

PrescriptionMap::PrescriptionMap(MappingControlState& state, FieldMapSetServices& services, TileMapOpener opener)
    : state_(state), services_(services), opener_(std::move(opener)) {}

PrescriptionMap::~PrescriptionMap() = default;

int32_t PrescriptionMap::load_prescription(const protobuf::FieldConfig& field, const config::PlanterConfig& config) {
  const bool sidedress = services_.system_mode() == kSystemModeSidedress;
  const std::string reference = prescription_reference(field, sidedress);
  if (reference.empty()) {
    reset_vr_map();
    return 1;
  }
  PrescriptionAttributeTable selector;
  if (sidedress) {
    selector = sidedress_attribute_selector(field.sidedress_prescription_attribute(), config);
  } else {
    assign_from_configuration(selector, field, config, reference);
  }
  std::string directory;
  std::string error;
  if (!FieldConfig::field_map_directory(field, &directory, &error) && !error.empty()) {
    services_.post_gui_popup(error, GuiJumpAction{});
  }
  DisplayConfig display;
  get_display_config(&display);
  const bool metric = display.display_units == 1;

  FendrixMap prescription;
  if (!prescription.load(reference, metric, directory, nullptr)) {
    if (is_fendrix_reference(field.prescription_name())) {
      services_.post_system_event(protobuf::SystemLog::EVENT_CODE_FENDRIX_PARSE_FAILED,
                                  field_event_text(field, state_.current_position.latitude,
                                                   state_.current_position.longitude));
    } else {
      unassign_prescription(field, translate(kNotLoaded));
    }
    return 0;
  }
  InputMap& input = *prescription.input_map();
  input.set_value(display.rx_poly_processing_mode == 1);
  if (build_prescription_map(input, selector, field) && prescription.metadata() != nullptr) {
    const FendrixMap::Metadata& metadata = *prescription.metadata();
    config::PlanterConfig working = config;
    if (assign_from_fendrix(metadata, working, metric, services_)) {
      const GpsMonitorPosition position{state_.current_position.latitude, state_.current_position.longitude};
      services_.post_system_event(protobuf::SystemLog::EVENT_CODE_FENDRIX_ACTIVATED,
                                  prescription_event_text(metadata.rx_id(), metadata.rx_name(), field.uuid(), position));
    }
  }
  return 1;
}

bool PrescriptionMap::build_prescription_map(InputMap& input, const PrescriptionAttributeTable& selector,
                                             const protobuf::FieldConfig& field) {
  reset_vr_map();
  if (input.is_empty()) {
    show_empty_map(services_, "prescription");
    return false;
  }
  const std::string old_file = field_map_set_path(field, "prescription.fm");
  if (!old_file.empty()) std::remove(old_file.c_str());
  const std::string path = field_map_set_path(field, "prescription.tm");
  if (path.empty()) {
    debug_printf(DLOG_TS "WARNING, field name not set for vr tile source\n", get_current_time_us());
    return false;
  }

  LatLon minimum;
  LatLon maximum;
  input.extents(minimum, maximum);
  const double extent = largest_extent_ft(minimum, maximum);
  const uint16_t zoom = prescription_zoom(extent);
  auto table = std::make_shared<IndexTable>(selector);
  if (!input.build_lookup_table(selector, *table)) {
    // A reader that numbers its zones while drawing: a pass that only
    // collects gives the rows the map's depth must hold.
    TileMapFormat collecting;
    collecting.zoom = zoom;
    input.render(collecting, selector, nullptr, nullptr, nullptr, table.get());
  }
  const uint16_t bits = prescription_bits_per_pixel(table->size(), opt::vr_map_depth);
  debug_printf(DLOG_TS "Mapping: Showing size %lf [%.08lf, %.08lf],[%.08lf, %.08lf] at lod %d, bpp %d\n",
               get_current_time_us(), extent, minimum.latitude, minimum.longitude, maximum.latitude,
               maximum.longitude, static_cast<int>(zoom), static_cast<int>(bits));

  std::remove(path.c_str());
  std::shared_ptr<TileMap> map = opener_(path, zoom, bits);
  if (!map) {
    debug_printf(DLOG_TS "ERROR creating the tilemap\n", get_current_time_us());
    return fail_build();
  }
  const MapDrawResult drawing = draw_into_tile_map(map, [&](Rasterizer<MapPoint>& rasterizer) {
    return input.render(map->format, selector, &rasterizer, nullptr, nullptr, table.get());
  });
  if (drawing.outcome == MapDrawing::kTooLarge) {
    // Told also for a Fendrix script, which stays assigned.
    services_.post_gui_popup(too_large_text(kPrescriptionTooLargeAcres, kPrescriptionTooLargeHectares, zoom,
                                            (minimum.latitude + maximum.latitude) / 2.0, display_units_metric()),
                             GuiJumpAction{});
    unassign_prescription(field);
    return false;
  }
  if (drawing.outcome == MapDrawing::kDrawFailed) {
    debug_printf(DLOG_TS "ERROR rending shapefile\n", get_current_time_us());
    unassign_prescription(field);
    return fail_build();
  }
  // The prescription stays assigned: the next load draws it again once the
  // storage takes it (a full one is reported by the tile file's writes).
  if (drawing.outcome != MapDrawing::kDrawn) {
    debug_printf(DLOG_TS "ERROR storing the tilemap: %u tiles lost\n", get_current_time_us(), drawing.lost_tiles);
    return fail_build();
  }

  auto colors = std::make_shared<MapColorPalette>(static_cast<int32_t>(table->size()) + 1);
  colors->load_map_colors();
  map_ = map;
  table_ = table;
  colors_ = colors;
  state_.composer.set_index_map(map_, colors_);
  services_.post_gui_map_layers(gui_map_layers_of(*table_), colors_->table());
  send_vr_map();
  state_.view->mark_all_dirty();
  state_.overlay.forget_position();
  return true;
}

void PrescriptionMap::reset_vr_map() {
  if (!map_) return;
  if (map_reset_log_on()) debug_printf(DLOG_TS "Reset vr map\n", get_current_time_us());
  release_planter_map(services_, kPlanterControlMapVr);
  state_.composer.set_index_map(nullptr, nullptr);
  map_.reset();
  table_.reset();
  colors_.reset();
  services_.post_gui_map_layers_cleared();
}

// A Fendrix script stays: its failures are system events.
void PrescriptionMap::unassign_prescription(const protobuf::FieldConfig& field, std::string_view popup) {
  const bool sidedress = services_.system_mode() == kSystemModeSidedress;
  const std::string& reference = prescription_reference(field, sidedress);
  if (is_fendrix_reference(reference)) return;
  take_map_off_field(services_, popup, field.uuid(), prescription_file(field, sidedress), reference);
}

bool PrescriptionMap::fail_build() {
  services_.post_gui_popup(translate(kPrescriptionBuildFailed), GuiJumpAction{});
  return false;
}

void PrescriptionMap::send_vr_map() {
  auto* packet = new (ThreadComm::planter_control_in_alloc(sizeof(PlanterControlPrescriptionMapPacket)))
      PlanterControlPrescriptionMapPacket{PLANTER_CONTROL_IN_INITIALIZE_MAP_VR, map_->clone(), table_};
  services_.post_planter_control(packet);
}

}  // namespace veltrin::mapping
