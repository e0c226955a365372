// The process-wide Ryzel hybrid catalogue: the mapped "./hybrids/hybrids.hydb"
// read in place, the selected catalogue crop and hybrid, and the search of
// the selected crop's hybrids. While the catalogue is not open every count
// is 0, every record and lookup none and every selection clear. A search
// that meets a damaged index node leaves the catalogue not open. Records
// and texts stay valid until the catalogue is opened or closed again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/catalogues/hybrid_catalogue_file.h"

namespace veltrin::config {

// Maps the catalogue file at path and makes it the catalogue; a file that
// is missing, empty or refused by its checks leaves none open. Clears both
// selections and the search. True when open.
bool open_hybrid_database(const std::string& path);
// No catalogue open, no mapping held, no selection.
void close_hybrid_database();
bool hybrid_database_is_open();
// Changes whenever the catalogue opens, closes or is found damaged, so
// derived indexes know when to rebuild.
uint64_t hybrid_database_generation();

uint32_t hybrid_database_crop_count();
uint32_t hybrid_database_company_count();
uint32_t hybrid_database_hybrid_count();
uint32_t hybrid_database_crop_alias_count();

// The record at position; none at or beyond the count.
std::optional<HydbCrop> hybrid_database_crop(uint32_t position);
std::optional<CatalogueCompanyRecord> hybrid_database_company(uint32_t position);
std::optional<HydbHybrid> hybrid_database_hybrid(uint32_t position);
std::optional<HydbCropAlias> hybrid_database_crop_alias(uint32_t position);
// The company of entry (below the hybrid's company_count) of the hybrid at
// hybrid_position.
std::optional<CatalogueCompanyRecord> hybrid_database_hybrid_company(uint32_t hybrid_position, uint32_t entry);

// The first hybrid with id in table order.
std::optional<HydbHybrid> find_catalogue_hybrid(int32_t id);
// The crop of the first alias naming id: the first crop with the alias's
// crop id.
std::optional<HydbCrop> find_catalogue_crop_by_alias(int32_t id);

// Selects the crop at position and its search tree; a position at or beyond
// the count clears the crop. Either way the search words and the selected
// hybrid are dropped.
void select_catalogue_crop(uint32_t position);
// Selects the hybrid at position; beyond the count clears it.
void select_catalogue_hybrid(uint32_t position);
std::optional<HydbCrop> selected_catalogue_crop();
std::optional<HydbHybrid> selected_catalogue_hybrid();

// The words of the selected crop's search; nothing with no crop selected.
void set_hybrid_search_text(const char* text);
// The ascending hybrid positions every narrowing word lists; too_many when
// no word narrows (none with no crop selected).
void matching_catalogue_hybrids(std::vector<uint32_t>* out, bool* too_many);

// The words of name sorted, each once: the word set crop names are matched
// by.
std::vector<std::string> crop_name_words(std::string_view name);

}  // namespace veltrin::config
