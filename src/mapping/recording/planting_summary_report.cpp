/*
 * Builds the yearly planting summary as a CSV file and, in a separate step, copies it to the USB
 * drive. createSummaryReport ties an output provider to a writer, which opens the output, writes
 * the heading and the rows, and reports failure from the stream's state. copySummaryReportToUsb
 * builds nothing itself, so the report of that year has to be created first. Both steps take the
 * file name from planting_summary_report_path and so agree on it.
 */
#include "mapping/recording/planting_summary_report.h"

#include <glib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iomanip>

#include "debuglog/debug_log.h"
#include "fieldmap/file_copy.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"
#include "platform/clock.h"
#include "platform/local_time.h"

namespace {

// ctime's 24-character local date; empty for a time not above 0.
std::string report_date(int32_t seconds) {
  if (seconds <= 0) return {};
  std::string date = local_ctime_text(seconds);
  // The line break at the end of ctime's text would split the CSV row.
  if (!date.empty() && date.back() == '\n') date.pop_back();
  return date;
}

double per_acre(double amount, double acres) { return acres > 0.0 ? amount / acres : 0.0; }

void write_field_columns(std::ostream& out, const SummaryReportField& field) {
  out << field.name;
  // The note joins the name in the same column, as no comma is written between them.
  if (!field.summary) out << translate("(no planting stats available)");
  out << "," << field.number << "," << field.farm << "," << field.client << ",";
  if (!field.summary) {
    // Leaves the start and end dates empty and ends the row there, six columns in.
    out << ",";
    return;
  }
  const veltrin::protobuf::SummaryData::PassData& totals = field.summary->field();
  out << report_date(totals.start_time()) << "," << report_date(totals.end_time()) << "," << totals.acres() << ","
      << totals.seeds() << "," << per_acre(totals.seeds(), totals.acres()) << ","
      << static_cast<double>(totals.lintrel_liquid_dispensed()) << ","
      << per_acre(static_cast<double>(totals.lintrel_liquid_dispensed()), totals.acres());
}

const char* report_folder_error_text(int error_number) {
  switch (g_file_error_from_errno(error_number)) {
    case G_FILE_ERROR_NOSPC:
      return "Error:  USB drive is full.";
    case G_FILE_ERROR_EXIST:
    case G_FILE_ERROR_ACCES:
    case G_FILE_ERROR_ROFS:
    case G_FILE_ERROR_PERM:
      return "Error:  USB write permission denied.";
    default:
      return "Error creating destination directory.";
  }
}

}  // namespace

std::string planting_summary_report_path(int32_t year) {
  char path[64];
  std::snprintf(path, sizeof path, "%s/%s_%04d.%s", "./data", "Planting_Summary", year, "csv");
  return path;
}

void SummaryReportOutputFileProvider::open() {
  const std::string path = planting_summary_report_path(year_);
  file_.open(path, std::ios::out | std::ios::trunc);
  if (!file_.is_open()) {
    // Taken before the logging call, whose argument calls could change errno.
    const int error_number = errno;
    debug_printf(DLOG_TS "Error opening file: %s, error: %s\n", get_current_time_us(), path.c_str(),
                 std::strerror(error_number));
  }
}

bool SummaryReportWriter::run() {
  std::ostream& out = output_.stream();
  // The number format belongs to the stream, not to the file, so it can be set before the open.
  out << std::fixed << std::setprecision(2);
  output_.open();
  if (!output_.isOpen()) return false;
  out << translate(
      "Field Name,Field Number,Farm Name,Client Name,Field Planting Started,Field Planting Ended,Field Acres,Field "
      "Seeds,Field Seeds/Acres,Field Liquid Gallons,Field Liquid Gallons/Acres,Hybrid Name,Hybrid Lot,Hybrid "
      "Acres,Hybrid Seeds,Hybrid Seeds/Acres\n");
  for (const SummaryReportField& field : fields_) {
    write_field_columns(out, field);
    out << "\n";
    if (!field.summary) continue;
    for (const auto& hybrid : field.summary->field().seed_hybrid()) {
      // Repeats the 11 field columns before the 5 hybrid ones, so a hybrid row fills all 16
      // columns of the heading.
      write_field_columns(out, field);
      out << "," << hybrid.seed_name() << "," << hybrid.lot_number() << "," << hybrid.acres() << "," << hybrid.seeds()
          << "," << per_acre(hybrid.seeds(), hybrid.acres()) << "\n";
    }
  }
  // Pushes buffered rows out so that a full disk shows in the stream state returned next.
  out.flush();
  return static_cast<bool>(out);
}

bool createSummaryReport(int32_t report_year, std::vector<SummaryReportField> fields, std::string* error) {
  // Declared before the writer, which keeps a reference to it.
  SummaryReportOutputFileProvider provider(report_year);
  SummaryReportWriter writer(std::move(fields), provider);
  if (writer.run()) return true;
  if (error != nullptr) *error = translate("Summary report creation failed.");
  return false;
}

bool copySummaryReportToUsb(uint32_t serial, int32_t year, std::string* error) {
  char folder_name[64];
  // Serial 123 and year 2024 give "/Reports_00123/2024".
  std::snprintf(folder_name, sizeof folder_name, "/Reports_%05u/%04d", serial, year);
  const std::string folder = std::string(usb_root()) + folder_name;
  // A drive whose folders lead elsewhere is never written through.
  const bool on_drive = !usb_path(folder.substr(std::strlen(usb_root()) + 1)).empty();
  if (!on_drive || g_mkdir_with_parents(folder.c_str(), 0777) != 0) {
    if (error != nullptr) *error = translate(report_folder_error_text(on_drive ? errno : EACCES));
    debug_printf(DLOG_TS "Error creating directory %s\n", get_current_time_us(), folder.c_str());
    return false;
  }
  const std::string source = planting_summary_report_path(year);
  // The part from the last slash on, slash included, such as "/Planting_Summary_2024.csv".
  const std::string destination = folder + source.substr(source.rfind('/'));
  const std::string part = destination + ".tmp";
  std::remove(part.c_str());
  // The copy goes to a part file and is renamed only when whole, so a copy cut short does not
  // stand under the report's name.
  const bool copied =
      copy_file_locked(source, part, 0, error, -1) == 1 && std::rename(part.c_str(), destination.c_str()) == 0;
  if (!copied) std::remove(part.c_str());
  return copied;
}
