/*
 * Keeps one process-wide catalogue of crops and their hybrids behind a mutex and answers lookups
 * with copies, so results stay valid after the catalogue is replaced. It is filled directly
 * through set_ryzel_catalogue or from a mapped file by open_hybrid_database, which ends in the
 * same call. Hybrid searches need a crop selected first, and registering or clearing a catalogue
 * drops that selection. Names are compared first as text ignoring case, then as sorted sets of
 * words.
 */
#include "config/ryzel_catalogue.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>

#include "config/hybrid_catalogue_file.h"
#include "io/mapped_file.h"

namespace veltrin::config {

namespace {

// The mutex guards all the other fields. selected is a position in crops, so whatever replaces
// crops must reset it under the same lock.
struct CatalogueState {
  std::mutex mutex;
  bool registered = false;
  uint64_t generation = 0;
  std::vector<RyzelCatalogueCrop> crops;
  std::vector<RyzelCatalogueCropAlias> aliases;
  std::optional<std::size_t> selected;
};

// The static is built on the first call, and the language makes that safe between threads.
CatalogueState& state() {
  static CatalogueState catalogue;
  return catalogue;
}

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts matter because std::tolower is undefined for negative char values.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

void set_ryzel_catalogue(std::vector<RyzelCatalogueCrop> crops, std::vector<RyzelCatalogueCropAlias> aliases) {
  CatalogueState& catalogue = state();
  std::lock_guard lock(catalogue.mutex);
  catalogue.crops = std::move(crops);
  catalogue.aliases = std::move(aliases);
  catalogue.registered = true;
  catalogue.selected.reset();
  // Counts registrations, not differences: registering the same data again also changes the
  // number.
  ++catalogue.generation;
}

void clear_ryzel_catalogue() {
  CatalogueState& catalogue = state();
  std::lock_guard lock(catalogue.mutex);
  catalogue.crops.clear();
  catalogue.aliases.clear();
  catalogue.registered = false;
  catalogue.selected.reset();
  ++catalogue.generation;
}

// The names are copied into strings because the catalogue outlives the local mapping.
bool open_hybrid_database(const std::string& path) {
  io::MappedFile mapping(path, 0);
  const auto* bytes = static_cast<const uint8_t*>(mapping.map(false));
  HybridCatalogueFile file;
  if (!file.open(bytes, mapping.mappedSize())) {
    // A failed open also drops a catalogue registered earlier.
    clear_ryzel_catalogue();
    return false;
  }
  std::vector<RyzelCatalogueCrop> crops(file.crop_count());
  for (uint32_t i = 0; i < file.crop_count(); ++i) {
    crops[i].id = file.crop(i).id;
    crops[i].name = std::string(file.crop(i).name);
  }
  for (uint32_t i = 0; i < file.hybrid_count(); ++i) {
    const CatalogueHybridRecord record = file.hybrid(i);
    // crop_position is a place in crops, not a crop id. The reference holds only until the next
    // hybrid is added to the same crop, so it is filled straight away.
    RyzelCatalogueHybrid& hybrid = crops[record.crop_position].hybrids.emplace_back();
    hybrid.id = record.id;
    hybrid.name = std::string(record.name);
    for (uint32_t k = 0; k < record.company_count; ++k) {
      const CatalogueCompanyRecord company = file.company(file.hybrid_company(i, k));
      hybrid.companies.push_back({company.id, std::string(company.name)});
    }
  }
  std::vector<RyzelCatalogueCropAlias> aliases;
  for (uint32_t i = 0; i < file.crop_alias_count(); ++i) {
    aliases.push_back({file.crop_alias(i).alias, file.crop_alias(i).crop_id});
  }
  // The lists are built without the lock, which set_ryzel_catalogue takes itself, so readers see
  // the old catalogue or the complete new one.
  set_ryzel_catalogue(std::move(crops), std::move(aliases));
  return true;
}

bool ryzel_catalogue_registered() {
  CatalogueState& catalogue = state();
  std::lock_guard lock(catalogue.mutex);
  return catalogue.registered;
}

uint64_t ryzel_catalogue_generation() {
  CatalogueState& catalogue = state();
  std::lock_guard lock(catalogue.mutex);
  return catalogue.generation;
}

std::vector<RyzelCatalogueCropEntry> catalogue_crops() {
  CatalogueState& catalogue = state();
  std::lock_guard lock(catalogue.mutex);
  std::vector<RyzelCatalogueCropEntry> entries;
  entries.reserve(catalogue.crops.size());
  for (const RyzelCatalogueCrop& crop : catalogue.crops) entries.push_back({crop.id, crop.name});
  return entries;
}

// Only the first pair for id counts: if its crop is missing, later pairs with the same alias are
// not tried.
std::optional<RyzelCatalogueCropEntry> find_legacy_crop(int32_t id) {
  CatalogueState& catalogue = state();
  std::lock_guard lock(catalogue.mutex);
  const auto alias = std::find_if(catalogue.aliases.begin(), catalogue.aliases.end(),
                                  [&](const RyzelCatalogueCropAlias& pair) { return pair.alias == id; });
  if (alias == catalogue.aliases.end()) return std::nullopt;
  for (const RyzelCatalogueCrop& crop : catalogue.crops) {
    if (crop.id == alias->crop_id) return RyzelCatalogueCropEntry{crop.id, crop.name};
  }
  return std::nullopt;
}

std::optional<RyzelCatalogueHybridEntry> find_catalogue_hybrid(int32_t id) {
  CatalogueState& catalogue = state();
  std::lock_guard lock(catalogue.mutex);
  for (const RyzelCatalogueCrop& crop : catalogue.crops) {
    for (const RyzelCatalogueHybrid& hybrid : crop.hybrids) {
      if (hybrid.id == id) return RyzelCatalogueHybridEntry{hybrid.id, hybrid.name, crop.name};
    }
  }
  return std::nullopt;
}

void select_catalogue_crop(int position) {
  CatalogueState& catalogue = state();
  std::lock_guard lock(catalogue.mutex);
  // This check is what lets search_hybrids index crops without one. The negative test comes first
  // because the cast would turn -1 into a huge position.
  if (position < 0 || static_cast<std::size_t>(position) >= catalogue.crops.size()) {
    catalogue.selected.reset();
  } else {
    catalogue.selected = static_cast<std::size_t>(position);
  }
}

std::vector<RyzelCatalogueHybrid> search_hybrids(std::string_view query) {
  CatalogueState& catalogue = state();
  std::lock_guard lock(catalogue.mutex);
  std::vector<RyzelCatalogueHybrid> results;
  if (!catalogue.selected) return results;
  const std::vector<RyzelCatalogueHybrid>& hybrids = catalogue.crops[*catalogue.selected].hybrids;
  for (const RyzelCatalogueHybrid& hybrid : hybrids) {
    if (equal_ignoring_case(hybrid.name, query)) results.push_back(hybrid);
  }
  const std::vector<std::string> query_words = name_word_set(query);
  // A query without letters or digits, such as "--", has no words and would otherwise match other
  // names that have none.
  if (query_words.empty()) return results;
  for (const RyzelCatalogueHybrid& hybrid : hybrids) {
    // Skips names the first pass already returned. For "Gold Rush 7", "GOLD RUSH 7" comes from the
    // first pass and "Rush 7 Gold" from this one.
    if (!equal_ignoring_case(hybrid.name, query) && name_word_set(hybrid.name) == query_words) {
      results.push_back(hybrid);
    }
  }
  return results;
}

std::vector<std::string> name_word_set(std::string_view name) {
  std::vector<std::string> words;
  split_words(name, &words);
  // std::unique removes only neighbouring duplicates, so the sort must come first; it also makes
  // word order irrelevant when two sets are compared.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

// Only the space character splits; other punctuation vanishes and joins its neighbours, so
// "Pro-Max 20" gives "promax" and "20".
void split_words(std::string_view name, std::vector<std::string>* words) {
  std::string word;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ' ') {
      if (!word.empty()) words->push_back(std::move(word));
      // A moved-from string has unspecified contents, so it is cleared before the next word.
      word.clear();
    } else if (std::isalnum(byte) != 0) {
      word += static_cast<char>(std::tolower(byte));
    }
  }
  // The last word has no space after it to trigger the push in the loop.
  if (!word.empty()) words->push_back(std::move(word));
}

}  // namespace veltrin::config
