// Writes a VTLML field (its soil map units and prescription) as a VTLML
// 1.2.0 file. One writer serves one save.
#pragma once

#include <string>

#include "mapping/terravo/model/vtlml/vtlml_field.h"
#include "mapping/terravo/persistence/field_write_result.h"

namespace terravo::persistence::vtlml {

class VTLMLWriter {
 public:
  VTLMLWriter(std::string path, std::string version) : path_(std::move(path)), version_(std::move(version)) {}
  virtual ~VTLMLWriter() = default;

  // A new result owned by the caller: written only when every byte and the
  // close succeeded. Inside-pivot rates are copied onto their outside twins
  // in the model.
  FieldWriteResult* write(const terravo::model::vtlml::VTLMLField* field);

 private:
  std::string path_;
  std::string version_;
};

}  // namespace terravo::persistence::vtlml
