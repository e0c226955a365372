/*
 * Narrows a cell value to text before the key lookup, so a null or non-text value matches nothing.
 */
#include "mapping/terravo/file_parser/query.h"

namespace file_parser {

bool Query::matches(const ColumnValue* value) const {
  const auto* text = dynamic_cast<const StringColumnValue*>(value);
  return text != nullptr && matches(std::string_view(text->get_value()));
}

}  // namespace file_parser
