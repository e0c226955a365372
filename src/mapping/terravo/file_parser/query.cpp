#include "mapping/terravo/file_parser/query.h"

namespace file_parser {

bool Query::matches(const ColumnValue* value) const {
  const auto* text = dynamic_cast<const StringColumnValue*>(value);
  return text != nullptr && keys_.count(text->get_value()) != 0;
}

}  // namespace file_parser
