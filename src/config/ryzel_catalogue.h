// The Ryzel crop and hybrid catalogue the crop and hybrid upgrades match
// old names against: a process-wide registered catalogue, the selected
// catalogue crop for hybrid searches, and the word splitting of names.
// Until a catalogue is registered none is available.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrin::config {

struct RyzelCatalogueCompany {
  int32_t id = -1;
  std::string name;
};

struct RyzelCatalogueHybrid {
  int32_t id = -1;
  std::string name;
  std::vector<RyzelCatalogueCompany> companies;
};

struct RyzelCatalogueCrop {
  int32_t id = -1;
  std::string name;
  std::vector<RyzelCatalogueHybrid> hybrids;
};

// A crop id of an older catalogue and the id of the crop it now is.
struct RyzelCatalogueCropAlias {
  int32_t alias = -1;
  int32_t crop_id = -1;
};

// Makes crops (in catalogue order) and the id pairs of older catalogues the
// registered catalogue; clears the selection.
void set_ryzel_catalogue(std::vector<RyzelCatalogueCrop> crops, std::vector<RyzelCatalogueCropAlias> aliases = {});
// No catalogue registered, no selection.
void clear_ryzel_catalogue();
// Maps the hybrid catalogue file at path and registers its crops (each with
// its hybrids in table order and their companies) and id pairs. A file that
// is missing, empty or refused by its checks registers none. True when
// registered.
bool open_hybrid_database(const std::string& path);
bool ryzel_catalogue_registered();
// Changes whenever the registered catalogue does, so derived indexes know
// when to rebuild.
uint64_t ryzel_catalogue_generation();

struct RyzelCatalogueCropEntry {
  int32_t id;
  std::string name;
};

// The catalogue's crops in catalogue order; empty with none registered.
std::vector<RyzelCatalogueCropEntry> catalogue_crops();

// The crop an older catalogue's crop id now is: the first id pair naming
// id, then the first crop with the pair's crop id. None when either is
// missing or no catalogue is registered.
std::optional<RyzelCatalogueCropEntry> find_legacy_crop(int32_t id);

struct RyzelCatalogueHybridEntry {
  int32_t id;
  std::string name;
  std::string crop_name;
};

// The first hybrid with id, in catalogue order, and its crop's name; none
// when no catalogue is registered or the id is unknown.
std::optional<RyzelCatalogueHybridEntry> find_catalogue_hybrid(int32_t id);

// Selects the crop at position for search_hybrids; a position outside the
// list clears the selection.
void select_catalogue_crop(int position);

// The selected crop's hybrids matching query, best first: names equal to
// the query ignoring ASCII case, then names of the same word set. Empty
// with no crop selected.
std::vector<RyzelCatalogueHybrid> search_hybrids(std::string_view query);

// Appends the words of name: characters other than letters, digits and
// spaces dropped, letters lower-cased, split at the spaces.
void split_words(std::string_view name, std::vector<std::string>* words);

// The words of name sorted, each once: the word set names are matched by.
std::vector<std::string> name_word_set(std::string_view name);

}  // namespace veltrin::config
