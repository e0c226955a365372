/*
 * Runs the screen on which a field's soil zones get their rates, driven by state_. Drawing in
 * kIdle starts load_field, which settles on an earlier prescription, a boundary or coverage; a
 * boundary then leads through the county list, an unpack job and a soil map job to kEditing, while
 * a prescription that was read goes there on a press. Jobs report back through update or a
 * finishing callback, and a result is dropped unless the state still waits for it. Edits go
 * through rates_ into the attribute shared with the parameter screen. Saving writes the file first
 * and then assigns it to the field.
 */
#include "gui/terravo/terravo_express_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "PlanterConfig.pb.h"
#include "config/cff/field_setters/cff_prescription_setters.h"
#include "config/cff/prescriptions/cff_attributes.h"
#include "config/drives/drive_sections.h"
#include "config/field_data/fendrix_map_path.h"
#include "config/field_data/field_map_folder.h"
#include "config_manager/sound_settings.h"
#include "dataproc/system_info/system_info_queries.h"
#include "debuglog/debug_log.h"
#include "fieldmap/field_map_requests.h"
#include "fieldmap/usb_drive.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/setup_data/field_store_edits.h"
#include "gui/terravo/shape_screen_mode.h"
#include "gui/terravo/terravo_express_state.h"
#include "gui/terravo/vtlml_screen_mode.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/data_jobs.h"
#include "gui/window/window_manager.h"
#include "mapping/terravo/model/rx.h"
#include "mapping/terravo/model/rx_attribute.h"
#include "mapping/terravo/model/terravo_field.h"
#include "mapping/terravo/persistence/shape/terravo_shape_file_reader.h"
#include "mapping/terravo/persistence/vtlml/vtlml_reader.h"
#include "mapping/terravo/usda/new_field_result.h"
#include "mapping/terravo/usda/soil_survey_browser.h"
#include "mapping/terravo/usda/soil_survey_runnables.h"
#include "mapping/view/map_color_palette.h"
#include "platform/clock.h"
#include "util/file_name_check.h"
#include "util/threading/runner.h"

namespace Gui {

namespace {

using Express = TerravoExpressScreen;

// Configuration and display units, the display settings, the field and
// the system mode.
constexpr uint32_t kExpressMask0 = 0x1410 | 0x800 | 0x8000 | 0x80000;
constexpr uint32_t kExpressMask1 = 0x2000;  // job results
constexpr int kExpressBackground = 10;
constexpr int kExpressWhite = 1;
constexpr int kExpressGrey = 3;
constexpr int kExpressYellow = 8;
constexpr int kExpressArrowActive = 8;
// Targets for leave: kExpressHome opens window 0, the other one returns to the previous window.
constexpr int kExpressHome = 0;
constexpr int kExpressPrevious = -1;
constexpr Rect kExpressMapRect{9, 98, kExpressMapWidth, kExpressMapHeight};
constexpr Rect kExpressContent{1, 51, 538, 428};
constexpr double kExpressLiquidFactor = 9.353957176208496;  // gal/ac to L/ha
// One acre is this many hectares, so a population per acre is divided by it for metric display and
// a typed metric value is multiplied by it. 32,000 seeds per acre shows as 79,074 seeds per
// hectare.
constexpr double kExpressAcresPerHectare = 0.404685642;
// Upper bound on the drive sections searched for a liquid or granular tank; a shorter
// configuration ends the search sooner.
constexpr int kExpressSections = 6;
constexpr unsigned kExpressProductKinds = 10;
constexpr int32_t kExpressNoSoilData = terravo::usda::NewFieldResult::kNoField;
// This and the next constant are single bits of the new field's status, so one status can carry
// both. kExpressNoSoilData is compared with the whole status instead.
constexpr int32_t kExpressPartUnusable = 2;
constexpr int32_t kExpressBoundaryCorrected = 4;
constexpr char kExpressUsbText[] = "Please insert a USB drive with Terravo Express county data.";
constexpr char kExpressPartText[] =
    "Terravo Express was unable to process all or part of the selected USDA data set.  Your prescription may "
    "contain gaps in soil coverage.";
constexpr char kExpressCorrectedText[] =
    "Terravo Express has corrected inconsistencies found in your field boundary.  The resulting prescription "
    "shape may not exactly match your original boundary.";

void show_express_popup(const char* text) {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.post();
}

// A question with two answers, handed to the screen with tag.
void ask_express_question(const char* text, const char* first, const char* second, int tag) {
  // The answer arrives in on_popup_answer with this tag; button 1 stands for first and button 2
  // for second.
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.set_buttons(TextSpec{0, first, nullptr}, TextSpec{0, second, nullptr}, TextArg());
  popup.set_screen_callback(tag);
  popup.post();
}

// One decimal below 100, none from 100 on.
std::string express_number(double value) {
  char text[48];
  // The choice is made before rounding, so 99.97 prints as 100.0 while 100 prints as 100.
  if (value < 100.0) {
    std::snprintf(text, sizeof text, "%.1f", value);
  } else {
    std::snprintf(text, sizeof text, "%.0f", value);
  }
  return text;
}

// Whether text holds ".xml" somewhere after its first character.
bool names_xml(const std::string& text) {
  const std::string::size_type at = text.find(".xml");
  return at != std::string::npos && at > 0;
}

// Tests existence alone, so a folder of that name counts as well.
bool express_file_exists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS) != 0; }

// A source without a name here, such as kNoSource after release_maps, gives an empty text, which
// leaves the source box blank.
const char* map_source_text(int32_t source) {
  switch (source) {
    case Express::kPrescriptionFile:
      return "Prescription File";
    case Express::kTerravoPrescription:
      return "Terravo Prescription";
    case Express::kBoundaryFile:
      return "Boundary File";
    case Express::kCoverage:
      return "Trelix Coverage";
    default:
      return "";
  }
}

}  // namespace

// The base class gets pointers into this object's own arrays, so the button and box arrays must
// stay in place for as long as the screen lives.
TerravoExpressScreen::TerravoExpressScreen(int32_t window_id)
    : ConfigScreen(window_id), button_rows_(kExpressButtons), text_box_rows_(kExpressBoxes), map_(&logger_) {
  set_setting_buttons(button_rows_.data(), buttons_.data(), kExpressButtonCount);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kExpressBoxCount);
}

// Unsubscribes before anything is taken down, so no further update is sent to a screen that is
// going away, and then unmounts the drive if a job had left it mounted.
TerravoExpressScreen::~TerravoExpressScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
  release_usb();
}

// Without GUI data this returns the shared default message, so the reference stays valid and its
// names read as empty. load_field takes a copy rather than keeping the reference.
const veltrin::protobuf::FieldConfig& TerravoExpressScreen::current_field() const {
  return data() ? data()->cff_selection().field() : veltrin::protobuf::FieldConfig::default_instance();
}

// False as well when no attribute is chosen, so units, limits and step then follow the population
// rules.
bool TerravoExpressScreen::liquid() const {
  return express_attribute_ != nullptr && express_attribute_->get_type() == terravo::model::RxAttribute::kLiquid;
}

// usb_mounted_ is set only after mount_usb succeeded, which makes this free to call from any path
// and unmounts once per mount.
void TerravoExpressScreen::release_usb() {
  if (!usb_mounted_) return;
  unmount_usb();
  usb_mounted_ = false;
}

// The drive stays mounted only while a job needs it, that is during unpacking and loading of the
// soil map; a move to any other state unmounts it. Places that assign state_ directly have to call
// release_usb themselves.
void TerravoExpressScreen::enter_state(int32_t state) {
  if (state != kUnpacking && state != kLoadingSoilMap) release_usb();
  state_ = state;
  if (state == kIdle) release_maps();
}

// express_attribute_ and the attribute inside rates_ come from the shared field, so they are
// dropped together with it. Keeping either one would leave a pointer into a field that may be
// gone.
void TerravoExpressScreen::release_maps() {
  map_.release();
  map_source_ = kNoSource;
  terravo_express_state().express_field.reset();
  express_attribute_ = nullptr;
  rates_.clear();
  colours_.clear();
}

// Tells a return from the parameter screen (window 84) or from this window itself, which keeps the
// field and the edits, from a new visit, which starts empty. On a new visit nothing is loaded
// here: the state becomes kIdle and the next draw calls load_field.
void TerravoExpressScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, "Terravo Express", nullptr});
  if (data) data->register_subscriber(this, window_id(), kExpressMask0, kExpressMask1, 0, 0);
  if (prev_window() == 84 || prev_window() == window_id()) {
    // Back from the parameter screen: the rates of the attribute chosen there.
    if (terravo_express_state().express_field) {
      // The parameter screen leaves its choice in express_parameter. The rates are filled again
      // from that attribute's values, and the map is then drawn from it.
      select_rate_attribute();
      render_map();
    }
    refresh();
    queue_redraw(kFramedContent);
    return;
  }
  terravo_express_state().express_parameter.clear();
  release_usb();
  state_ = kIdle;
  screen_mode_.reset();
  release_maps();
  // Runs before the first load so that the units, the sidedress mode and the default rate are
  // already known when load_field needs them.
  update(data, 1);
  // Item 0 matches no editor, so this closes one left open from an earlier visit.
  open_editor(0, 0);
}

// ---- loading the field ----

void TerravoExpressScreen::load_field(bool edit) {
  // Looks for a starting point in a fixed order: the file this screen saved earlier, the
  // prescription assigned to the field, the boundary, and last the planted coverage. edit means
  // the user has already agreed to change the saved file, so the question is not asked again.
  // Paths that read a prescription return early, because start_prescription_read finishes the
  // loading itself, possibly later.
  release_usb();
  state_ = kLoadingField;
  saved_ = true;
  cpi_note_shown_ = false;
  // A copy, so file names, unassigning and saving keep to the field that was loaded even if the
  // selection changes meanwhile.
  field_ = current_field();
  rates_.clear();
  TerravoExpressState& shared = terravo_express_state();
  shared.express_parameter.clear();
  // The first tank with an attribute preselects the parameter. When neither has one the name stays
  // empty and select_rate_attribute falls back on its own names.
  for (unsigned tank = 0; tank < 2 && shared.express_parameter.empty(); ++tank) {
    shared.express_parameter = ::FieldConfig::tank_attribute(field_, tank);
  }
  screen_mode_.reset();
  release_maps();
  current_rx_name_ = sidedress_ ? field_.sidedress_prescription_name() : field_.prescription_name();
  output_path_.clear();
  output_ref_.clear();
  field_folder_.clear();
  // Only a plain unique name may name files in the field's folder.
  if (is_plain_file_name(field_.unique_name()) && ::FieldConfig::field_map_directory(field_, &field_folder_, nullptr)) {
    choose_output_names(edit, field_folder_);
  } else {
    // With no folder the output names stay empty too, so load_coverage gives up at once and
    // save_prescription refuses.
    field_folder_.clear();
  }
  output_exists_ = 0;
  if (!output_path_.empty()) {
    // The extension is cut off so that either format counts: with an output name ending in
    // _TVE.xml, an existing _TVE.shp is found as well.
    const std::string base = output_path_.substr(0, output_path_.rfind('.'));
    output_exists_ = express_file_exists(base + ".shp") || express_file_exists(base + ".xml") ? 1 : 0;
  }
  if (output_exists_ == 1 && !edit) {
    ask_express_question(
        "An Terravo Express prescription already exists for this field.  Would you like to edit it or delete it and "
        "create a new one?",
        "Edit", "Delete", kEditDeleteQuestion);
    release_usb();
    // on_popup_answer accepts the answer only in this state with output_exists_ at 1, so the state
    // must not change while the question is open.
    state_ = kUnavailable;
  } else if (output_exists_ == 1) {
    if (!current_rx_name_.empty() && current_rx_name_ != output_ref_) {
      // Another prescription is assigned, so it has to be taken off the field first. update
      // notices the empty reference and calls load_field(true) again, which then reaches the read
      // below.
      unassign_prescription(kUnassignThenEdit);
    } else {
      start_prescription_read(kTerravoPrescription);
      return;
    }
  } else if (!current_rx_name_.empty()) {
    debug_printf(DLOG_TS "express rx name: %s\n", get_current_time_us(), current_rx_name_.c_str());
    start_prescription_read(kPrescriptionFile);
    return;
  } else if (!field_.boundary_name().empty()) {
    // A boundary or coverage only prepares the map. The zones come later from the soil map, and
    // until then the first button offers to fetch it.
    state_ = load_boundary() ? kBoundaryReady : kUnavailable;
    if (state_ == kBoundaryReady) map_source_ = kBoundaryFile;
  } else {
    state_ = load_coverage() ? kCoverageReady : kUnavailable;
    if (state_ == kCoverageReady) map_source_ = kCoverage;
  }
  finish_loading();
}

// Common end of loading. A map that cannot be rendered makes the screen unavailable; the two
// states left out have nothing to render, and kUnassignThenEdit must survive until update sees the
// reference cleared.
void TerravoExpressScreen::finish_loading() {
  if (state_ != kUnassignThenEdit && state_ != kUnavailable && !render_map()) state_ = kUnavailable;
  refresh();
  queue_redraw(kFramedContent);
}

// Picks the format of the saved file. Editing keeps the format found on disk, with .xml preferred
// when both exist. Otherwise the format follows the assigned prescription: none or an .xml one
// gives .xml, and a name such as corn.shp gives .shp.
void TerravoExpressScreen::choose_output_names(bool edit, const std::string& folder) {
  const std::string& name = field_.unique_name();
  const auto use = [&](const char* extension) {
    // The path and the reference name the same file and must change together: the path is for
    // reading and writing, while the F/ form is what the field stores.
    output_path_ = folder + "/" + name + "_TVE" + extension;
    output_ref_ = "F/" + name + "_TVE" + extension;
  };
  if (edit) {
    use(".xml");
    if (!express_file_exists(output_path_)) use(".shp");
  } else if (current_rx_name_.empty() || names_xml(current_rx_name_)) {
    debug_printf(DLOG_TS "setting xml filename\n", get_current_time_us());
    use(".xml");
  } else {
    debug_printf(DLOG_TS "setting shape filename: %s\n", get_current_time_us(), current_rx_name_.c_str());
    use(".shp");
  }
}

// Reads the assigned prescription, or the screen's own output file when none is assigned. The work
// goes to a data job, so on return the state is kReadingPrescription, or kUnavailable if the read
// could not begin.
void TerravoExpressScreen::start_prescription_read(int32_t source) {
  std::string path = output_path_;
  if (!current_rx_name_.empty()) {
    // A reference starting with F/ lies in the field's folder, and what follows must be a plain
    // file name. Otherwise the path stays empty and the load ends with the error below.
    const bool own_folder = current_rx_name_.starts_with("F/");
    path = own_folder && !is_plain_file_name(current_rx_name_.substr(2))
               ? std::string()
               : ::FieldConfig::resolve_fendrix_map_path(current_rx_name_, field_folder_);
  }
  if (path.empty()) {
    show_express_popup("Error loading the prescription file.");
    state_ = kUnavailable;
    finish_loading();
    return;
  }
  terravo_express_state().express_field.reset();
  rates_.clear();
  debug_printf(DLOG_TS "about to load rx file: %s\n", get_current_time_us(), path.c_str());
  std::shared_ptr<ScreenMode> mode;
  // Decided on the resolved path. The same flag later picks the result type to cast to, so the
  // reader made here and that cast have to agree.
  const bool shapefile = !names_xml(path);
  if (shapefile) {
    // A stored name may lack its extension; field7 is read as field7.shp.
    if (path.find(".shp") == std::string::npos) path += ".shp";
    // Reading and writing use separate paths, so a prescription that came from elsewhere is saved
    // under the field's own _TVE name and its source file is not the target.
    mode = std::make_shared<ShapeScreenMode>(path, output_path_, &logger_);
  } else {
    mode = std::make_shared<VTLMLScreenMode>(path, output_path_, &client_, &farm_, &output_exists_, &logger_);
  }
  // Left waiting in this state; the read's end goes on only if the screen
  // still waits for this very read.
  state_ = kReadingPrescription;
  // Numbers the reads so that a late one can be told apart. If the user leaves and comes back
  // while read 1 is running, read 2 raises the counter, and read 1 then carries 1 against 2 and is
  // ignored.
  const uint64_t ticket = ++prescription_reads_;
  const int32_t window = window_id();
  // The job part works on its captured values and leaves the screen's members alone; those are
  // checked and changed only in the returned function. Keep new member access in that second part.
  const bool started = run_data_job([this, mode, shapefile, source, ticket, window]() -> DataJobFinish {
    const std::unique_ptr<terravo::persistence::FieldReadResult> result(mode->read());
    std::shared_ptr<terravo::model::TerravoField> read(
        shapefile ? static_cast<const terravo::persistence::shape::ShapeReadResult*>(result.get())->get_field()
                  : static_cast<const terravo::persistence::vtlml::VTLMLReadResult*>(result.get())->get_field());
    return [this, mode, read, source, ticket, window] {
      // The window, the state and the ticket must all still match, otherwise the result is dropped
      // without a message.
      if (!gui_data() || gui_data()->window() != window || state_ != kReadingPrescription ||
          ticket != prescription_reads_) {
        return;
      }
      take_prescription(source, mode, read);
    };
  });
  if (!started) {
    show_express_popup("Error loading the prescription file.");
    state_ = kUnavailable;
    finish_loading();
    return;
  }
  // Shows the yellow loading label on the first button while the read runs.
  refresh();
  queue_redraw(kFramedContent);
}

// Starts from kUnavailable and moves to kPrescriptionReady only when the field was parsed, has a
// usable attribute and fits on the map, so each failure ends in the same state. The mode is kept
// because save_prescription writes through it.
void TerravoExpressScreen::take_prescription(int32_t source, std::shared_ptr<ScreenMode> mode,
                                             std::shared_ptr<terravo::model::TerravoField> read) {
  screen_mode_ = std::move(mode);
  state_ = kUnavailable;
  if (read == nullptr) {
    show_express_popup("Error parsing the prescription file.");
  } else if (show_prescription(std::move(read))) {
    map_source_ = source;
    state_ = kPrescriptionReady;
  }
  finish_loading();
}

bool TerravoExpressScreen::show_prescription(std::shared_ptr<terravo::model::TerravoField> read) {
  // Published first, because select_rate_attribute takes the field from the shared state and not
  // from an argument.
  terravo_express_state().express_field = read;
  if (!select_rate_attribute()) return false;
  const geo::GeoExtents* extents = read->get_extents();
  if (extents == nullptr || extents->get_min() == nullptr || extents->get_max() == nullptr) return false;
  // The view is fitted from corner to corner: the north-west one has the greatest latitude and the
  // least longitude. Extents of 41.0 to 41.2 and -93.5 to -93.3 give 41.2, -93.5 and 41.0, -93.3.
  const veltrin::mapping::LatLon north_west{extents->get_max()->get_latitude(), extents->get_min()->get_longitude()};
  const veltrin::mapping::LatLon south_east{extents->get_min()->get_latitude(), extents->get_max()->get_longitude()};
  if (!map_.fit_map_view(north_west, south_east)) return false;
  // A prescription is shown by its zones, so an outline left from a boundary is removed before the
  // surface is made.
  map_.clear_outline();
  return map_.make_map_surface();
}

// Follows the same rule for F/ references as start_prescription_read. The boundary held by map_
// afterwards is what start_field_creation passes to the soil map job.
bool TerravoExpressScreen::load_boundary() {
  const std::string& reference = field_.boundary_name();
  std::string path;
  if (!(reference.starts_with("F/") && !is_plain_file_name(reference.substr(2)))) {
    path = ::FieldConfig::resolve_fendrix_map_path(reference, field_folder_);
  }
  if (path.empty()) {
    show_express_popup("Error loading the boundary file.");
    return false;
  }
  if (!path.ends_with(".shp")) path += ".shp";
  return map_.load_boundary(path);
}

// Uses only the extents of the coverage tiles to place the map. A missing folder, an unopened tile
// map or one without tiles returns false, which leaves the screen unavailable.
bool TerravoExpressScreen::load_coverage() {
  if (field_folder_.empty()) return false;
  const std::shared_ptr<veltrin::mapping::FileTileMap> coverage =
      veltrin::mapping::open_read_only_tile_map(::FieldConfig::plantable_tm_path(field_));
  if (!coverage) return false;
  const veltrin::mapping::TileExtents tiles = coverage->extents();
  if (tiles.empty) return false;
  const uint32_t zoom = coverage->format.zoom;
  constexpr uint32_t kTile = 256;
  const veltrin::mapping::LatLon north_west =
      veltrin::mapping::pixel_to_lat_lon({tiles.min.x * kTile, tiles.min.y * kTile}, zoom);
  // The last tile is included in the extents, so its far edge lies one tile further. Tiles 10 to
  // 12 span pixels 10 * 256 = 2560 to 13 * 256 = 3328.
  const veltrin::mapping::LatLon south_east =
      veltrin::mapping::pixel_to_lat_lon({(tiles.max.x + 1) * kTile, (tiles.max.y + 1) * kTile}, zoom);
  return map_.use_coverage_extents(north_west, south_east);
}

// Asks for a redraw of the map area even when rendering fails, so an older picture does not stay
// on the screen.
bool TerravoExpressScreen::render_map() {
  const bool rendered = map_.render(terravo_express_state().express_field, express_attribute_, colours_);
  queue_redraw(kExpressMapRect);
  return rendered;
}

// Submits empty names for the field to the store and waits in next_state. update goes on from
// there once the selected field shows an empty reference. The operation captures copies and does
// not depend on this screen.
void TerravoExpressScreen::unassign_prescription(int32_t next_state) {
  const std::string uuid = field_.uuid();
  const bool sidedress = sidedress_;
  submit_field_store_operation([uuid, sidedress](std::string* error) {
    return sidedress ? ::FieldConfig::set_field_sidedress_prescription(uuid, "", "", error)
                     : ::FieldConfig::set_field_prescription(uuid, "", "", {}, nullptr, error, nullptr, nullptr);
  });
  release_usb();
  state_ = next_state;
}

// Removes both formats, whatever extension path has, since load_field would find either one again.
// A failure without an error text moves on to the next extension.
void TerravoExpressScreen::delete_prescription_files(const std::string& path) {
  const std::string base = path.substr(0, path.rfind('.'));
  for (const char* extension : {".shp", ".dbf", ".shx", ".xml"}) {
    std::string error;
    if (request_field_map_file_delete(base + extension, &error) == 0 && !error.empty()) {
      // A writer that does not answer is not asked again.
      show_express_popup(error.c_str());
      return;
    }
  }
}

// Button 1 edits the saved file and the other one deletes it. A file the field still refers to is
// unassigned first and deleted later in update; one it does not refer to can go at once.
void TerravoExpressScreen::answer_edit_or_delete(int button) {
  if (button == 1) {
    load_field(true);
  } else if (current_rx_name_ == output_ref_) {
    unassign_prescription(kUnassignThenDelete);
    refresh();
  } else {
    delete_prescription_files(output_path_);
    load_field(false);
  }
}

// ---- the soil map from the drive ----

int TerravoExpressScreen::list_counties() {
  // Mounts the drive just long enough to collect the data sets and returns the editor item to
  // open, or 0 after a message. The drive is unmounted again while the user looks at the list, so
  // choose_county mounts it a second time.
  std::string error;
  if (mount_usb(&error) == 0) {
    show_express_popup(kExpressUsbText);
    return 0;
  }
  usb_mounted_ = true;
  counties_.clear();
  chosen_set_ = -1;
  {
    // The inner scope ends the browser and its list before the drive is unmounted below.
    terravo::usda::SoilSurveyDataSets found;
    terravo::usda::SoilSurveyBrowser(usb_root(), usb_root()).get_datasets(found);
    for (auto& data_set : found) counties_.push_back(std::move(data_set));
  }
  release_usb();
  if (counties_.empty()) {
    show_express_popup(
        "Terravo Express county data was not found on the USB drive.  Please insert a USB drive with Terravo "
        "Express county data.");
    return 0;
  }
  return kCountyItem;
}

// Starts the work for one county: a packed data set is unpacked by a job first, an unpacked one
// goes straight to start_field_creation. An index outside the list is ignored.
void TerravoExpressScreen::choose_county(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= counties_.size()) return;
  // Remembered before anything can fail, because each later failure, including one reported by a
  // job, goes back to this state so the user can try again.
  previous_state_ = state_;
  chosen_set_ = index;
  std::string error;
  if (mount_usb(&error) == 0) {
    show_express_popup(kExpressUsbText);
    return;
  }
  usb_mounted_ = true;
  const std::shared_ptr<terravo::usda::SoilSurveyDataSet>& data_set = counties_[static_cast<std::size_t>(index)];
  if (!data_set->is_packed()) {
    if (!start_field_creation()) enter_state(previous_state_);
    return;
  }
  // Deleted here only when no thread was started. Once it runs, the job must not be touched from
  // this method.
  auto* job = new terravo::usda::SoilSurveyDataSetRunnable(data_set);
  if (!threading::Runner(job).create_thread()) {
    delete job;
    enter_state(previous_state_);
    return;
  }
  // take_unpacked accepts a result only in this state. The drive stays mounted through it, since
  // the next job still reads the unpacked data.
  state_ = kUnpacking;
  show_express_popup(
      "Please wait while Soil Map data is unpacked and loaded.  This operation could take  several minutes.");
}

bool TerravoExpressScreen::start_field_creation() {
  // Needs a chosen data set and a boundary on the map. On false the state is unchanged, and the
  // callers return to previous_state_, which also unmounts the drive.
  if (chosen_set_ < 0 || static_cast<std::size_t>(chosen_set_) >= counties_.size() || map_.boundary() == nullptr) {
    return false;
  }
  bool has_liquid = false;
  double liquid_rate = 0.0;
  if (data()) {
    const veltrin::config::PlanterConfig& planter = data()->config().config.config();
    const auto& sections = veltrin::config::active_drive_sections(planter);
    // Takes the first liquid or granular section that has a tank and uses that tank's default
    // rate. Sections without tanks are skipped because tank(0) is read next.
    for (int drive = 0; drive < std::min(kExpressSections, sections.size()); ++drive) {
      if (!veltrin::config::is_liquid_or_granular_drive(planter, drive) || sections.Get(drive).tank_size() == 0) {
        continue;
      }
      has_liquid = true;
      liquid_rate = sections.Get(drive).tank(0).default_population();
      break;
    }
  }
  debug_printf(DLOG_TS "Creating new prescription (has_liquid=%d, liquid_rate=%lf)\n", get_current_time_us(),
               has_liquid ? 1 : 0, liquid_rate);
  const terravo::usda::SoilSurveyDataSet& data_set = *counties_[static_cast<std::size_t>(chosen_set_)];
  // The job gets its own Client and Farm objects, so a later update that renames client_ or farm_
  // does not change them while the thread runs.
  auto* job = new terravo::usda::NewFieldRunnable(
      *map_.boundary(), data_set.get_unpacked_path(), "field name",
      new terravo::model::vtlml::Client(client_.get_id(), client_.get_name()),
      new terravo::model::vtlml::Farm(farm_.get_id(), farm_.get_name()), has_liquid, liquid_rate, &logger_);
  if (!threading::Runner(job).create_thread()) {
    delete job;
    return false;
  }
  state_ = kLoadingSoilMap;
  show_express_popup("Please wait while Soil Map data is loaded.  This operation could take several minutes.");
  return true;
}

// Empties each queue completely, since one update may stand for several results. Queue 1 carries
// unpacked data sets and queue 2 new fields; results of queue 3 are removed and dropped.
void TerravoExpressScreen::take_results(GuiData data) {
  while (std::unique_ptr<GuiResult> result = data->pop_result(1)) take_unpacked(std::move(result));
  while (std::unique_ptr<GuiResult> result = data->pop_result(2)) take_new_field(std::move(result));
  while (data->pop_result(3)) {
  }
}

void TerravoExpressScreen::take_unpacked(std::unique_ptr<GuiResult> result) {
  // Besides the type and state, the data set itself must be the one chosen now. A result for a
  // county picked earlier is ignored.
  const auto* unpacked = dynamic_cast<const terravo::usda::SoilSurveyDataSetResult*>(result.get());
  if (unpacked == nullptr || state_ != kUnpacking || chosen_set_ < 0 ||
      static_cast<std::size_t>(chosen_set_) >= counties_.size() ||
      unpacked->get_data_set() != counties_[static_cast<std::size_t>(chosen_set_)].get()) {
    return;
  }
  switch (unpacked->get_status()) {
    case terravo::usda::SoilSurveyDataSetResult::kUnzipFailed:
      show_express_popup(
          "Terravo was unable to unpack USDA data.  The .terravo-express file may be corrupt or the USB drive may "
          "be full.");
      enter_state(previous_state_);
      break;
    case terravo::usda::SoilSurveyDataSetResult::kNoExpressFolder:
      show_express_popup(
          "Terravo was unable to create an unpack target directory.  Your USB drive may be corrupt or full.");
      enter_state(previous_state_);
      break;
    default:
      // Unpacking succeeded, so the second job starts with the drive still mounted.
      if (!start_field_creation()) enter_state(previous_state_);
      break;
  }
}

// Accepts a field only while one is awaited and none is loaded. On success the screen goes
// straight to kEditing; otherwise everything taken over is dropped and the state from before the
// county choice returns.
void TerravoExpressScreen::take_new_field(std::unique_ptr<GuiResult> result) {
  auto* created = dynamic_cast<terravo::usda::NewFieldResult*>(result.get());
  TerravoExpressState& shared = terravo_express_state();
  if (created == nullptr || state_ != kLoadingSoilMap || shared.express_field) return;
  shared.express_field.reset(created->take_field());
  const int32_t flags = created->get_status();
  if (flags == kExpressNoSoilData) {
    show_express_popup("No USDA soil survey information was found.");
  } else {
    // The bits are tested separately: a status of 6 has both 2 and 4 set and shows both messages.
    if ((flags & kExpressPartUnusable) != 0) {
      show_express_popup(kExpressPartText);
      ThreadComm::sound_play_keypress();
    }
    if ((flags & kExpressBoundaryCorrected) != 0) show_express_popup(kExpressCorrectedText);
  }
  // The order matters: the attribute gives the zones their colours, and the map is then rendered
  // with them.
  if (shared.express_field && select_rate_attribute() && render_map()) {
    screen_mode_ =
        std::make_unique<VTLMLScreenMode>(output_path_, output_path_, &client_, &farm_, &output_exists_, &logger_);
    release_usb();
    state_ = kEditing;
    // A new field exists only in memory, so it counts as unsaved before any edit and Enter offers
    // to save it.
    saved_ = false;
    return;
  }
  shared.express_field.reset();
  express_attribute_ = nullptr;
  rates_.clear();
  enter_state(previous_state_);
}

// Chooses the attribute to edit and makes everything that depends on it: its name, the colours,
// the rates and the zone values. A lone attribute is taken whatever its name. Among several the
// remembered parameter decides, and without one SEMI_FLEX comes before population.
bool TerravoExpressScreen::select_rate_attribute() {
  TerravoExpressState& shared = terravo_express_state();
  terravo::model::TerravoField* field = shared.express_field.get();
  if (field == nullptr || field->get_rx() == nullptr) return false;
  const std::vector<terravo::model::RxAttribute*> attributes = field->get_rx()->get_attributes();
  if (attributes.empty()) {
    show_express_popup("The Soil Map data does not contain the required prescription information.");
    return false;
  }
  terravo::model::RxAttribute* chosen = attributes.size() == 1 ? attributes[0] : nullptr;
  if (chosen == nullptr) {
    terravo::model::Rx& rx = *field->get_rx();
    chosen = !shared.express_parameter.empty()          ? rx.get_attribute(shared.express_parameter)
             : rx.get_attribute("SEMI_FLEX") != nullptr ? rx.get_attribute("SEMI_FLEX")
                                                        : rx.get_attribute("population");
  }
  if (chosen == nullptr) {
    show_express_popup("The specified parameter was not found in the prescription.");
    return false;
  }
  express_attribute_ = chosen;
  // Written back so that the header shows the attribute actually used and a later call selects it
  // again.
  shared.express_parameter = chosen->get_name();
  const std::vector<terravo::model::RxAttributeValue*> values = chosen->get_values();
  if (values.empty()) {
    show_express_popup("The Soil Map data does not contain any data for the current field.");
    return false;
  }
  // Two entries more than there are values: five values give seven entries and use colours 1 to 5,
  // so the first and last entries are assigned to no value.
  const int32_t entries = static_cast<int32_t>(values.size()) + 2;
  veltrin::mapping::MapColorPalette palette(entries);
  colours_ = palette.load_map_colors() && palette.table() ? *palette.table() : ::MapColorTable{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i]->set_color(std::min(static_cast<int32_t>(i) + 1, entries - 1));
  }
  // fill replaces rates of 0 or less in the attribute, so the zones are updated after it; the
  // other way round they would keep the old numbers.
  rates_.fill(chosen, default_rate_);
  field->get_rx()->update_zone_values(chosen);
  return true;
}

// ---- update ----

void TerravoExpressScreen::update(GuiData data, int first) {
  if (data) {
    metric_ = data->display_config().display_units == 1;
    sidedress_ = data->live().system_info.system_mode == 2;
    client_.set_name(data->cff_selection().client().name());
    farm_.set_name(data->cff_selection().farm().name());
    const veltrin::config::PlanterConfig& planter = data->config().config.config();
    // With no set point configured the default starts from 0.
    const double set_point = planter.population().set_point_size() > 0 ? planter.population().set_point(0) : 0.0;
    default_rate_ =
        express_default_rate(set_point, lintrel_present(data->live().system_info), data->live().drive_section_block);
    // liquid() depends on the chosen attribute; without one the population step applies.
    rate_step_ = liquid() ? planter.variable_rate().liquid_quick_adjust_increment()
                          : static_cast<double>(data->display_config().population_adjustment);
    const veltrin::protobuf::FieldConfig& field = data->cff_selection().field();
    const std::string& reference = sidedress_ ? field.sidedress_prescription_name() : field.prescription_name();
    // Second half of unassign_prescription. The reference is taken from the live selection,
    // because field_ still holds the name from before the operation.
    if ((state_ == kUnassignThenEdit || state_ == kUnassignThenDelete) && reference.empty()) {
      const bool edit = state_ == kUnassignThenEdit;
      // Deleted before loading, otherwise load_field would find the files and ask the same
      // question again.
      if (!edit && !output_path_.empty()) delete_prescription_files(output_path_);
      load_field(edit);
    }
    // Comes after the default rate has been refreshed, since a new field taken here fills its
    // empty rates from it.
    take_results(data);
  }
  // Checked after the results, so a field that has just arrived gets its note in the same update.
  // The flag limits the note to once per load.
  if (state_ == kEditing && !cpi_note_shown_) {
    cpi_note_shown_ = true;
    const terravo::model::RxProdMode* mode =
        express_attribute_ != nullptr ? express_attribute_->get_productivity_mode() : nullptr;
    if (mode == nullptr || !mode->is_available()) {
      show_express_popup(
          "Please note that soil types are not ordered by productivity unless CPI is displayed on each soil type "
          "legend.");
    }
  }
  refresh();
  if (first == 1) queue_redraw(kFramedContent);
}

// Shows the parameter name and the average rate over the zones. Without a field, or for an average
// that is not above 0, the text stays as two dashes.
void TerravoExpressScreen::refresh_header() {
  GtkWidget* widget = drawing_area();
  TerravoExpressState& shared = terravo_express_state();
  text_box(kExpressParameterBox).set_text(widget, TextArg(shared.express_parameter.c_str()));
  const bool liquid_attribute = liquid();
  text_box(kExpressAverageLabelBox).set_text(widget, TextSpec{0, liquid_attribute ? "Avg Rate" : "Avg Pop", nullptr});
  std::string average = "--";
  if (shared.express_field && express_attribute_ != nullptr) {
    double value = shared.express_field->get_rx()->average_zone_value(express_attribute_->get_name());
    if (metric_) value = liquid_attribute ? value * kExpressLiquidFactor : value / kExpressAcresPerHectare;
    // The cap applies to the displayed unit: 420,000 seeds per acre is about 1.04 million per
    // hectare and shows as 1,000,000.
    if (value > 1000000.0) {
      average = "1,000,000";
    } else if (value > 0.0) {
      average = express_number(value);
    }
  }
  text_box(kExpressAverageBox).set_text(widget, TextArg(average.c_str()));
}

// Fills the six rows from the current page. Rates come from rates_, the other columns from the
// attribute's values at the same index, so the two lists must keep the same order.
void TerravoExpressScreen::refresh_rows() {
  GtkWidget* widget = drawing_area();
  const std::vector<terravo::model::RxAttributeValue*> values = express_attribute_ != nullptr
                                                                    ? express_attribute_->get_values()
                                                                    : std::vector<terravo::model::RxAttributeValue*>{};
  for (int k = 0; k < kExpressRateRows; ++k) {
    TextBox* boxes = &text_boxes_[static_cast<std::size_t>(kExpressFirstRowBox + kExpressBoxesPerRow * k)];
    const int zone = rates_.top_row() + k;
    if (!rates_.row_exists(k) || static_cast<std::size_t>(zone) >= values.size()) {
      // Rows past the last zone are emptied, or the texts of the previous page would remain.
      for (int b = 0; b < kExpressBoxesPerRow; ++b) boxes[b].set_text(widget, TextArg(""));
      continue;
    }
    double rate = rates_.rate(zone);
    // Converted for display only; the stored rate stays imperial. 10 gallons per acre shows as
    // 93.5.
    if (metric_) rate = liquid() ? rate * kExpressLiquidFactor : rate / kExpressAcresPerHectare;
    boxes[0].set_text(widget, TextArg(express_number(rate).c_str()));
    const terravo::model::RxAttributeValue& value = *values[static_cast<std::size_t>(zone)];
    const terravo::model::RxProdIndex* index = value.get_prod_index();
    // Stays N/A when the value has no index or one that is not above 0.
    char productivity[24] = "N/A";
    if (index != nullptr && index->get_index() > 0.0f) {
      std::snprintf(productivity, sizeof productivity, "%.1f", static_cast<double>(index->get_index()));
    }
    boxes[1].set_text(widget, TextArg(productivity));
    boxes[2].set_text(widget, TextArg(value.get_label().c_str()));
    boxes[3].set_text(widget, TextArg(value.get_soil_description().c_str()));
  }
}

// Brings the buttons and boxes into line with the state and the rates, so it is called after each
// change of either. It does not load or change any rates.
void TerravoExpressScreen::refresh() {
  GtkWidget* widget = drawing_area();
  const bool editing = state_ == kEditing;
  for (int b = kExpressSoilMapButton; b < kExpressButtonCount; ++b) {
    // Buttons up to kExpressAbortButton belong to the time before editing and the later ones to
    // editing. A hidden button is also made invalid, so that it cannot be pressed.
    const bool shown = b <= kExpressAbortButton ? !editing : editing;
    button(b).set_style(widget, shown ? kExpressButtons[static_cast<std::size_t>(b)].style : kHiddenButtonStyle, 0);
    button(b).set_validity(shown);
  }
  for (int b = kExpressFirstRowBox; b < kExpressBoxCount; ++b) text_box(b).set_hidden(!editing);
  text_box(kExpressOrderLabelBox).set_hidden(!editing);
  text_box(kExpressOrderBox).set_hidden(!editing);
  text_box(kExpressSourceLabelBox).set_hidden(editing);
  text_box(kExpressSourceBox).set_hidden(editing);
  text_box(kExpressSourceBox).set_text(widget, TextSpec{0, map_source_text(map_source_), nullptr});
  const terravo::model::RxProdMode* mode =
      express_attribute_ != nullptr ? express_attribute_->get_productivity_mode() : nullptr;
  text_box(kExpressOrderBox)
      .set_text(widget, mode != nullptr ? TextArg(mode->get_label().c_str()) : TextSpec{0, "Not Applicable", nullptr});
  const char* first = "Get USDA\nSoil Map\nfor Field";
  // White marks a button that can be pressed, yellow a job in progress, and grey a state in which
  // a press does nothing.
  int colour = state_ == kCoverageReady || state_ == kBoundaryReady ? kExpressWhite : kExpressGrey;
  if (state_ == kPrescriptionReady) {
    first = "Edit\nExisting\nZones";
    colour = kExpressWhite;
  } else if (state_ == kUnpacking) {
    first = "Unpacking\nSoil Map\nData...";
    colour = kExpressYellow;
  } else if (state_ == kLoadingSoilMap) {
    first = "Loading\nSoil Map\nData...";
    colour = kExpressYellow;
  } else if (state_ == kReadingPrescription) {
    first = "Loading\nPrescription...";
    colour = kExpressYellow;
  }
  button(kExpressSoilMapButton).label_box().set_text(widget, TextSpec{0, first, nullptr});
  button(kExpressSoilMapButton).set_label_colour(widget, colour);
  // A liquid step shows one decimal, while a population step is cut to a whole number: 0.5 gives
  // -0.5 and +0.5, and 1000 gives -1000 and +1000.
  char step_down[32];
  char step_up[32];
  if (liquid()) {
    std::snprintf(step_down, sizeof step_down, "-%.01f", rate_step_);
    std::snprintf(step_up, sizeof step_up, "+%.01f", rate_step_);
  } else {
    std::snprintf(step_down, sizeof step_down, "-%d", static_cast<int>(rate_step_));
    std::snprintf(step_up, sizeof step_up, "+%d", static_cast<int>(rate_step_));
  }
  button(kExpressStepDownButton).label_box().set_text(widget, TextArg(step_down));
  button(kExpressStepUpButton).label_box().set_text(widget, TextArg(step_up));
  button(kExpressSelectAllButton)
      .label_box()
      .set_text(widget, TextSpec{0, rates_.select_all() ? "Unselect\nAll Types" : "Select All\nSoil Types", nullptr});
  refresh_header();
  refresh_rows();
  update_enter_label();
}

void TerravoExpressScreen::update_enter_label() {
  update_nav_buttons();
  // An open editor uses these keys itself, so their labels and targets are left alone until it
  // closes.
  if (selection_window().is_open()) return;
  const bool unsaved = state_ == kEditing && !saved_;
  set_enter_button(1, unsaved ? kExpressYellow : kExpressWhite,
                   TextSpec{0, unsaved ? "Save Rx\nTo Field" : "Enter", nullptr});
  const bool editing = state_ == kEditing;
  set_up_button(TextArg(), kExpressWhite, editing && rates_.top_row() > 0 ? kExpressArrowActive : 0);
  // An arrow is active only when there is a page in its direction: with 8 zones on the first page
  // 0 + 6 < 8 holds, with 6 zones it does not.
  set_down_button(TextArg(), kExpressWhite,
                  editing && rates_.top_row() + kExpressRateRows < rates_.zone_count() ? kExpressArrowActive : 0);
  selection_window().set_enter_to_screen(1);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

// ---- editors and presses ----

void TerravoExpressScreen::open_editor(int item, int) {
  // Opens the editor for item if what it needs is there; any other item, 0 included, closes the
  // editor. The rate is offered in the displayed unit, and apply_value converts it back.
  SelectionWindow& editor = selection_window();
  if (item == kCountyItem && !counties_.empty()) {
    editor.open(kCountyItem, selection_mode::kList, TextSpec{0, "County", nullptr}.translated(), -1, -1);
    for (const auto& county : counties_) editor.add_item(county->get_name().c_str());
  } else if (item == kRateItem && edited_zone_ >= 0 && edited_zone_ < rates_.zone_count()) {
    const bool liquid_attribute = liquid();
    const char* title = liquid_attribute ? (metric_ ? "Rate (liters/hectare)" : "Rate (gallons/acre)")
                                         : (metric_ ? "Population (seeds/hectare)" : "Population (seeds/acre)");
    editor.open(kRateItem, selection_mode::kNumberPad, TextSpec{0, title, nullptr}.translated(), -1, -1);
    double rate = rates_.rate(edited_zone_);
    if (metric_) rate = liquid_attribute ? rate * kExpressLiquidFactor : rate / kExpressAcresPerHectare;
    char text[48];
    std::snprintf(text, sizeof text, liquid_attribute ? "%.01lf" : "%.0lf", rate);
    editor.set_edit_text(-1, text);
  } else if (item == kPercentItem) {
    editor.open(kPercentItem, selection_mode::kNumberPad,
                TextSpec{0, "Enter the percentage change for the selected zones (+/- %)", nullptr}.translated(), -1,
                -1);
    char text[48];
    std::snprintf(text, sizeof text, "%.01lf", last_percent_);
    editor.set_edit_text(-1, text);
  } else {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  // Opening or closing an editor changes who uses the navigation keys, so their labels are set
  // again.
  update_enter_label();
  queue_redraw(kFramedContent);
}

// Follows each change of rates. rates_ has already written the new numbers into the attribute, and
// the zones take them from there, which also brings the average up to date.
void TerravoExpressScreen::rates_changed() {
  saved_ = false;
  if (terravo_express_state().express_field && express_attribute_ != nullptr) {
    terravo_express_state().express_field->get_rx()->update_zone_values(express_attribute_);
  }
  // The map shows the soil types, not their rates: only the rows change.
  refresh();
  queue_redraw(kFramedContent);
}

// Returns the item to go on with: kCountyItem, kRateItem or kPercentItem for an editor to open, 0
// for none, or the incoming item when nothing changes.
int TerravoExpressScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index, EditResult*) {
  if (item == kCountyItem && row >= 0) {
    choose_county(row);
    refresh();
    return 0;
  }
  if (selection_window().is_open() || button_index < 0) return item;
  switch (button_index) {
    case kExpressParameterButton:
      show_window(84, -1, -1, 1, -1);
      return item;
    case kExpressSoilMapButton:
      if (state_ == kCoverageReady || state_ == kBoundaryReady) return list_counties();
      if (state_ == kPrescriptionReady) {
        // The prescription is already loaded, so editing starts at once. saved_ is still true from
        // the load, and leaving without a change asks nothing.
        release_usb();
        state_ = kEditing;
        refresh();
        queue_redraw(kFramedContent);
      }
      return item;
    case kExpressAbortButton:
      // Leaves without a question, because this button is shown only outside editing, where there
      // are no edits to lose.
      leave(kExpressPrevious);
      return item;
    default:
      break;
  }
  // The buttons below change rates, which is allowed only while editing.
  if (state_ != kEditing) return item;
  if (button_index == kExpressStepDownButton || button_index == kExpressStepUpButton) {
    const double delta = button_index == kExpressStepDownButton ? -rate_step_ : rate_step_;
    if (rates_.any_chosen() && rates_.step(delta, liquid())) rates_changed();
    return item;
  }
  if (button_index == kExpressPercentButton) return rates_.any_chosen() ? kPercentItem : item;
  if (button_index == kExpressSelectAllButton) {
    rates_.toggle_select_all();
    refresh();
    queue_redraw(kFramedContent);
    return item;
  }
  // What remains are the row buttons. select_row refuses a row without a zone, so an empty row
  // neither redraws nor opens an editor.
  const int k = button_index - kExpressFirstRowButton;
  if (!rates_.select_row(k)) return item;
  refresh();
  queue_redraw(kFramedContent);
  // The first press selects the zone and a double press also opens its rate, counted from the top
  // row of the current page.
  if (double_click() == 0) return item;
  edited_zone_ = rates_.top_row() + k;
  return kRateItem;
}

// Takes over a typed rate or percentage. Returning item keeps the entry open for another try,
// while 0 closes it.
int TerravoExpressScreen::apply_value(int item, const char* text, int, double value, EditResult*) {
  char* end = nullptr;
  const char* typed = text != nullptr ? text : "";
  std::strtod(typed, &end);
  // The whole text must be a number: an empty text or 12a is refused, 12.5 passes.
  const bool number = end != typed && *end == '\0';
  if (item == kRateItem) {
    if (!number || !terravo_express_state().express_field || express_attribute_ == nullptr) return item;
    // Back to the stored unit before the limit is applied: 935 liters per hectare becomes about
    // 99.96 gallons per acre and is kept, while 936 gives about 100.06 and is limited to 100.
    if (metric_) value = liquid() ? value / kExpressLiquidFactor : value * kExpressAcresPerHectare;
    if (!rates_.set_rate(edited_zone_, value, liquid())) return item;
    rates_changed();
    return 0;
  }
  if (item == kPercentItem) {
    if (!number || !terravo_express_state().express_field || express_attribute_ == nullptr) return item;
    // Kept as typed and offered again next time. An entry of -10 multiplies the chosen rates by
    // 0.9, so 30,000 becomes 27,000.
    last_percent_ = value;
    rates_.change_by_percent(value, liquid());
    rates_changed();
    return 0;
  }
  return 0;
}

// ---- saving and leaving ----

bool TerravoExpressScreen::save_prescription() {
  // Nothing to save counts as success, so a caller that leaves after saving can go on.
  if (state_ != kEditing || saved_) return true;
  terravo::model::TerravoField* field = terravo_express_state().express_field.get();
  if (field == nullptr || express_attribute_ == nullptr || output_path_.empty() || output_ref_.empty() ||
      !screen_mode_) {
    show_express_popup("Error saving prescription.");
    return false;
  }
  const bool liquid_attribute = liquid();
  // Edits are limited as they are made; this check covers the zones that were not edited. It works
  // in the stored units, and only the text depends on metric_.
  if (rates_.first_out_of_range(liquid_attribute) >= 0) {
    const char* text =
        liquid_attribute
            ? (metric_ ? "One of the zones is out of range. Please adjust all zones into the range of 0 - 935 "
                         "liters/hectare."
                       : "One of the zones is out of range. Please adjust all zones into the range of 0 - 100 "
                         "gallons/acre.")
            : (metric_ ? "One of the zones is out of range. Please adjust all zones into the range of 0 - 2,400,000 "
                         "seeds/hectare."
                       : "One of the zones is out of range. Please adjust all zones into the range of 0 - 1,000,000 "
                         "seeds/acre.");
    show_express_popup(text);
    return false;
  }
  // The file is written from the field, so the zones must hold the latest values first.
  field->get_rx()->update_zone_values(express_attribute_);
  const std::unique_ptr<terravo::persistence::FieldWriteResult> written(screen_mode_->write(field));
  if (written == nullptr || written->get_status() != terravo::persistence::FieldWriteResult::kWritten) {
    debug_printf(DLOG_TS "Error opening Terravo Express output file %s, error: %s\n", get_current_time_us(),
                 output_path_.c_str(), g_strerror(errno));
    show_express_popup("Error saving prescription.");
    return false;
  }
  debug_printf(DLOG_TS "Testing for file: %s\n", get_current_time_us(), output_path_.c_str());
  // Looks on the disk as well as at the reported status, so the field is never pointed at a file
  // that is not there.
  output_exists_ = express_file_exists(output_path_) ? 1 : 0;
  if (output_exists_ == 0) {
    show_express_popup("Error writing prescription.");
    return false;
  }
  // The field's other tank attributes are kept.
  ::FieldConfig::MotorAttributes kept;
  // Read for tanks 0 and 1 of each product kind from the field as it was loaded, and handed over
  // together with the new reference.
  for (unsigned kind = 0; kind < kExpressProductKinds; ++kind) {
    kept[kind] = {::FieldConfig::prescription_attribute_for_tank(field_, kind, 0),
                  ::FieldConfig::prescription_attribute_for_tank(field_, kind, 1)};
  }
  // Copied into the operation so that it does not depend on the screen, which may be left before
  // the operation runs.
  const std::string uuid = field_.uuid();
  const std::string reference = output_ref_;
  const std::string attribute = express_attribute_->get_name();
  const bool sidedress = sidedress_;
  submit_field_store_operation([uuid, reference, attribute, kept, sidedress](std::string* error) {
    return sidedress ? ::FieldConfig::set_field_sidedress_prescription(uuid, reference, attribute, error)
                     : ::FieldConfig::set_field_prescription(uuid, reference, attribute, kept, nullptr, error, nullptr,
                                                             nullptr);
  });
  // From here on the field counts as using the output file, so a later Enter leaves the screen
  // instead of saving again.
  current_rx_name_ = output_ref_;
  saved_ = true;
  refresh();
  return true;
}

// Drops the field and its maps and returns to kIdle, so a job that ends later finds no state
// waiting for it. Unsaved edits are lost here, which is why back and home go through
// leave_after_prompt.
void TerravoExpressScreen::leave(int target) {
  release_usb();
  state_ = kIdle;
  screen_mode_.reset();
  release_maps();
  if (target == kExpressHome) {
    show_window(0, 0, 0, 1, -1);
  } else {
    show_previous_window(1);
  }
}

void TerravoExpressScreen::leave_after_prompt(int target) {
  if (state_ == kEditing && !saved_) {
    // Kept until the answer arrives in on_popup_answer, because the question does not block.
    leave_target_ = target;
    ask_express_question("The Terravo Express prescription has been modified.  Would you like to save your changes?",
                         "Yes", "No", kSaveQuestion);
    return;
  }
  leave(target);
}

// An answer counts only if the screen is still in the state that asked for it.
void TerravoExpressScreen::on_popup_answer(int tag, int button_number) {
  if (tag == kEditDeleteQuestion && state_ == kUnavailable && output_exists_ == 1) {
    answer_edit_or_delete(button_number);
  } else if (tag == kSaveQuestion && state_ == kEditing) {
    // No leaves at once and drops the changes. Yes leaves only when saving worked; after a failure
    // the user stays in the editor with the edits intact.
    if (button_number == 2 || (button_number == 1 && save_prescription())) leave(leave_target_);
  }
}

// While there are changes Enter saves and stays on the screen; the next Enter then leaves.
void TerravoExpressScreen::browse_enter() {
  if (state_ == kEditing && !saved_) {
    save_prescription();
    return;
  }
  leave(kExpressPrevious);
}

// Redraws only when the page really changed, as page_up returns false on the first page.
void TerravoExpressScreen::browse_up() {
  if (state_ == kEditing && rates_.page_up()) {
    refresh();
    queue_redraw(kFramedContent);
  }
}

void TerravoExpressScreen::browse_down() {
  if (state_ == kEditing && rates_.page_down()) {
    refresh();
    queue_redraw(kFramedContent);
  }
}

int TerravoExpressScreen::scroll(int, int) { return 0; }

// Closes an open editor first, so one press never both closes an entry and leaves the screen.
void TerravoExpressScreen::back() {
  if (selection_window().is_open()) {
    back_from_setup_editor(*this);
    return;
  }
  leave_after_prompt(kExpressPrevious);
}

void TerravoExpressScreen::home() { leave_after_prompt(kExpressHome); }

// ---- drawing ----

void TerravoExpressScreen::draw_rows(cairo_t* cr) const {
  // Paints each row's colour field and then the yellow frames. Button positions are relative to
  // kFramedContent, so its origin is added throughout.
  const std::vector<terravo::model::RxAttributeValue*> values = express_attribute_ != nullptr
                                                                    ? express_attribute_->get_values()
                                                                    : std::vector<terravo::model::RxAttributeValue*>{};
  for (int k = 0; k < kExpressRateRows; ++k) {
    const Rect& rect = kExpressButtons[static_cast<std::size_t>(kExpressFirstRowButton + k)].rect;
    const double x = rect.x + kFramedContent.x;
    const double y = rect.y + kFramedContent.y;
    const int zone = rates_.top_row() + k;
    // Stays at -1 for a row without a zone; when no legend colour can be set the field is painted
    // grey.
    int32_t colour = -1;
    if (rates_.row_exists(k) && static_cast<std::size_t>(zone) < values.size()) {
      colour = values[static_cast<std::size_t>(zone)]->get_color();
    }
    if (!set_legend_source(cr, colours_, colour)) cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_rectangle(cr, x + 5, y + 5, rect.w - 9, rect.h - 9);
    cairo_fill(cr);
  }
  // Runs of selected rows framed together.
  cairo_set_source_rgb(cr, 1, 1, 0);
  cairo_set_line_width(cr, 2);
  // Neighbouring chosen rows share one frame: rows 1 to 3 and row 5 give two frames. With all
  // zones selected the frame ends at the last row that has a zone.
  for (int k = 0; k < kExpressRateRows;) {
    const auto chosen = [this](int row) {
      return rates_.row_exists(row) && (rates_.select_all() || rates_.row_selected(row));
    };
    if (!chosen(k)) {
      ++k;
      continue;
    }
    int last = k;
    while (last + 1 < kExpressRateRows && chosen(last + 1)) ++last;
    const Rect& top = kExpressButtons[static_cast<std::size_t>(kExpressFirstRowButton + k)].rect;
    const Rect& bottom = kExpressButtons[static_cast<std::size_t>(kExpressFirstRowButton + last)].rect;
    // The height runs from the top of the first row to the bottom of the last, with a margin of 3
    // on each side.
    cairo_rectangle(cr, top.x + kFramedContent.x - 3, top.y + kFramedContent.y - 3, top.w + 6,
                    bottom.y + bottom.h - top.y + 6);
    cairo_stroke(cr);
    // Goes on after the run, so no row is framed twice.
    k = last + 1;
  }
}

void TerravoExpressScreen::draw(cairo_t* cr) {
  // Loading starts with the first drawing after show_screen. load_field always moves the state
  // away from kIdle, so it is not repeated on each draw.
  if (state_ == kIdle) load_field(false);
  draw_button(cr, kExpressContent, kExpressBackground, 0);
  // An open editor replaces the map, the buttons and the rows.
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    const Rect& area = kExpressMapRect;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_fill(cr);
    // Without a surface the white area and its black border remain.
    if (cairo_surface_t* surface = map_.surface()) {
      cairo_set_source_surface(cr, surface, area.x, area.y);
      cairo_paint(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_stroke(cr);
    draw_setting_buttons(cr);
    // Drawn over the row buttons and under the texts, so the order of these calls must stay.
    if (state_ == kEditing) draw_rows(cr);
    draw_text_boxes(cr);
  }
  draw_frame(cr);
}

}  // namespace Gui
