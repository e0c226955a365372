/*
 * Translates between wrapper addresses and places in the configuration tree. locate_wrappers
 * searches the live tree depth first and records the steps to each wanted wrapper, resolve_wrapper
 * follows such steps back down to a wrapper, and field_path_text spells them out. All three start
 * at CTPlanterConfig_validation_table and move to the child's table with every step, so the root
 * passed in must be the wrapper that table describes.
 */
#include "config/validation/tree_field_path.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <unordered_map>

#include "ct_generated/ct_validation_tables.h"

namespace veltrin::config {
namespace {

const CTValidationTable& validation_table_of(const CTMessageTable* message) {
  // Built once, on the first call, and only read afterwards. A message table without a validation
  // table makes at() throw std::out_of_range.
  static const std::unordered_map<const CTMessageTable*, const CTValidationTable*> by_message = [] {
    std::unordered_map<const CTMessageTable*, const CTValidationTable*> tables;
    for (const CTValidationTable* table : ct_validation_tables()) tables.emplace(table->message, table);
    return tables;
  }();
  return *by_message.at(message);
}

// The table's entry of the field; null when the table has none.
const CTFieldInfo* field_info(const CTValidationTable& table, const CTField* field) {
  const std::span<const CTFieldInfo> fields = table.message->fields;
  const auto found =
      std::find_if(fields.begin(), fields.end(), [&](const CTFieldInfo& info) { return info.descriptor() == field; });
  return found != fields.end() ? &*found : nullptr;
}

// Agrees with TreeStep's equality except for distinct descriptors that share a type name and a
// number, which count as equivalent here.
bool step_less(const TreeStep& a, const TreeStep& b) {
  return std::forward_as_tuple(a.field->message_name, a.field->field_number, a.index) <
         std::forward_as_tuple(b.field->message_name, b.field->field_number, b.index);
}

// Keeps a reference to the wanted set, which must outlive the search. steps_ is the path to the
// wrapper being visited: each push is matched by a pop after the visit.
class WrapperSearch {
 public:
  explicit WrapperSearch(const std::set<const CTMessage*>& wanted) : wanted_(wanted) {}

  void visit(CTMessage& wrapper, const CTValidationTable& table) {
    if (wanted_.contains(&wrapper)) found_.emplace(&wrapper, steps_);
    const std::span<const CTFieldInfo> fields = table.message->fields;
    for (std::size_t i = 0; i < fields.size() && !done(); ++i) {
      CTMessage* (*child_at)(CTMessage&, int) = table.steps[i].child;
      if (child_at == nullptr) continue;
      const CTValidationTable& child_table = validation_table_of(fields[i].child);
      // A list is read from index 0 until child_at returns null, so two elements take the calls 0,
      // 1 and 2. A sub-message is asked for once, with -1, and the check on index below leaves the
      // loop after that visit.
      const int first = fields[i].repeated ? 0 : -1;
      for (int index = first; !done(); ++index) {
        CTMessage* child = child_at(wrapper, index);
        if (child == nullptr) break;
        steps_.push_back(TreeStep{fields[i].descriptor(), index});
        visit(*child, child_table);
        steps_.pop_back();
        if (index < 0) break;
      }
    }
  }

  std::map<const CTMessage*, std::vector<TreeStep>> take() { return std::move(found_); }

 private:
  // Comparing sizes is enough because found_ only receives members of wanted_. Wrappers that are
  // not in the tree keep this false, and the whole tree is then walked.
  bool done() const { return found_.size() == wanted_.size(); }

  const std::set<const CTMessage*>& wanted_;
  std::vector<TreeStep> steps_;
  std::map<const CTMessage*, std::vector<TreeStep>> found_;
};

}  // namespace

bool operator<(const TreeFieldPath& a, const TreeFieldPath& b) {
  if (a.field != b.field) {
    if (const int names = a.field->message_name.compare(b.field->message_name); names != 0) return names < 0;
    if (a.field->field_number != b.field->field_number) return a.field->field_number < b.field->field_number;
  }
  if (a.steps != b.steps) {
    return std::lexicographical_compare(a.steps.begin(), a.steps.end(), b.steps.begin(), b.steps.end(), step_less);
  }
  // Reached with equal steps; the address then separates different descriptors that share a type
  // name and number, and gives false for equal paths.
  return std::less<const CTField*>()(a.field, b.field);
}

std::map<const CTMessage*, std::vector<TreeStep>> locate_wrappers(CTMessage& root,
                                                                  const std::set<const CTMessage*>& wanted) {
  WrapperSearch search(wanted);
  if (!wanted.empty()) search.visit(root, CTPlanterConfig_validation_table);
  return search.take();
}

CTMessage* resolve_wrapper(CTMessage& root, const std::vector<TreeStep>& steps) {
  CTMessage* wrapper = &root;
  const CTValidationTable* table = &CTPlanterConfig_validation_table;
  for (const TreeStep& step : steps) {
    const CTFieldInfo* field = field_info(*table, step.field);
    if (field == nullptr) return nullptr;
    // The entry's distance from the start of the field table is also the index of its step.
    CTMessage* (*child_at)(CTMessage&, int) =
        table->steps[static_cast<std::size_t>(field - table->message->fields.data())].child;
    if (child_at == nullptr) return nullptr;
    wrapper = child_at(*wrapper, step.index);
    if (wrapper == nullptr) return nullptr;
    table = &validation_table_of(field->child);
  }
  return wrapper;
}

// Reads only the tables, not the tree, so an index beyond its list is still printed. A step with
// index 3 adds the name and "[3].", one with -1 the name and a dot. An unknown step ends the text
// with "?" at once, while an unknown last field keeps the path before it.
std::string field_path_text(const TreeFieldPath& place) {
  std::string text;
  const CTValidationTable* table = &CTPlanterConfig_validation_table;
  for (const TreeStep& step : place.steps) {
    const CTFieldInfo* field = field_info(*table, step.field);
    if (field == nullptr || field->child == nullptr) return text + "?";
    text += field->name;
    if (step.index >= 0) text += "[" + std::to_string(step.index) + "]";
    text += ".";
    table = &validation_table_of(field->child);
  }
  const CTFieldInfo* field = field_info(*table, place.field);
  return text + (field != nullptr ? field->name : "?");
}

}  // namespace veltrin::config
