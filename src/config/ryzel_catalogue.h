// The Ryzel crop and hybrid catalogue the crop and hybrid upgrades match
// old names against: a process-wide registered catalogue, the selected
// catalogue crop for hybrid searches, and the word splitting of names.
// Until a catalogue is registered none is available.
#pragma once

#include <cstdint>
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

// Makes crops (in catalogue order) the registered catalogue; clears the
// selection.
void set_ryzel_catalogue(std::vector<RyzelCatalogueCrop> crops);
// No catalogue registered, no selection.
void clear_ryzel_catalogue();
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
