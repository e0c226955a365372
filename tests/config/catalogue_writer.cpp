#include "config/catalogue_writer.h"

#include <algorithm>
#include <map>
#include <memory>

#include "config/catalogues/catalogue_search.h"

namespace veltrin::config::catalogue_files {
namespace {

struct TreeNode {
  std::map<char, std::unique_ptr<TreeNode>> children;
  std::vector<uint32_t> postings;
};

void add_word(TreeNode* root, const std::string& word, uint32_t position) {
  TreeNode* node = root;
  for (const char letter : word) {
    std::unique_ptr<TreeNode>& child = node->children[letter];
    if (!child) child = std::make_unique<TreeNode>();
    node = child.get();
    if (node->postings.empty() || node->postings.back() != position) node->postings.push_back(position);
  }
}

// The node, its edges, its posting list, then its children's subtrees.
std::vector<uint8_t> write_node(const TreeNode& node, uint32_t too_many_from) {
  const auto edges = static_cast<uint32_t>(node.children.size());
  const auto count = static_cast<uint32_t>(node.postings.size());
  const bool too_many = too_many_from != 0 && count >= too_many_from;
  const size_t list = 8 + 8 * size_t{edges};
  std::vector<std::vector<uint8_t>> subtrees;
  size_t size = list + (too_many ? 0 : 4 * size_t{count});
  for (const auto& entry : node.children) {
    subtrees.push_back(write_node(*entry.second, too_many_from));
    size += subtrees.back().size();
  }
  ByteWriter out(size);
  out.put_u32(0, edges | count << 8 | (too_many ? 0x80000000u : 0));
  if (!too_many && count != 0) out.put_offset(4, list);
  size_t at = too_many ? list : out.put_words(list, node.postings);
  size_t edge = 8;
  auto subtree = subtrees.begin();
  for (const auto& entry : node.children) {
    out.put_u32(edge, static_cast<uint8_t>(entry.first));
    out.put_offset(edge + 4, at);
    out.put_bytes(at, *subtree);
    at += subtree->size();
    ++subtree;
    edge += 8;
  }
  return out.take();
}

}  // namespace

void ByteWriter::put_u32(size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void ByteWriter::put_offset(size_t field, size_t target) {
  put_i32(field, static_cast<int32_t>(static_cast<int64_t>(target) - static_cast<int64_t>(field)));
}

void ByteWriter::put_table(size_t field, size_t count, size_t first) {
  put_u32(field, static_cast<uint32_t>(count));
  put_offset(field + 4, first);
}

void ByteWriter::put_text(size_t field, const std::string& text) {
  put_offset(field, bytes_.size());
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  bytes_.push_back(0);
}

void ByteWriter::put_bytes(size_t at, const std::vector<uint8_t>& bytes) {
  std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
}

size_t ByteWriter::put_words(size_t at, const std::vector<uint32_t>& values) {
  for (const uint32_t value : values) {
    put_u32(at, value);
    at += 4;
  }
  return at;
}

void write_companies(ByteWriter* out, size_t first, const std::vector<WrittenCompany>& companies) {
  for (size_t i = 0; i < companies.size(); ++i) {
    out->put_i32(first + 8 * i, companies[i].id);
    out->put_text(first + 8 * i + 4, companies[i].name);
  }
}

std::vector<uint8_t> write_search_tree(const std::vector<IndexedText>& texts, uint32_t too_many_from) {
  TreeNode root;
  for (const IndexedText& text : texts) {
    std::vector<std::string> words;
    tokenize_search_text(text.text, &words);
    for (const std::string& word : words) add_word(&root, word, text.position);
  }
  return write_node(root, too_many_from);
}

}  // namespace veltrin::config::catalogue_files
