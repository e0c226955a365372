// The word-prefix search of a catalogue file: the query cut into lower-case
// words, one cursor per word walking the file's character tree letter by
// letter, and the record positions listed under every word's node. Each
// node is checked against the bytes on its first visit; a node that does
// not fit them makes the search report the index damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace veltrin::config {

// Appends the words of text: characters other than letters, digits and
// the space deleted, letters lower-cased, split at the spaces.
void tokenize_search_text(const std::string& text, std::vector<std::string>* words);

// The nodes of one catalogue's search trees, inside bytes that outlive it,
// with postings that are positions below record_count.
class SearchIndex {
 public:
  // The node no letter leads out of and that lists nothing.
  static constexpr size_t kDeadEnd = SIZE_MAX;

  SearchIndex() = default;
  SearchIndex(const uint8_t* bytes, size_t size, uint32_t record_count);

  // True when the node at offset lies inside the bytes with its edges and
  // posting list, and its postings ascend strictly below record_count.
  // Each node is checked once; the dead end always passes.
  bool check_node(size_t node);
  // The child of node along letter: kDeadEnd when no edge has the letter,
  // none when the edge leads outside the bytes. Node checked.
  std::optional<size_t> child(size_t node, char letter) const;
  uint32_t header(size_t node) const;
  // Posting i of a checked node that stores its list.
  uint32_t posting(size_t node, uint32_t i) const;

 private:
  const uint8_t* bytes_ = nullptr;
  size_t size_ = 0;
  uint32_t record_count_ = 0;
  std::unordered_set<size_t> checked_;
};

// The path of one query word through a tree, from its root.
class SearchCursor {
 public:
  SearchCursor(SearchIndex* index, size_t root);

  // One letter forward (onto the dead end when the tree has no such
  // edge); false when the node reached does not fit the bytes.
  [[nodiscard]] bool step(char letter);
  // n letters back, never below the root.
  void back(size_t n);
  const std::string& matched() const { return matched_; }

  // Queries on the current node. Live: it has edges or postings or is
  // marked too many, so it is not the dead end.
  bool is_live() const { return header() != 0; }
  bool too_many() const;
  uint32_t posting_count() const;
  uint32_t posting(uint32_t i) const;

 private:
  uint32_t header() const { return index_->header(path_.back()); }

  SearchIndex* index_;
  std::vector<size_t> path_;
  std::string matched_;
};

class CatalogueSearch {
 public:
  explicit CatalogueSearch(SearchIndex* index) : index_(index) {}

  // The tree in use (none: idle); drops every cursor. False when the root
  // does not fit the bytes (the search is then idle).
  [[nodiscard]] bool set_root(std::optional<size_t> root);
  // Brings the cursors in line with the words of text, re-walking only
  // what changed; nothing while idle. False when a node reached does not
  // fit the bytes.
  [[nodiscard]] bool set_query(const char* text);
  // The ascending positions listed under the node of every narrowing
  // cursor (one not too many); too_many when no cursor narrows.
  void matches(std::vector<uint32_t>* out, bool* too_many) const;

 private:
  SearchIndex* index_;
  std::optional<size_t> root_;
  std::vector<SearchCursor> cursors_;
  std::vector<std::string> words_;
};

}  // namespace veltrin::config
