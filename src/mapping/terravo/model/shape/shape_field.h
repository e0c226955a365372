// A field read from a prescription shapefile: one prescription with a zone
// per shape, and the geometry factory its zones were made with.
#pragma once

#include <memory>

#include "mapping/geo/geo_factory.h"
#include "mapping/terravo/model/terravo_field.h"

namespace terravo::model {

class ShapeField : public TerravoField {
 public:
  // Takes ownership of both.
  ShapeField(Rx* rx, geo::GeoFactory* factory) : factory_(factory), rx_(rx) {}
  ShapeField(const ShapeField&) = delete;
  ShapeField& operator=(const ShapeField&) = delete;

  Rx* get_rx() const override { return rx_.get(); }
  geo::GeoExtents* get_extents() const override { return rx_->get_extents(); }

 private:
  // Declared first so the prescription's geometry goes before its factory.
  std::unique_ptr<geo::GeoFactory> factory_;
  std::unique_ptr<Rx> rx_;
};

}  // namespace terravo::model
