// The swath coverage of the current field moved to and from the folder
// "SendToTrelix" of the drive: the archive names, the listing of the
// archives another display wrote, and the start of an export or a merge.
// Each runs off the GTK thread with the field's maps held closed by the
// mapping control thread; its end comes back as a GUI data packet (36 or
// 37, swath_transfer_done.h). Called on the GTK thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/text_box.h"

namespace veltrin::protobuf {
class ClientFarmFieldSingleConfig;
class FieldConfig;
}  // namespace veltrin::protobuf

namespace Gui {

inline constexpr char kSwathTransferFolder[] = "SendToTrelix";

// The field's, farm's and client's names, each made file-safe and cut to
// 12 characters followed by "_" when not empty, then the serial number:
// "<...>%05u_LintrelCvg.zip".
std::string swath_export_file_name(const veltrin::protobuf::ClientFarmFieldSingleConfig& selection,
                                   uint32_t serial_number);

// The rows of the coverage list from the names of the folder's entries:
// each name matching "(.*82.*_LintrelCvg)\.zip" in any letter case.
std::vector<std::string> swath_import_rows(const std::vector<std::string>& names);

// Exports the selection's field coverage to the drive; sets the export
// flag, which its end clears.
void start_swath_export(const veltrin::protobuf::ClientFarmFieldSingleConfig& selection, uint32_t serial_number);

// Merges the archive (a row of the list) into the field's coverage; the
// drive is held mounted by the caller, which the merge's end lets go.
// Sets the import flag, which its end clears.
void start_swath_import(const std::string& archive_row, const veltrin::protobuf::FieldConfig& field);

// A tile's description: running_text in yellow while the transfer runs,
// else idle_text in white; both translated, on back.
void show_swath_progress(TextBox& box, GtkWidget* widget, bool running, const char* running_text, const char* idle_text,
                         RgbColor back);

}  // namespace Gui
