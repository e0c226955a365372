// Writes the test stand's report as a PDF page of 612 x 792 points in a
// folder, never over an existing file: "<name>.pdf", else "<name>_01.pdf"
// to "<name>_99.pdf". A file left damaged by a failed write is removed.
#pragma once

#include <string>

class CXUltraPrint;

namespace Gui {

enum class CxPdfResult { kWritten, kBadName, kNoFreeName, kWriteFailed };

// The first free path of the name in the folder, empty when all 100 exist.
std::string cx_ultra_free_pdf_path(const std::string& folder, const std::string& name);
// Draws the report at 72 units per inch into the free path; *path gets it.
CxPdfResult write_cx_ultra_pdf(CXUltraPrint& report, const std::string& folder, std::string* path);
// Hands the file to the viewer (search path, no shell, no wait): false when
// it could not be started.
bool open_in_document_viewer(const std::string& path);

}  // namespace Gui
