/*
 * Keeps one catalogue for the whole process behind a mutex, which each public function that
 * touches it takes for its full duration. Opening drops the old catalogue, maps the new file and
 * indexes it; selecting a crop then points the search at that crop's tree, and only after that
 * does search text have an effect. Damage found by the search closes the catalogue but keeps the
 * mapping, while an explicit close or reopen releases it.
 */
#include "config/catalogues/ryzel_catalogue.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "config/catalogues/catalogue_search.h"
#include "io/mapped_file.h"

namespace veltrin::config {

namespace {

struct HybridDatabase {
  std::mutex mutex;
  // Held while open, and after damage was found, so that records handed
  // out before stay readable.
  std::shared_ptr<io::MappedFile> file;
  HybridCatalogueFile records;
  SearchIndex index;
  // The search keeps a pointer to index, so index is always assigned in place.
  CatalogueSearch search{&index};
  std::optional<uint32_t> selected_crop;
  std::optional<uint32_t> selected_hybrid;
  // Grows by one on every close, including the one that starts each open, so a refused open also
  // changes it.
  uint64_t generation = 0;

  // Not open; the mapping stays when keep_file.
  void close(bool keep_file) {
    // Views given out earlier point into the mapping; dropping it is left to open and close, which
    // callers know to end the life of records.
    if (!keep_file) file.reset();
    records = HybridCatalogueFile();
    index = SearchIndex();
    (void)search.set_root(std::nullopt);
    selected_crop.reset();
    selected_hybrid.reset();
    ++generation;
  }
};

HybridDatabase& database() {
  // Built on first use, and the language guarantees that concurrent first calls construct it once.
  static HybridDatabase catalogue;
  return catalogue;
}

// What use gives of the catalogue, under its lock.
template <typename Use>
auto with_database(Use use) {
  HybridDatabase& db = database();
  // std::mutex is not recursive: code running under this lock must go through db.records and never
  // call the public functions of this file, or it would deadlock.
  std::lock_guard lock(db.mutex);
  return use(db);
}

}  // namespace

bool open_hybrid_database(const std::string& path) {
  HybridDatabase& db = database();
  std::lock_guard lock(db.mutex);
  // Done before the new file is tried, so a refused file leaves no catalogue open rather than the
  // old one. The lock hides the state in between.
  db.close(false);
  auto file = std::make_shared<io::MappedFile>(path, 0);
  const auto* bytes = static_cast<const uint8_t*>(file->map(false));
  // On refusal the local file still owns the mapping, and it is released on return.
  if (!db.records.open(bytes, file->mappedSize())) return false;
  db.file = std::move(file);
  // No search root is set here; the search stays idle until a crop is selected.
  db.index = SearchIndex(bytes, db.file->mappedSize(), db.records.hybrid_count());
  return true;
}

void close_hybrid_database() {
  HybridDatabase& db = database();
  std::lock_guard lock(db.mutex);
  db.close(false);
}

bool hybrid_database_is_open() {
  return with_database([](HybridDatabase& db) { return db.records.is_open(); });
}

uint64_t hybrid_database_generation() {
  return with_database([](HybridDatabase& db) { return db.generation; });
}

uint32_t hybrid_database_crop_count() {
  return with_database([](HybridDatabase& db) { return db.records.crop_count(); });
}

uint32_t hybrid_database_company_count() {
  return with_database([](HybridDatabase& db) { return db.records.company_count(); });
}

uint32_t hybrid_database_hybrid_count() {
  return with_database([](HybridDatabase& db) { return db.records.hybrid_count(); });
}

uint32_t hybrid_database_crop_alias_count() {
  return with_database([](HybridDatabase& db) { return db.records.crop_alias_count(); });
}

std::optional<HydbCrop> hybrid_database_crop(uint32_t position) {
  return with_database([&](HybridDatabase& db) -> std::optional<HydbCrop> {
    if (position >= db.records.crop_count()) return std::nullopt;
    return db.records.crop(position);
  });
}

std::optional<CatalogueCompanyRecord> hybrid_database_company(uint32_t position) {
  return with_database([&](HybridDatabase& db) -> std::optional<CatalogueCompanyRecord> {
    if (position >= db.records.company_count()) return std::nullopt;
    return db.records.company(position);
  });
}

std::optional<HydbHybrid> hybrid_database_hybrid(uint32_t position) {
  return with_database([&](HybridDatabase& db) -> std::optional<HydbHybrid> {
    if (position >= db.records.hybrid_count()) return std::nullopt;
    return db.records.hybrid(position);
  });
}

std::optional<HydbCropAlias> hybrid_database_crop_alias(uint32_t position) {
  return with_database([&](HybridDatabase& db) -> std::optional<HydbCropAlias> {
    if (position >= db.records.crop_alias_count()) return std::nullopt;
    return db.records.crop_alias(position);
  });
}

std::optional<CatalogueCompanyRecord> hybrid_database_hybrid_company(uint32_t hybrid_position, uint32_t entry) {
  HybridDatabase& db = database();
  std::lock_guard lock(db.mutex);
  // The hybrid's own count can only be read once its position is known to be in range, hence the
  // order of the tests.
  if (hybrid_position >= db.records.hybrid_count() || entry >= db.records.hybrid(hybrid_position).company_count) {
    return std::nullopt;
  }
  return db.records.company(db.records.hybrid_company(hybrid_position, entry));
}

std::optional<HydbHybrid> find_catalogue_hybrid(int32_t id) {
  HybridDatabase& db = database();
  std::lock_guard lock(db.mutex);
  // A linear scan in table order, so with duplicate ids the lowest position wins; the cost grows
  // with the hybrid count.
  for (uint32_t i = 0; i < db.records.hybrid_count(); ++i) {
    if (db.records.hybrid(i).id == id) return db.records.hybrid(i);
  }
  return std::nullopt;
}

std::optional<HydbCrop> find_catalogue_crop_by_alias(int32_t id) {
  HybridDatabase& db = database();
  std::lock_guard lock(db.mutex);
  for (uint32_t i = 0; i < db.records.crop_alias_count(); ++i) {
    // Only the first alias with this id decides. If it names crop 7 and no crop has id 7, the
    // result is none, even when a later alias with the same id names an existing crop.
    if (db.records.crop_alias(i).alias != id) continue;
    const int32_t crop_id = db.records.crop_alias(i).crop_id;
    for (uint32_t k = 0; k < db.records.crop_count(); ++k) {
      if (db.records.crop(k).id == crop_id) return db.records.crop(k);
    }
    return std::nullopt;
  }
  return std::nullopt;
}

void select_catalogue_crop(uint32_t position) {
  HybridDatabase& db = database();
  std::lock_guard lock(db.mutex);
  // Reset before the range test, so both outcomes drop the hybrid.
  db.selected_hybrid.reset();
  if (position >= db.records.crop_count()) {
    db.selected_crop.reset();
    (void)db.search.set_root(std::nullopt);
    return;
  }
  db.selected_crop = position;
  // The root offset comes from the checked crop record, but its node can still be refused. Closing
  // then also clears the selected_crop set just above, so no selection outlives the records it
  // indexes.
  if (!db.search.set_root(db.records.crop(position).index_root)) db.close(true);
}

void select_catalogue_hybrid(uint32_t position) {
  HybridDatabase& db = database();
  std::lock_guard lock(db.mutex);
  db.selected_hybrid.reset();
  // A position beyond the count leaves the reset in force. The hybrid is not compared with the
  // selected crop.
  if (position < db.records.hybrid_count()) db.selected_hybrid = position;
}

std::optional<HydbCrop> selected_catalogue_crop() {
  HybridDatabase& db = database();
  std::lock_guard lock(db.mutex);
  if (!db.selected_crop) return std::nullopt;
  // The stored position needs no new range check: close clears the selections whenever the records
  // are replaced.
  return db.records.crop(*db.selected_crop);
}

std::optional<HydbHybrid> selected_catalogue_hybrid() {
  HybridDatabase& db = database();
  std::lock_guard lock(db.mutex);
  if (!db.selected_hybrid) return std::nullopt;
  return db.records.hybrid(*db.selected_hybrid);
}

void set_hybrid_search_text(const char* text) {
  HybridDatabase& db = database();
  std::lock_guard lock(db.mutex);
  // Without a crop the text is not passed on at all, so it is not remembered for a crop selected
  // later.
  if (db.selected_crop && !db.search.set_query(text)) db.close(true);
}

void matching_catalogue_hybrids(std::vector<uint32_t>* out, bool* too_many) {
  HybridDatabase& db = database();
  std::lock_guard lock(db.mutex);
  db.search.matches(out, too_many);
}

std::vector<std::string> crop_name_words(std::string_view name) {
  std::vector<std::string> words;
  tokenize_search_text(std::string(name), &words);
  // std::unique removes only adjacent repeats, so the sort must come first. The words corn, sweet,
  // corn become corn, sweet, and names that differ only in word order or repetition give equal
  // lists.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

}  // namespace veltrin::config
