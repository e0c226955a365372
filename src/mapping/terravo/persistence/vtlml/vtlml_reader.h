// Reads a VTLML field file back into the field model. A file that cannot
// be read to its end, lacks attributes, zones or the field id, or holds a
// ring that makes no polygon or has more points than a VTLML ring may hold
// reads as status 2; so does, unread, one larger than a VTLML file may be
// (vtlml_text_pass.h), with "VTLMLReader read: " and the refusal logged as
// an error.
#pragma once

#include <memory>
#include <string>

#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/model/vtlml/vtlml_field.h"
#include "mapping/terravo/persistence/field_read_result.h"

namespace terravo::persistence::vtlml {

class VTLMLReadResult : public FieldReadResult {
 public:
  // The caller takes the field over from the result.
  explicit VTLMLReadResult(terravo::model::vtlml::VTLMLField* field)
      : FieldReadResult(field != nullptr ? kRead : kNotRead), field_(field) {}
  terravo::model::vtlml::VTLMLField* get_field() const { return field_; }

 private:
  terravo::model::vtlml::VTLMLField* field_;
};

class VTLMLReader {
 public:
  // The logger is not owned.
  VTLMLReader(std::string file_name, ::logging::ILogger* logger) : file_name_(std::move(file_name)), logger_(logger) {}
  virtual ~VTLMLReader() = default;
  // A new result owned by the caller.
  VTLMLReadResult* read() const;

 private:
  std::string file_name_;
  ::logging::ILogger* logger_;
};

}  // namespace terravo::persistence::vtlml
