/*
 * Turns one shapelib record into rings with signed areas and a map of attribute cells. The
 * constructor only stores what it is given; load() builds the rings and then reads the table row,
 * so both results are empty until it has run. Call load() once per object, since a second call
 * appends the rings again.
 */
#include "mapping/terravo/shapefile/shape_object.h"

#include <algorithm>
#include <utility>

#include "mapping/terravo/shapefile/shape_exceptions.h"

void ShapeObjectPart::add_point(const geo::GeoPoint& point) {
  if (points_ == nullptr) points_.reset(factory_->create_sequence());
  points_->add_point(point);
  // The first point has no edge and no closing edge is supplied, so the area is complete only when
  // the last point repeats the first. The unit square (0,0), (1,0), (1,1), (0,1), (0,0), in
  // latitude and longitude, adds 0, -1, -1 and 0: -2 is clockwise and twice the area of 1.
  if (has_prev_) {
    const double edge = prev_.get_longitude() * point.get_latitude() - point.get_longitude() * prev_.get_latitude();
    area2_ = static_cast<float>(area2_ + edge);
  }
  prev_ = point;
  has_prev_ = true;
}

namespace shapefile {

ShapeObject::ShapeObject(veltrin::mapping::ShapeRecord shape, int32_t field_count, int32_t record, DBFHandle db,
                         const std::vector<std::string>* field_names, const geo::GeoFactory* factory)
    : shape_(std::move(shape)),
      field_names_(field_names),
      field_count_(field_count),
      record_(record),
      db_(db),
      factory_(factory) {}

void ShapeObject::load() {
  load_rings();
  load_attributes();
}

void ShapeObject::load_rings() {
  const SHPObject& shape = *shape_;
  for (int k = 0; k < shape.nParts; ++k) {
    if (shape.panPartType[k] != SHPP_RING) throw ShapeErrorException();
    auto ring = std::make_unique<ShapeObjectPart>(factory_);
    // A part ends where the next one starts, and the last at the vertex count: starts 0 and 5 with
    // 9 vertices give counts 5 and 4.
    const int end = k + 1 < shape.nParts ? shape.panPartStart[k + 1] : shape.nVertices;
    ring->set_start(shape.panPartStart[k]);
    ring->set_count(end - shape.panPartStart[k]);
    rings_.push_back(std::move(ring));
  }
  for (const auto& ring : rings_) {
    for (int32_t i = ring->get_start(); i < ring->get_start() + ring->get_count(); ++i) {
      ring->add_point(geo::GeoPoint(shape.padfY[i], shape.padfX[i]));
    }
  }
}

void ShapeObject::load_attributes() {
  if (db_ == nullptr) return;
  const int32_t fields = std::min(field_count_, static_cast<int32_t>(field_names_->size()));
  for (int32_t field = 0; field < fields; ++field) {
    // The library reuses its buffer for the next read, so the text is copied into a ShapeAttribute
    // within this pass.
    const char* text = DBFReadStringAttribute(db_, record_, field);
    if (text == nullptr) throw ShapeErrorException();
    const DBFFieldType library_type = DBFGetFieldInfo(db_, field, nullptr, nullptr, nullptr);
    int32_t type = kFieldInvalid;
    if (library_type == FTString || library_type == FTInteger || library_type == FTDouble ||
        library_type == FTLogical) {
      type = static_cast<int32_t>(library_type);
    }
    const std::string& name = (*field_names_)[static_cast<std::size_t>(field)];
    // When two columns share a name, the later one replaces the earlier.
    attributes_.insert_or_assign(name, ShapeAttribute(name, text, record_, field, type));
  }
}

std::string ShapeObject::attributes_text() const {
  std::string text;
  for (const auto& [name, attribute] : attributes_) text += "Name: " + name + " Value: " + attribute.get_value() + " ";
  return text;
}

}  // namespace shapefile
