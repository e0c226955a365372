// Writers and readers of the four client/farm/field sections of the
// configuration text ("[Field Configurations]", "[Field Seed Hybrid
// Configuration]", "[Farm Configurations]", "[Client Configurations]") and
// of a field's key=value lines in a data file's "[Configuration]" block.
// Callers hold CffStore::lock when the store is read or changed.
#pragma once

#include <cstdio>
#include <string>

#include "config/cff/store/cff_store.h"
#include "config/cff/text/cff_text_state.h"

namespace FieldConfig {

void write_client_section(std::FILE* file, const pb::ClientFarmFieldConfig& config);
void write_farm_section(std::FILE* file, const pb::ClientFarmFieldConfig& config);
// Nothing at all for a store without fields.
void write_field_sections(std::FILE* file, const pb::ClientFarmFieldConfig& config);
void write_field_header(std::FILE* file, const pb::ClientFarmFieldSingleConfig& single);

// The first line after a section line is its header, and so is a line that
// repeats it (each column of the header holding its key name); other lines
// are rows, of any length.
void read_client_line(CffStore& s, const std::string& line, SectionColumns* columns);
void read_farm_line(CffStore& s, const std::string& line, SectionColumns* columns);
// store_cleared (may be null): a header with a known key empties the store
// once. True when a field row was entered; a row skipped because the store
// is full counts in columns->rows_without_room.
bool read_field_line(CffStore& s, const std::string& line, bool* store_cleared, SectionColumns* columns);
// True when the row's field was found.
bool read_seed_hybrid_line(CffStore& s, const std::string& line, SectionColumns* columns);

// One key=value of a data file's block into single; field_cleared (may be
// null): the first field key clears single's field.
void read_field_header_key(pb::ClientFarmFieldSingleConfig* single, const std::string& key,
                           const std::string& value, bool* field_cleared);

// Room for one more field under single's client and farm within the
// store's limits of clients, farms and fields.
bool room_for_field(const CffStore& s, const pb::ClientFarmFieldSingleConfig& single);

}  // namespace FieldConfig
