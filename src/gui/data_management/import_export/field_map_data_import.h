// Recorded planting field-map data read from a drive that another display
// wrote: one folder per client and farm (holding "Orvane_FarmData.txt"),
// one folder per year inside it, one folder per field inside that holding
// "field_map_" files. The search reads each field's client, farm and field
// from the header of its field-map files; the import adds what the
// client/farm/field configuration lacks and copies the field-map and
// field-summary files the field's folder under "./data" lacks, through the
// field-map writer. Everything on the drive is outside input: only plain
// names, only folders and regular files, never a link. Off the GTK thread.
#pragma once

#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"

namespace Gui {

struct FieldMapImportField {
  std::string name;
  std::string folder;  // on the drive
  veltrin::protobuf::ClientFarmFieldSingleConfig config;
};

struct FieldMapImportYear {
  std::string name;
  std::vector<FieldMapImportField> fields;
};

struct FieldMapImportEntry {
  std::string client;
  std::string farm;
  std::vector<FieldMapImportYear> years;
};

// The client/farm folders of root with at least one year holding a field,
// in directory order. False when root cannot be read.
bool search_field_map_imports(const std::string& root, std::vector<FieldMapImportEntry>* entries);

// Adds the field to the configuration and copies its files; true when
// every file the field's folder lacked was copied.
bool import_field_map_field(const FieldMapImportField& field);

// The wait after a search and after each import, 2 s unless tests set it.
void field_map_import_pause();
void set_field_map_import_pause_ms(int milliseconds);

}  // namespace Gui
