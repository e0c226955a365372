/*
 * Lays out a product catalogue as bytes for the tests to open. It first works out where each
 * section starts and builds the name index, because the writer is created with their combined
 * size. Then it fills in the header, the index, the product records with their company lists, and
 * the companies.
 */
#include "config/product_catalogue_writer.h"

#include <cstddef>

namespace veltrin::config::catalogue_files {

std::vector<uint8_t> write_product_catalogue(const WrittenProductCatalogue& catalogue) {
  const size_t products = 20;
  const size_t companies = products + 20 * catalogue.products.size();
  size_t lists = companies + 8 * catalogue.companies.size();
  const size_t list_start = lists;
  // Moves the position past all company lists to where the index goes, while list_start keeps
  // their beginning. For the sample this is 116 + 4 * 4 = 132.
  for (const WrittenProduct& product : catalogue.products) lists += 4 * product.companies.size();
  std::vector<IndexedText> names;
  for (size_t i = 0; i < catalogue.products.size(); ++i) {
    names.push_back({static_cast<uint32_t>(i), catalogue.products[i].name});
  }
  const std::vector<uint8_t> tree = write_search_tree(names, catalogue.too_many_from);
  ByteWriter out(lists + tree.size());
  out.put_table(0, catalogue.products.size(), products);
  out.put_offset(8, lists);
  out.put_table(12, catalogue.companies.size(), companies);
  out.put_bytes(lists, tree);
  size_t list = list_start;
  for (size_t i = 0; i < catalogue.products.size(); ++i) {
    const WrittenProduct& product = catalogue.products[i];
    const size_t record = products + 20 * i;
    out.put_i32(record, product.id);
    out.put_text(record + 4, product.name);
    // The flags fill the low eight bits and the count starts at bit 8, so flags 2 with one company
    // gives 2 + 256 = 258.
    out.put_u32(record + 12, static_cast<uint32_t>(product.flags | product.companies.size() << 8));
    out.put_offset(record + 16, list);
    list = out.put_words(list, product.companies);
  }
  write_companies(&out, companies, catalogue.companies);
  return out.take();
}

// Tests rely on these exact counts, ids and names, including the byte offsets that follow from
// them.
WrittenProductCatalogue sample_product_catalogue() {
  return {{{31, "Rowguard 3G", 2, {0}},
           {32, "Furrow Shield 4G", 0, {0, 1}},
           {33, "Seedline 20G", 0, {}},
           {31, "Later Guard", 0, {1}}},
          {{70, "Prairie Crop Care"}, {71, "Northfield Ag"}}};
}

}  // namespace veltrin::config::catalogue_files
