#include "gui/data_management/jobs/swath_coverage_jobs.h"

#include <glib.h>

#include <regex>
#include <utility>

#include "ClientFarmFieldConfig.pb.h"
#include "config/field_data/field_map_folder.h"
#include "fieldmap/usb_drive.h"
#include "fieldmap/usb_export.h"
#include "gui/data_management/jobs/swath_transfer_done.h"
#include "gui/shared/setup_data/field_store_edits.h"
#include "gui/window/data_jobs.h"
#include "mapping/import/swath_runnables.h"
#include "packets/gui_popup.h"
#include "util/file_name_check.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

constexpr int kSwathFolderMode = 0777;
constexpr std::size_t kSwathNamePartLength = 12;
constexpr char kSwathImportWork[] = "./tmp";
constexpr RgbColor kSwathIdleText{1, 1, 1};
constexpr RgbColor kSwathRunningText{1, 1, 0};

void swath_append_name_part(std::string* name, const std::string& part) {
  gchar* safe = sanitize_file_name(part.c_str());
  const std::string text = safe != nullptr ? safe : "";
  g_free(safe);
  if (!text.empty()) *name += text.substr(0, kSwathNamePartLength) + "_";
}

std::string swath_transfer_folder_path() { return std::string(usb_root()) + "/" + kSwathTransferFolder; }

}  // namespace

std::string swath_export_file_name(const veltrin::protobuf::ClientFarmFieldSingleConfig& selection,
                                   uint32_t serial_number) {
  std::string name;
  swath_append_name_part(&name, selection.field().name());
  swath_append_name_part(&name, selection.farm().name());
  swath_append_name_part(&name, selection.client().name());
  std::string number;
  string_printf(&number, "%05u_LintrelCvg.zip", serial_number);
  return name + number;
}

std::vector<std::string> swath_import_rows(const std::vector<std::string>& names) {
  static const std::regex kCoverageArchive("(.*82.*_LintrelCvg)\\.zip", std::regex::icase);
  std::vector<std::string> rows;
  for (const std::string& name : names) {
    if (is_plain_file_name(name) && std::regex_match(name, kCoverageArchive)) rows.push_back(name);
  }
  return rows;
}

void start_swath_export(const veltrin::protobuf::ClientFarmFieldSingleConfig& selection, uint32_t serial_number) {
  set_swath_export_in_progress(true);
  const std::string file = swath_export_file_name(selection, serial_number);
  const veltrin::protobuf::FieldConfig field = selection.field();
  const bool started = run_data_job([file, field]() -> DataJobFinish {
    std::string error;
    if (mount_usb(&error) != 1) {
      post_field_notice(error);
      set_swath_export_in_progress(false);
      return nullptr;
    }
    const std::string folder = swath_transfer_folder_path();
    if (g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR) == 0 &&
        g_mkdir_with_parents(folder.c_str(), kSwathFolderMode) != 0) {
      post_field_notice(TextSpec{0, "Error creating the destiation directory.", nullptr}.translated());
      unmount_usb();
      set_swath_export_in_progress(false);
      return nullptr;
    }
    std::string source;
    if (!FieldConfig::field_map_directory(field, &source, nullptr)) {
      unmount_usb();
      swath_export_not_started();
      return nullptr;
    }
    hold_swath_maps();
    Mapping::SwathExportRunnable(veltrin::mapping::SwathExport(source, folder + G_DIR_SEPARATOR_S + file)).run();
    return nullptr;
  });
  if (!started) swath_export_not_started();
}

void start_swath_import(const std::string& archive_row, const veltrin::protobuf::FieldConfig& field) {
  set_swath_import_in_progress(true);
  const std::string archive = swath_transfer_folder_path() + G_DIR_SEPARATOR_S + archive_row;
  const bool started = run_data_job([archive, field]() -> DataJobFinish {
    std::string destination;
    if (!FieldConfig::field_map_directory(field, &destination, nullptr)) {
      unmount_usb();
      swath_import_not_started();
      return nullptr;
    }
    hold_swath_maps();
    Mapping::SwathImportRunnable(veltrin::mapping::SwathImport(archive, kSwathImportWork, destination)).run();
    return nullptr;
  });
  if (!started) {
    unmount_usb();
    swath_import_not_started();
  }
}

void show_swath_progress(TextBox& box, GtkWidget* widget, bool running, const char* running_text, const char* idle_text,
                         RgbColor back) {
  box.set_text(widget, TextArg(TextSpec{0, running ? running_text : idle_text, nullptr}));
  box.set_colors(back, running ? kSwathRunningText : kSwathIdleText);
}

}  // namespace Gui
