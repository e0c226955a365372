// What the creation of a soil-map field gives: a status and the field;
// posted to the GUI when a job creates the field.
#pragma once

#include <cstdint>
#include <memory>

#include "mapping/terravo/model/vtlml/vtlml_field.h"
#include "packets/gui_result_packets.h"

namespace terravo::usda {

class NewFieldResult : public GuiResult {
 public:
  static constexpr int32_t kCreated = 1;
  static constexpr int32_t kShapeInError = 2;
  // The boundary had to be corrected; or-ed into the other statuses.
  static constexpr int32_t kBoundaryCorrected = 4;
  // No soil shapefile, no zone inside the boundary, or a file or shape that
  // could not be read.
  static constexpr int32_t kNoField = 6;

  NewFieldResult() = default;
  NewFieldResult(const NewFieldResult&) = delete;
  NewFieldResult& operator=(const NewFieldResult&) = delete;

  int32_t get_status() const { return status_; }
  void set_status(int32_t status) { status_ = status; }
  // Null when no field was created.
  terravo::model::vtlml::VTLMLField* get_field() const { return field_.get(); }
  // The caller takes the field.
  terravo::model::vtlml::VTLMLField* take_field() { return field_.release(); }
  // Takes ownership.
  void set_field(terravo::model::vtlml::VTLMLField* field) { field_.reset(field); }

 private:
  int32_t status_ = 0;
  std::unique_ptr<terravo::model::vtlml::VTLMLField> field_;
};

}  // namespace terravo::usda
