/*
 * Turns a map reference into a parsed input map and, for an "S/" reference, also reads the
 * metadata file beside it. load resolves the path, picks a parser by looking for ".xml" in it,
 * parses, and hands the input map and metadata to the members last, so both are null after a
 * failed load. Failures of the path or the parse go through fail, which logs them and gives the
 * operator's text.
 */
#include "mapping/maps/fendrix_map.h"

#include <cinttypes>

#include "accessorysync2.pb.h"
#include "companion/prescription_metadata_file.h"
#include "config/field_data/fendrix_map_path.h"
#include "debuglog/debug_log.h"
#include "geo/prescription/shape_file.h"
#include "i18n/language.h"
#include "io/file_listing.h"
#include "mapping/maps/vtlml_parser.h"
#include "options/options.h"
#include "platform/clock.h"

namespace veltrin::mapping {
namespace {

const char kEmptyPrescription[] = "Error parsing prescription: This prescription is empty.";
const char kUnreadablePrescription[] = "Error parsing prescription file.";
const char kNoAttributes[] = "Error parsing prescription: No attributes are associated with this prescription";
const char kUnreadableMetadata[] = "Error parsing Fendrix file.";

bool load_log_on() {
  return opt::d_shapefile != 0 || opt::d_vtlml != 0 || opt::d_field_config != 0 || opt::d_detailed_log != 0;
}

}  // namespace

// Defined here, where InputMap and the metadata message are complete types: the header only
// declares them, and the unique_ptr members need the full types to delete what they own.
FendrixMap::FendrixMap() = default;
FendrixMap::~FendrixMap() = default;

bool FendrixMap::load(std::string_view reference, bool metric, const std::string& field_map_directory,
                      std::string* error) {
  // Dropped before anything can fail, so a reused object does not offer the map of an earlier
  // load.
  input_map_.reset();
  metadata_.reset();
  const std::string shown(reference.substr(0, reference.find('\0')));
  const std::string path = FieldConfig::resolve_fendrix_map_path(reference, field_map_directory);
  if (load_log_on()) {
    debug_printf(DLOG_TS "Loading prescription/boundary %s (%s)\n", get_current_time_us(), shown.c_str(),
                 path.c_str());
  }
  // A reference too short for a prefix, or one that would leave its folder.
  if (reference.size() < 2 || path.empty()) return fail(shown, path, error, kUnreadablePrescription);
  std::unique_ptr<InputMap> input;
  if (path.find(".xml") != std::string::npos) {
    input = std::make_unique<Mapping::VtlmlParser>(path);
  } else {
    input = std::make_unique<ShapeFile>(path);
  }
  input->metric = metric ? 1 : 0;
  if (!input->parse()) {
    // Emptiness is asked first, so a file that is both empty and without attributes is reported as
    // empty.
    const char* message = input->is_empty() ? kEmptyPrescription
                          : input->has_db() ? kUnreadablePrescription
                                            : kNoAttributes;
    return fail(shown, path, error, message);
  }
  attributes_ = input->attributes();
  if (reference.substr(0, 2) == "S/") {
    const std::string metadata_path = fendrix_metadata_path(path);
    std::optional<Metadata> metadata = companion::read_prescription_metadata(metadata_path);
    // This failure does not go through fail because it logs the metadata path and has its own
    // text; the map already parsed is freed with input on return.
    if (!metadata) {
      debug_printf(DLOG_TS "Failed to load fendrix metadata %s (%s)\n", get_current_time_us(), shown.c_str(),
                   metadata_path.c_str());
      if (error != nullptr) *error = translate(kUnreadableMetadata);
      return false;
    }
    metadata_ = std::make_unique<Metadata>(std::move(*metadata));
  }
  input_map_ = std::move(input);
  return true;
}

bool FendrixMap::fail(std::string_view reference, const std::string& path, std::string* error, const char* message) {
  debug_printf(DLOG_TS "Failed to load precription/boundary %s (%s)\n", get_current_time_us(),
               std::string(reference).c_str(), path.c_str());
  if (error != nullptr) *error = translate(message);
  return false;
}

std::string fendrix_metadata_path(const std::string& path) {
  return path_dirname(path) + "/" + path_stem(path) + ".mpb";
}

}  // namespace veltrin::mapping
