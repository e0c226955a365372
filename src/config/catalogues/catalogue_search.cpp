/*
 * A query's words each get a cursor that descends a character tree, and the result is the
 * intersection of the position lists at the nodes reached. The cursors share one index, which
 * remembers the nodes it has checked. Its child, header and posting reads test nothing themselves,
 * so a node must pass check_node before it is used; set_root and step see to that. Call set_root
 * first, then set_query, and matches only after set_query returned true.
 */
#include "config/catalogues/catalogue_search.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "config/catalogues/catalogue_bytes.h"

namespace veltrin::config {
namespace {

using catalogue_bytes::Bounds;
using catalogue_bytes::load_u32;

// A node's header word holds the edge count in bits 0 to 7, the posting count in bits 8 to 30 and
// the too-many mark in bit 31. 0x00000302 means 2 edges and 3 postings.
constexpr uint32_t kSearchEdgeMask = 0xff;
constexpr uint32_t kSearchTooManyBit = 0x80000000u;
// The header word is followed by the self-relative offset of the posting list. The edges come
// next, each with its letter in byte 0 and the child's self-relative offset at byte 4.
constexpr size_t kSearchNodeSize = 8;
constexpr size_t kSearchEdgeSize = 8;

uint32_t edge_count(uint32_t header) { return header & kSearchEdgeMask; }
uint32_t stored_posting_count(uint32_t header) { return (header & ~kSearchTooManyBit) >> 8; }
// With the mark set, a count may still be stored but no list is read for it.
bool lists_postings(uint32_t header) { return (header & kSearchTooManyBit) == 0 && stored_posting_count(header) != 0; }

}  // namespace

// Deleted characters join their neighbours: "AB-12 c" gives "ab12" and "c", and a tab between two
// letters makes them one word.
void tokenize_search_text(const std::string& text, std::vector<std::string>* words) {
  std::string kept;
  kept.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ' ' || (byte < 0x80 && std::isalnum(byte) != 0)) kept += static_cast<char>(std::tolower(byte));
  }
  std::istringstream stream(kept);
  std::string word;
  while (stream >> word) words->push_back(word);
}

SearchIndex::SearchIndex(const uint8_t* bytes, size_t size, uint32_t record_count)
    : bytes_(bytes), size_(size), record_count_(record_count) {}

// Checks this node only; its children are checked when a cursor reaches them. Failures are not
// remembered.
bool SearchIndex::check_node(size_t node) {
  if (node == kDeadEnd || checked_.count(node) != 0) return true;
  const Bounds bounds{bytes_, size_};
  if (bytes_ == nullptr || !bounds.holds(node, kSearchNodeSize)) return false;
  const uint32_t head = header(node);
  if (!bounds.holds(node + kSearchNodeSize, uint64_t{edge_count(head)} * kSearchEdgeSize)) return false;
  if (lists_postings(head)) {
    const std::optional<size_t> list = bounds.target(node + 4);
    const uint32_t count = stored_posting_count(head);
    if (!list || !bounds.holds(*list, uint64_t{count} * 4)) return false;
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t position = load_u32(bytes_ + *list + 4 * i);
      // The merge in matches relies on strict ascent, so a repeated position fails too.
      if (position >= record_count_ || (i > 0 && position <= load_u32(bytes_ + *list + 4 * (i - 1)))) return false;
    }
  }
  checked_.insert(node);
  return true;
}

std::optional<size_t> SearchIndex::child(size_t node, char letter) const {
  const uint32_t edges = edge_count(header(node));
  for (uint32_t i = 0; i < edges; ++i) {
    const size_t edge = node + kSearchNodeSize + kSearchEdgeSize * i;
    if (bytes_[edge] == static_cast<uint8_t>(letter)) return Bounds{bytes_, size_}.target(edge + 4);
  }
  // The dead end has a header of 0 and thus no edges, so a further letter leads back to it without
  // reading the bytes.
  return kDeadEnd;
}

uint32_t SearchIndex::header(size_t node) const { return node == kDeadEnd ? 0 : load_u32(bytes_ + node); }

uint32_t SearchIndex::posting(size_t node, uint32_t i) const {
  // A negative offset works through unsigned wrap-around: node 100 with offset -40 gives 104 - 40
  // = 64.
  const size_t list = node + 4 + static_cast<size_t>(catalogue_bytes::load_i32(bytes_ + node + 4));
  return load_u32(bytes_ + list + 4 * static_cast<size_t>(i));
}

// The path holds the root plus one node per matched letter, so it is one longer than matched_.
SearchCursor::SearchCursor(SearchIndex* index, size_t root) : index_(index), path_{root} {}

// On failure the cursor stays where it was. The dead end is pushed like a real node, which lets
// back undo it.
bool SearchCursor::step(char letter) {
  const std::optional<size_t> next = index_->child(path_.back(), letter);
  if (!next || !index_->check_node(*next)) return false;
  path_.push_back(*next);
  matched_ += letter;
  return true;
}

void SearchCursor::back(size_t n) {
  const size_t steps = std::min(n, path_.size() - 1);
  path_.resize(path_.size() - steps);
  matched_.resize(matched_.size() - steps);
}

bool SearchCursor::too_many() const { return (header() & kSearchTooManyBit) != 0; }

uint32_t SearchCursor::posting_count() const { return lists_postings(header()) ? stored_posting_count(header()) : 0; }

uint32_t SearchCursor::posting(uint32_t i) const { return index_->posting(path_.back(), i); }

bool CatalogueSearch::set_root(std::optional<size_t> root) {
  cursors_.clear();
  // The old root goes before the new one is checked, so a failure leaves the search idle.
  root_.reset();
  if (root && !index_->check_node(*root)) return false;
  root_ = root;
  return true;
}

bool CatalogueSearch::set_query(const char* text) {
  if (!root_) return true;
  words_.clear();
  tokenize_search_text(text, &words_);
  // Cursors belong to words by place in the query. Those kept retain their path, new ones start at
  // the root.
  cursors_.resize(words_.size(), SearchCursor(index_, *root_));
  for (size_t k = 0; k < words_.size(); ++k) {
    const std::string& word = words_[k];
    SearchCursor& cursor = cursors_[k];
    for (size_t i = 0; i < word.size();) {
      if (i >= cursor.matched().size()) {
        if (!cursor.step(word[i])) return false;
        ++i;
      } else if (word[i] != cursor.matched()[i]) {
        // i stays put, so the next pass steps along the new letter. From "corn" to "cob" this goes
        // back two letters to "co", then steps to "b".
        cursor.back(cursor.matched().size() - i);
      } else {
        ++i;
      }
    }
    if (cursor.matched().size() > word.size()) cursor.back(cursor.matched().size() - word.size());
  }
  return true;
}

void CatalogueSearch::matches(std::vector<uint32_t>* out, bool* too_many) const {
  out->clear();
  *too_many = true;
  // Without cursors the flag stays true, so an empty query reports too many.
  for (const SearchCursor& cursor : cursors_) {
    if (!cursor.too_many()) *too_many = false;
  }
  if (*too_many) return;
  std::vector<uint32_t> next(cursors_.size(), 0);
  uint32_t candidate = 0;
  // The candidate rises until all narrowing lists contain it. For {1,4,9} and {4,7,9} it goes 0,
  // 1, 4 (a match), then 9 (a match).
  for (;;) {
    bool raised = false;
    for (size_t k = 0; k < cursors_.size(); ++k) {
      const SearchCursor& cursor = cursors_[k];
      if (cursor.too_many()) continue;
      const uint32_t count = cursor.posting_count();
      while (next[k] < count && cursor.posting(next[k]) < candidate) ++next[k];
      // One exhausted list rules out further matches. A word at the dead end therefore yields
      // none.
      if (next[k] == count) return;
      if (cursor.posting(next[k]) > candidate) {
        candidate = cursor.posting(next[k]);
        raised = true;
      }
    }
    if (!raised) {
      out->push_back(candidate);
      // Moves past the match, which would otherwise be found again without end.
      for (uint32_t& p : next) ++p;
    }
  }
}

}  // namespace veltrin::config
