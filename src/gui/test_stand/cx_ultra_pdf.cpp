/*
 * Finds an unused file name, draws the report into that file through cairo and can start a viewer
 * on the result. write_cx_ultra_pdf checks the name first, then searches, opens, draws and closes
 * in that order, and reports success only when cairo, the flush and the close all succeeded. The
 * search alone cannot keep a name free, so the exclusive open decides.
 */
#include "gui/test_stand/cx_ultra_pdf.h"

#include <cairo-pdf.h>
#include <glib.h>
#include <unistd.h>

#include <cstdio>

#include "gui/test_stand_report/cx_ultra_print.h"
#include "options/options.h"
#include "util/file_name_check.h"

namespace Gui {

namespace {

constexpr double kCxPageWidthPoints = 612.0;
constexpr double kCxPageHeightPoints = 792.0;
constexpr int kCxPointsPerInch = 72;
constexpr int kCxMostCopies = 99;

bool cx_path_taken(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

cairo_status_t cx_write_pdf_bytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* file = static_cast<std::FILE*>(closure);
  return std::fwrite(data, 1, length, file) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Draws the page through a stream into file: the surface's status after
// finishing, which tells of every failed write.
cairo_status_t cx_draw_pdf(CXUltraPrint& report, std::FILE* file) {
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(cx_write_pdf_bytes, file, kCxPageWidthPoints, kCxPageHeightPoints);
  cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) {
    cairo_t* cr = cairo_create(surface);
    report.draw(cr, kCxPointsPerInch);
    status = cairo_status(cr);
    cairo_destroy(cr);
    // Finishing writes the remaining output through the stream, so the surface status is read only
    // afterwards, and the file must still be open here.
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  }
  cairo_surface_destroy(surface);
  return status;
}

}  // namespace

std::string cx_ultra_free_pdf_path(const std::string& folder, const std::string& name) {
  const std::string first = folder + "/" + name + ".pdf";
  if (!cx_path_taken(first)) return first;
  // When report.pdf and report_01.pdf exist, copy 2 gives report_02.pdf.
  for (int copy = 1; copy <= kCxMostCopies; ++copy) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%02d.pdf", copy);
    const std::string path = folder + "/" + name + suffix;
    if (!cx_path_taken(path)) return path;
  }
  return {};
}

CxPdfResult write_cx_ultra_pdf(CXUltraPrint& report, const std::string& folder, std::string* path) {
  const std::string name = report.file_name();
  // Tests the name with a suffix as long as the longest one used, so the numbered copies are
  // covered as well.
  if (!is_plain_file_name(name + "_00.pdf")) return CxPdfResult::kBadName;
  *path = cx_ultra_free_pdf_path(folder, name);
  if (path->empty()) return CxPdfResult::kNoFreeName;
  std::FILE* file = std::fopen(path->c_str(), "wbx");  // never over a file made since the search
  if (file == nullptr) return CxPdfResult::kWriteFailed;
  const cairo_status_t status = cx_draw_pdf(report, file);
  const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
  // fclose stands first in the condition so that the file is closed even after a failed flush.
  const bool closed = std::fclose(file) == 0 && flushed;
  if (status == CAIRO_STATUS_SUCCESS && closed) return CxPdfResult::kWritten;
  // Reached only after the exclusive open succeeded, so the file removed is the one created here.
  std::remove(path->c_str());
  return CxPdfResult::kWriteFailed;
}

bool open_in_document_viewer(const std::string& path) {
  std::string relative = path.rfind("./", 0) == 0 ? path.substr(2) : path;
  const char* viewer = opt::document_viewer != nullptr && *opt::document_viewer != '\0' ? opt::document_viewer
                                                                                       : "xdg-open";
  gchar* argv[] = {const_cast<gchar*>(viewer), relative.data(), nullptr};
  GError* error = nullptr;
  const gboolean started = g_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &error);
  if (error != nullptr) g_error_free(error);
  return started == TRUE;
}

}  // namespace Gui
