/*
 * Turns a catalogue in memory into the bytes of a file in two passes. The first works out where
 * each table, company list and search tree begins; the trees are built here, because the total
 * size depends on theirs. The second writes counts, records and offsets at those positions. Both
 * passes use the same record sizes, so a change to one must be made in each.
 */
#include "config/hybrid_catalogue_writer.h"

#include <cstddef>

namespace veltrin::config::catalogue_files {

std::vector<uint8_t> write_hybrid_catalogue(const WrittenCatalogue& catalogue) {
  // Four header tables of 8 bytes each make 32. For the sample catalogue the later tables start at
  // 56, 80 and 160, the lists at 176 and the first tree at 192.
  const size_t crops = 32;
  const size_t companies = crops + 12 * catalogue.crops.size();
  const size_t hybrids = companies + 8 * catalogue.companies.size();
  const size_t aliases = hybrids + 20 * catalogue.hybrids.size();
  size_t lists = aliases + 8 * catalogue.aliases.size();
  const size_t list_start = lists;
  for (const WrittenHybrid& hybrid : catalogue.hybrids) lists += 4 * hybrid.companies.size();
  std::vector<std::vector<uint8_t>> trees(catalogue.crops.size());
  std::vector<size_t> roots;
  size_t end = lists;
  for (size_t crop = 0; crop < catalogue.crops.size(); ++crop) {
    std::vector<IndexedText> names;
    for (size_t i = 0; i < catalogue.hybrids.size(); ++i) {
      // The tree gets positions in the hybrid table, not ids, as two hybrids may share an id.
      if (catalogue.hybrids[i].crop_position == crop)
        names.push_back({static_cast<uint32_t>(i), catalogue.hybrids[i].name});
    }
    trees[crop] = write_search_tree(names, catalogue.too_many_from);
    roots.push_back(end);
    end += trees[crop].size();
  }
  ByteWriter out(end);
  for (size_t crop = 0; crop < trees.size(); ++crop) out.put_bytes(roots[crop], trees[crop]);
  out.put_table(0, catalogue.crops.size(), crops);
  out.put_table(8, catalogue.companies.size(), companies);
  out.put_table(16, catalogue.hybrids.size(), hybrids);
  out.put_table(24, catalogue.aliases.size(), aliases);
  for (size_t i = 0; i < catalogue.crops.size(); ++i) {
    const size_t record = crops + 12 * i;
    out.put_i32(record, catalogue.crops[i].id);
    out.put_text(record + 4, catalogue.crops[i].name);
    out.put_offset(record + 8, roots[i]);
  }
  write_companies(&out, companies, catalogue.companies);
  size_t list = list_start;
  for (size_t i = 0; i < catalogue.hybrids.size(); ++i) {
    const WrittenHybrid& hybrid = catalogue.hybrids[i];
    const size_t record = hybrids + 20 * i;
    out.put_i32(record, hybrid.id);
    out.put_text(record + 4, hybrid.name);
    out.put_offset(record + 8, crops + 12 * hybrid.crop_position);
    out.put_table(record + 12, hybrid.companies.size(), list);
    // The returned position is where the next list begins, so the lists follow each other in
    // hybrid order: 176, 180, 180 and 188 for the sample, whose second hybrid has no company.
    list = out.put_words(list, hybrid.companies);
  }
  for (size_t i = 0; i < catalogue.aliases.size(); ++i) {
    out.put_i32(aliases + 8 * i, catalogue.aliases[i].alias);
    out.put_i32(aliases + 8 * i + 4, catalogue.aliases[i].crop_id);
  }
  return out.take();
}

// Hybrids name their crop and companies by position, aliases name a crop by id: {8, 3} means
// Soybeans, which stands at position 1.
WrittenCatalogue sample_catalogue() {
  return {{{1, "Corn"}, {3, "Soybeans"}},
          {{10, "Northfield Seeds"}, {11, "Prairie Genetics"}, {12, "Valley Ag"}},
          {{100, "P-1197 AM", 0, {0}}, {101, "DK 62-08", 0, {}}, {200, "AG 2433", 1, {1, 2}}, {100, "Shadow", 1, {2}}},
          {{7, 1}, {8, 3}}};
}

}  // namespace veltrin::config::catalogue_files
