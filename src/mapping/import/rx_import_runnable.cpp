// The import's folder walk: copies into "./mapping", packages unpacked into
// a temporary folder, boundary assignments and the active field's reloads.
#include "mapping/import/rx_import_runnable.h"

#include <glib.h>

#include <cinttypes>
#include <cstring>
#include <optional>
#include <set>

#include "config/cff/field_setters/cff_boundary_setters.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config/field_data/field_map_folder.h"
#include "geo/prescription/shape_file.h"
#include "dataproc/system_info/system_info_shared.h"
#include "debuglog/debug_log.h"
#include "fieldmap/field_map_requests.h"
#include "fieldmap/usb_drive.h"
#include "io/file_listing.h"
#include "io/temp_dir.h"
#include "mapping/import/config_package.h"
#include "mapping/import/package_key_setting.h"
#include "mapping/maps/map_build_support.h"
#include "mapping/maps/vtlml_parser.h"
#include "options/options.h"
#include "packets/gui_popup.h"
#include "packets/mapping_control_packets.h"
#include "platform/clock.h"

namespace Mapping {
namespace {

using veltrin::mapping::ImportFile;
using veltrin::mapping::ImportFileKind;

// Length of a dot and three letters, as in ".shp".
constexpr std::size_t kRxImportSuffixLength = 4;

std::string in_import_folder(const std::string& name) { return std::string(kRxImportFolder) + "/" + name; }

// The name without its four-character extension.
std::string shapefile_base(const std::string& name) { return name.substr(0, name.size() - kRxImportSuffixLength); }

// True for the files that share one base name and make up a shapefile; they are refused together.
bool is_shapefile_member(const ImportFile& file) {
  return file.kind == ImportFileKind::kShape || file.kind == ImportFileKind::kShapeIndex ||
         file.kind == ImportFileKind::kShapeTable;
}

// Deleter of the shared pointer: gives back the one GLib reference taken at creation once the last
// holder, which may be a popup callback, lets go.
void unref_answers(GAsyncQueue* queue) { g_async_queue_unref(queue); }

}  // namespace

// The null test decides both the folder and the mounting: a delivered folder is read where it lies
// and no drive is mounted for it.
RxImportRunnable::RxImportRunnable(const char* root, bool report)
    : root_(root != nullptr ? root : kRxImportUsbRoot),
      mount_needed_(root == nullptr),
      report_(report),
      answers_(g_async_queue_new(), unref_answers) {}

RxImportRunnable::~RxImportRunnable() = default;

// Resets the state of an earlier run, copies everything in, and only then asks questions. A drive
// that cannot be mounted ends the run before anything is copied.
void RxImportRunnable::run() {
  all_ok_ = true;
  yes_to_all_ = false;
  prescriptions_imported_ = 0;
  shapefiles_imported_ = 0;
  refused_shapefiles_.clear();
  pending_.clear();
  // Empties the queue of leftover answers; otherwise the first ask() of this run would take an old
  // button press for its own.
  while (g_async_queue_try_pop(answers_.get()) != nullptr) {
  }

  const bool mounts = mount_needed_ && opt::x86 == 0;
  if (mounts && mount_usb(nullptr) == 0) {
    Gui::Popup popup;
    popup.set_text(TextSpec{0, "Please insert USB Flash drive, and try again", nullptr});
    popup.post();
    return;
  }
  import_all();
  // The association works from the entries in pending_, not from the drive, so the drive need not
  // stay mounted while questions wait for the operator.
  if (mounts) unmount_usb();
  associate_all();
}

// Copies loose files first and collects the packages on the way, then unpacks these into the
// temporary folder and scans it like any other folder. Failures are noted in all_ok_ and the walk
// goes on.
void RxImportRunnable::import_all() {
  const veltrin::io::TempDir work(kRxImportFolder);
  std::vector<std::string> folders{root_};
  std::vector<std::string> packages;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    // A copy, not a reference: scan_folder() is given the same vector to append to, and growth
    // could move its elements. The loop runs by index for the same reason and so reaches folders
    // added on the way.
    const std::string folder = folders[i];
    if (!scan_folder(folder, &folders, &packages)) all_ok_ = false;
  }
  // Only the packages need the temporary folder, so the loose files have been imported by now even
  // if it is missing.
  if (!work.is_directory()) {
    all_ok_ = false;
    debug_printf(DLOG_TS "Skipping Terravo import because temp folder could not be created\n", get_current_time_us());
    return;
  }
  unpack_packages(packages, work.path());
  std::vector<std::string> unpacked_folders;
  std::vector<std::string> unpacked_packages;
  // A single pass: folders and packages reported from inside the unpacked content are not
  // followed.
  if (!scan_folder(work.path(), &unpacked_folders, &unpacked_packages)) all_ok_ = false;
}

// A package that fails to unpack is logged and clears all_ok_, but the ones after it are still
// tried.
void RxImportRunnable::unpack_packages(const std::vector<std::string>& packages, const std::string& work_folder) {
  for (const std::string& package : packages) {
    if (veltrin::mapping::ConfigPackage(package, 0, veltrin::mapping::package_key_setting()).extract_to(work_folder)) {
      continue;
    }
    debug_printf(DLOG_TS "Unzip FAILED for: %s\n", get_current_time_us(), package.c_str());
    all_ok_ = false;
  }
}

bool RxImportRunnable::scan_folder(const std::string& folder, std::vector<std::string>* folders,
                                   std::vector<std::string>* packages) {
  // Decided by length: "./usb" has 5 characters and is the top, "./usb/a" has 7 and is not.
  const bool at_top = folder.size() <= std::strlen(kRxImportUsbRoot);
  std::vector<ImportFile> files;
  if (!veltrin::mapping::scan_import_folder(folder, at_top, &files, folders, packages)) return false;

  veltrin::protobuf::FieldConfig active;
  FieldConfig::copy_active_field(active);
  const bool sidedress = shared_system_mode() == veltrin::mapping::kSystemModeSidedress;
  // Which pair of references counts as active depends on the system mode. They are read anew for
  // each folder, before note_shape() and note_prescription() compare against them.
  active_prescription_ = sidedress ? active.sidedress_prescription_name() : active.prescription_name();
  active_boundary_ = sidedress ? active.sidedress_boundary_name() : active.boundary_name();

  bool result = true;
  FolderChanges changes;
  // Settled before the first copy, so that no member of a refused shapefile gets in, whatever the
  // order of the files.
  const std::set<std::string> refused = refuse_unreadable_shapefiles(folder, files);
  for (const ImportFile& file : files) {
    if (is_shapefile_member(file) && refused.contains(shapefile_base(file.name))) continue;
    if (!copy_in(folder, file)) {
      result = false;
    } else if (file.kind == ImportFileKind::kShape) {
      note_shape(file.name, &changes);
    } else if (file.kind == ImportFileKind::kPrescription) {
      note_prescription(file.name, &changes);
    }
  }
  // Posted after the loop, once the copying of all the folder's files has been tried: a
  // shapefile's other members may follow its ".shp". However many files match, each message goes
  // out at most once per folder.
  if (changes.prescription) post_mapping_control_type(MAPPING_CONTROL_IN_LOAD_PRESCRIPTION);
  if (changes.boundary) post_mapping_control_type(MAPPING_CONTROL_IN_LOAD_BOUNDARY);
  for (const auto& [uuid, reference] : changes.boundaries) {
    std::string error;
    // Nonzero means the boundary was set; a failure does not keep the other fields from getting
    // theirs.
    if (FieldConfig::set_field_boundary(uuid, reference, "", &error) != 0) continue;
    debug_printf(DLOG_TS "Failed to set boundary %s of field %s: %s\n", get_current_time_us(), reference.c_str(),
                 uuid.c_str(), error.c_str());
    result = false;
  }
  return result;
}

std::set<std::string> RxImportRunnable::refuse_unreadable_shapefiles(const std::string& folder,
                                                                    const std::vector<ImportFile>& files) {
  // Tables are gathered in a pass of their own, because a table may be listed after its shape.
  std::set<std::string> with_table;
  for (const ImportFile& file : files) {
    if (file.kind == ImportFileKind::kShapeTable) with_table.insert(shapefile_base(file.name));
  }
  std::set<std::string> refused;
  for (const ImportFile& file : files) {
    if (file.kind != ImportFileKind::kShape) continue;
    veltrin::mapping::ShapeFile shapes(path_join(folder, file.name));
    // Without a table the polygons are whole; a table copied along must read too.
    const bool table_copied = with_table.contains(shapefile_base(file.name));
    if (shapes.parse() && shapes.reads_whole() && (!table_copied || shapes.table_reads_whole())) continue;
    debug_printf(DLOG_TS "Shapefile %s cannot be read; not imported\n", get_current_time_us(), file.name.c_str());
    // The base name stands for the whole group: refusing "a.shp" puts "a" in the set, and "a.shx"
    // and "a.dbf" are skipped with it.
    refused.insert(shapefile_base(file.name));
    refused_shapefiles_.push_back(file.name);
  }
  return refused;
}

// Files from every folder land directly in "./mapping" under their bare names; the source folder
// is not kept in the target path.
bool RxImportRunnable::copy_in(const std::string& folder, const ImportFile& file) {
  const std::string source = path_join(folder, file.name);
  std::string error;
  if (request_field_map_file_copy(&error, source, in_import_folder(file.name)) == 1) return true;
  debug_printf(DLOG_TS "Failed to copy %s for import: %s\n", get_current_time_us(), source.c_str(), error.c_str());
  return false;
}

void RxImportRunnable::note_shape(const std::string& name, FolderChanges* changes) {
  ++shapefiles_imported_;
  // The reference drops the extension: "north_B1.shp" becomes "M/north_B1". Prescriptions keep
  // theirs.
  const std::string reference = "M/" + shapefile_base(name);
  if (reference == active_prescription_) changes->prescription = true;
  if (reference == active_boundary_) changes->boundary = true;
  const std::optional<std::string> unique_name = veltrin::mapping::boundary_unique_name(name);
  std::string uuid;
  // Keyed by field, so if several shapefiles of a folder belong to one field, the last one noted
  // becomes its boundary.
  if (unique_name && FieldConfig::uuid_by_unique_name(*unique_name, &uuid)) changes->boundaries[uuid] = reference;
}

void RxImportRunnable::note_prescription(const std::string& name, FolderChanges* changes) {
  // Counted before parsing: a file that names no client, farm or field has still been copied, but
  // is not queued for association.
  ++prescriptions_imported_;
  VtlmlParser parser(in_import_folder(name));
  if (!parser.parse() || parser.client_name().empty() || parser.farm_name().empty() || parser.field_name().empty()) {
    return;
  }
  RxImportEntry entry;
  entry.reference = "M/" + name;
  const std::vector<std::string> attributes = parser.attributes();
  // With several attributes there is no single choice, so the attribute stays empty.
  if (attributes.size() == 1) entry.attribute = attributes.front();
  entry.names.mutable_client()->set_name(veltrin::mapping::import_name(parser.client_name()));
  entry.names.mutable_farm()->set_name(veltrin::mapping::import_name(parser.farm_name()));
  entry.names.mutable_field()->set_name(veltrin::mapping::import_name(parser.field_name()));
  if (entry.reference == active_prescription_) changes->prescription = true;
  // The move empties entry, so the comparison with the active prescription has to come before it.
  pending_.push_back(std::move(entry));
}

}  // namespace Mapping
