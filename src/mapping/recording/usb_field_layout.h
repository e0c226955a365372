// Where a field's recorded data goes on the drive and which crop year a
// data file belongs to: "<group>_<serial>/<year>/<field>" with the group
// made of the client and farm names, the client/farm description file
// beside it, and the small dBASE file a shapefile without one gets.
#pragma once

#include <cstdint>
#include <string>

#include "packets/field_transfer_types.h"

// "Smith_Farms__Inc_North_40" from "Smith Farms, Inc." and "North 40"; each
// name is kept to 31 characters; "Orvane" when both give nothing.
std::string usb_field_group(const std::string& client_name, const std::string& farm_name);

// A name read from outside that may name one folder: a plain file name
// (no "/", "\\", "..", control character) that does not begin with ".".
bool is_safe_folder_name(const std::string& name);

// "<usb>/<group>_%05u/<year>/<uniqueName or folder>"; empty when the item
// names no folder or its folder name is not safe.
std::string usbFieldFolder(const FieldTransferItem& item, uint32_t serial, int32_t year);

// Makes the folder (with its parents) and writes "Orvane_FarmData.txt" two
// levels above it. False with the user's text in *error.
bool makeUsbFieldFolder(const FieldTransferItem& item, uint32_t serial, int32_t year, std::string* folder,
                        std::string* error);

// Beside a ".shp" (any case) with no dBASE file of the same base name in
// any case, writes the 79-byte one under the ".DBF" ending. True when it
// wrote one, its path in *created (may be null).
bool ensureShapefileDbf(const std::string& path, std::string* created = nullptr);

// The 79 bytes of that dBASE file.
std::string minimal_shapefile_dbf();

// The crop year of a data file by its name ("field_map_...", "snapshot_",
// "rowfail_" by their month and year, "field_summary_<year>", ...), the
// default year otherwise. The season starts in season_start_month.
int32_t cropYearOfFile(const std::string& name, int32_t default_year, uint32_t season_start_month);

// The field's fixed files, never listed or copied as yearly data.
bool is_fixed_field_file(const std::string& name);

// Ends in ".shp", ".shx" or ".dbf" in any case, longer than four characters.
bool is_shapefile_part(const std::string& path);
