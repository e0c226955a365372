// The data import screen's tiles for data other than configurations: the
// recorded field-map data, the prescriptions and boundaries, the swath
// coverage of another display and the demo files.
#include <glib.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <memory>
#include <utility>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/demo/cff_demo_fields.h"
#include "config/field_data/field_map_folder.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "fieldmap/field_map_events.h"
#include "fieldmap/usb_drive.h"
#include "gui/data_management/import_export/config_data_import_screen.h"
#include "gui/data_management/jobs/swath_coverage_jobs.h"
#include "gui/data_management/jobs/swath_transfer_done.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/setup_data/field_store_edits.h"
#include "gui/window/data_jobs.h"
#include "i18n/language.h"
#include "io/directory_reader.h"
#include "mapping/import/rx_import_runnable.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "platform/clock.h"
#include "thread_comm/queue_packet.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int kDriveDataCoverageBox = 9;
constexpr int kDriveDataMergeTag = 9;
constexpr int kDriveDataWorkFolderMode = 0777;
constexpr char kDriveDataWorkFolder[] = "./tmp";
constexpr char kDriveDataCoverageText[] = "Read Swath Coverage Map\nfrom another Trelix System";
constexpr char kDriveDataNoDrive[] = "Please insert USB Flash drive, and try again";
constexpr char kDriveDataSearchFailed[] = "An error occurred while accessing the USB Flash drive";
constexpr char kDriveDataSecondMerge[] =
    "Swath Coverage Data is already being imported. Only one import may be performed simultaneously.";
constexpr RgbColor kDriveDataBoxBack{0, 0, 0};

// A popup without buttons, which the operator cannot answer. Whoever posts it must withdraw it or
// pass its number to the thread that closes it.
Popup drive_data_waiting_popup(const char* text) {
  Popup popup;
  popup.priority = true;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.set_buttons(TextArg(), TextArg(), TextArg());
  return popup;
}

// Mounts unless the display runs on a desktop (x86); false when that failed.
bool mount_drive_data() { return opt::x86 != 0 || mount_usb(nullptr) == 1; }

// The counterpart of mount_drive_data: on a desktop nothing was mounted, so nothing is unmounted.
void unmount_drive_data() {
  if (opt::x86 == 0) unmount_usb();
}

}  // namespace

void ConfigDataImportScreen::refresh_coverage_box() {
  // Box 9 is the coverage description on page 1 only, so on other pages it is left alone.
  if (page_ != 1) return;
  show_swath_progress(boxes_[kDriveDataCoverageBox], drawing_area(), swath_import_in_progress(), "Import in progress.",
                      kDriveDataCoverageText, kDriveDataBoxBack);
}

void ConfigDataImportScreen::import_prescriptions() {
  // Its questions and summary are its own popups.
  run_data_job([]() -> DataJobFinish {
    // run() is called directly, so the import takes place on the data job's own thread.
    Mapping::RxImportRunnable(nullptr, true).run();
    return nullptr;
  });
}

void ConfigDataImportScreen::import_demo_files() {
  Popup popup = drive_data_waiting_popup("    Importing demo files...");
  popup.post();
  // The data communication thread unpacks the files and closes the popup.
  ThreadComm::post_comm_in(new ThreadComm::comm_in_import_sim_data(popup.number));
  // The demo fields enter the field store by an operation of their own, apart from the packet that
  // has the files unpacked.
  submit_field_store_operation([](std::string*) { return FieldConfig::add_demo_fields(); });
}

// Lists the coverage exports on the drive. The job hands back either rows or an error text, and
// the drive is mounted only while the names are read.
void ConfigDataImportScreen::fill_coverage_list() {
  if (swath_import_in_progress()) {
    close_after_list(translate(kDriveDataSecondMerge));
    return;
  }
  fill_editor_list(kCoverageListItem, [] {
    ImportListing listing;
    if (mount_usb(&listing.error) != 1) return listing;
    std::vector<std::string> names;
    veltrin::io::DirectoryReader reader(std::string(usb_root()) + "/" + kSwathTransferFolder);
    while (const char* name = reader.next()) names.emplace_back(name);
    unmount_usb();
    listing.rows = swath_import_rows(names);
    // A folder with no usable names is reported as an error instead of opening an empty list.
    if (listing.rows.empty()) listing.error = translate("No Swath Coverage Map export files were found.");
    return listing;
  });
}

// Prepares the merge and asks about it. The chosen row is remembered for answer_merge, and the
// current field is copied here on the GTK thread for the job.
void ConfigDataImportScreen::accept_coverage(const std::string& row) {
  chosen_coverage_ = row;
  const veltrin::protobuf::FieldConfig field =
      gui_data() ? gui_data()->cff_selection().field() : veltrin::protobuf::FieldConfig();
  run_data_job([field]() -> DataJobFinish {
    std::string error;
    if (mount_usb(&error) != 1) {
      post_field_notice(error);
      return nullptr;
    }
    // The result is not used: g_mkdir also fails when the folder is already there.
    g_mkdir(kDriveDataWorkFolder, kDriveDataWorkFolderMode);
    std::string folder;
    // The field must have a map folder before the question is worth asking; only the success of
    // this call matters here.
    if (!FieldConfig::field_map_directory(field, &folder, nullptr)) {
      // Nothing will merge: the drive is let go at once.
      unmount_usb();
      post_field_notice(translate("An internal error occurred while preparing to import coverage data."));
      return nullptr;
    }
    // The drive stays mounted for the merge, or until the answer is No.
    field_question(TextSpec{0,
                            "Importing will MERGE the coverage with your existing map. This is NOT REVERSIBLE! Do you "
                            "want to merge the two coverages?",
                            nullptr},
                   kDriveDataMergeTag)
        .post();
    return nullptr;
  });
}

// Entered with the drive still mounted by accept_coverage. A No and the refusal both unmount it;
// on the remaining path the mounted drive is left to the import.
void ConfigDataImportScreen::answer_merge(int button) {
  if (button != 1) {
    unmount_usb();
    return;
  }
  if (swath_import_in_progress()) {
    unmount_usb();
    post_field_notice(translate(kDriveDataSecondMerge));
    return;
  }
  const veltrin::protobuf::FieldConfig field =
      gui_data() ? gui_data()->cff_selection().field() : veltrin::protobuf::FieldConfig();
  start_swath_import(chosen_coverage_, field);
  refresh_coverage_box();
  // The list is closed only if it is still the open item, as the operator may have left it while
  // the question stood.
  if (selection_window().active_item() == kCoverageListItem) close_after_list("");
}

// Starts a chain over the entries found: open_year_list shows the first, import_years copies its
// checked years, and finish_field_map_entry removes it and opens the next, until none is left and
// the report is given.
void ConfigDataImportScreen::search_field_maps() {
  if (opt::d_field_map_import != 0) debug_printf(DLOG_TS "Importing field maps\n", get_current_time_us());
  Popup searching = drive_data_waiting_popup("         Searching USB Key...");
  searching.post();
  // The result and the count cover the whole search, so they are reset here and not for each
  // entry.
  field_map_import_ok_ = true;
  field_maps_imported_ = 0;
  field_map_entries_.clear();
  const int32_t window = window_id();
  const bool started = run_data_job([this, window, searching]() -> DataJobFinish {
    // Shared between the job, which fills them, and the finishing step, which reads them later on
    // the GTK thread.
    auto entries = std::make_shared<std::vector<FieldMapImportEntry>>();
    auto error = std::make_shared<std::string>();
    if (!mount_drive_data()) {
      *error = translate(kDriveDataNoDrive);
    } else {
      if (!search_field_map_imports(usb_root(), entries.get())) *error = translate(kDriveDataSearchFailed);
      unmount_drive_data();
      if (error->empty()) field_map_import_pause();
    }
    return [this, window, searching, entries, error] {
      searching.withdraw();
      if (!error->empty()) {
        post_field_notice(*error);
      } else if (entries->empty()) {
        // The window is compared before any member is touched, so a result that arrives after the
        // operator has gone elsewhere is dropped.
        post_field_notice(translate("No fieldmap files were found."));
      } else if (gui_data() && gui_data()->window() == window) {
        field_map_entries_ = std::move(*entries);
        select_item(kYearListItem, -1, 1);
      }
    };
  });
  if (!started) {
    // Without a job the finishing step never runs, and a popup without buttons would stay up.
    searching.withdraw();
    post_field_notice(translate(kDriveDataSearchFailed));
  }
}

void ConfigDataImportScreen::open_year_list(SelectionWindow& editor) {
  if (field_map_entries_.empty()) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    return;
  }
  // The front entry is the one being handled; it stays in the vector until its import has
  // finished.
  const FieldMapImportEntry& entry = field_map_entries_.front();
  const std::string title = format_with_texts(TextArg("%s / %s"), entry.client.c_str(), entry.farm.c_str());
  editor.open(kYearListItem, selection_mode::kGridMultiple, title.c_str(), -1, -1);
  for (const FieldMapImportYear& year : entry.years) editor.add_item(year.name.c_str());
  // The last year starts checked: with three years that is row 2.
  editor.set_check_mark(editor.row_count() - 1, 1);
}

void ConfigDataImportScreen::import_years() {
  if (field_map_entries_.empty()) return;
  SelectionWindow& editor = selection_window();
  std::vector<FieldMapImportField> fields;
  const std::vector<FieldMapImportYear>& years = field_map_entries_.front().years;
  // Row numbers equal indexes into years because open_year_list added the rows in that order. With
  // no row checked the job still runs with no fields, which passes over this entry.
  for (std::size_t row = 0; row < years.size(); ++row) {
    if (!editor.has_check_mark(static_cast<int32_t>(row))) continue;
    fields.insert(fields.end(), years[row].fields.begin(), years[row].fields.end());
  }
  const int32_t window = window_id();
  run_data_job([this, window, fields]() -> DataJobFinish {
    // After a failed mount the entry and its list stay as they are, so the operator can insert the
    // drive and try again.
    if (!mount_drive_data()) {
      post_field_notice(translate(kDriveDataNoDrive));
      return nullptr;
    }
    Popup importing = drive_data_waiting_popup("             Importing Data...");
    importing.post();
    bool ok = true;
    int imported = 0;
    // A failing field does not stop the others: of five fields with one failure, ok is false and
    // imported is 4.
    for (const FieldMapImportField& field : fields) {
      if (import_field_map_field(field)) {
        ++imported;
      } else {
        ok = false;
      }
    }
    unmount_drive_data();
    field_map_import_pause();
    importing.withdraw();
    return [this, window, ok, imported] {
      // The result counts only while this window still shows the year list; otherwise neither the
      // totals nor the remaining entries change.
      if (!gui_data() || gui_data()->window() != window || selection_window().active_item() != kYearListItem) return;
      finish_field_map_entry(ok, imported);
    };
  });
}

// Adds one entry's result to the totals and moves on. Entries with 3 and 2 fields end in a report
// of 5, but one failure in any entry makes the final report the error text, whatever the count.
void ConfigDataImportScreen::finish_field_map_entry(bool ok, int imported) {
  if (!ok) field_map_import_ok_ = false;
  field_maps_imported_ += imported;
  if (!field_map_entries_.empty()) field_map_entries_.erase(field_map_entries_.begin());
  if (!field_map_entries_.empty()) {
    // The next entry is at the front now, so opening the same item again shows its years.
    select_item(kYearListItem, -1, 1);
    return;
  }
  std::string report;
  if (!field_map_import_ok_) {
    report = translate("An error occurred while importing.");
  } else if (field_maps_imported_ > 0) {
    report =
        format_with_number(TextArg(TextSpec{0, "             %d fields imported.", nullptr}), field_maps_imported_);
  } else {
    report = translate("No fieldmap files were imported.");
  }
  // Published once the last entry is done, also when fields failed or none were imported.
  veltrin::event::EventBus::instance().publish(std::make_shared<veltrin::event::FieldMapCompressorInitEvent>());
  set_title(TextSpec{0, "Data Import", nullptr});
  close_after_list(report);
}

}  // namespace Gui
