// One shape while a handler looks at it: its rings with their points and
// running signed area, and its attribute row.
#pragma once

#include <shapefil.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geo/prescription/shape_records.h"
#include "mapping/geo/geo_factory.h"
#include "mapping/terravo/shapefile/shape_attribute.h"

// One ring of a shape: its vertex range and the points added so far.
class ShapeObjectPart {
 public:
  explicit ShapeObjectPart(const geo::GeoFactory* factory) : factory_(factory) {}
  ShapeObjectPart(const ShapeObjectPart&) = delete;
  ShapeObjectPart& operator=(const ShapeObjectPart&) = delete;
  virtual ~ShapeObjectPart() = default;

  // Appends a copy of point and adds its edge from the previous point to the
  // twice-signed area: positive counter-clockwise, negative clockwise.
  void add_point(const geo::GeoPoint& point);
  bool is_counter_clockwise() const { return area2_ > 0; }
  bool is_clockwise() const { return area2_ < 0; }
  float get_area2() const { return area2_; }
  // Null until the first point is added.
  const geo::GeoSequence* get_points() const { return points_.get(); }
  std::size_t point_count() const { return points_ == nullptr ? 0 : points_->get_points().size(); }
  int32_t get_start() const { return start_; }
  void set_start(int32_t start) { start_ = start; }
  int32_t get_count() const { return count_; }
  void set_count(int32_t count) { count_ = count; }

 private:
  const geo::GeoFactory* factory_;
  std::unique_ptr<geo::GeoSequence> points_;
  int32_t start_ = 0;
  int32_t count_ = 0;
  float area2_ = 0.0F;
  bool has_prev_ = false;
  geo::GeoPoint prev_{0.0, 0.0};
};

namespace shapefile {

class ShapeObject {
 public:
  // shape has passed the record checks; db may be null (field_count 0).
  ShapeObject(veltrin::mapping::ShapeRecord shape, int32_t field_count, int32_t record, DBFHandle db,
              const std::vector<std::string>* field_names, const geo::GeoFactory* factory);
  ShapeObject(const ShapeObject&) = delete;
  ShapeObject& operator=(const ShapeObject&) = delete;
  virtual ~ShapeObject() = default;

  // Builds the rings and reads the attribute row; throws ShapeErrorException
  // for a part that is not a ring or a cell the table cannot give.
  void load();
  const std::vector<std::unique_ptr<ShapeObjectPart>>& get_rings() const { return rings_; }
  ShapeAttributes get_attributes() const { return attributes_; }
  // "Name: <name> Value: <value> " per attribute, in name order.
  std::string attributes_text() const;
  int32_t get_record() const { return record_; }
  // The library's record, with its bounds.
  const SHPObject& get_shape() const { return *shape_; }

 private:
  void load_rings();
  void load_attributes();

  veltrin::mapping::ShapeRecord shape_;
  std::vector<std::unique_ptr<ShapeObjectPart>> rings_;
  ShapeAttributes attributes_;
  const std::vector<std::string>* field_names_;
  int32_t field_count_;
  int32_t record_;
  DBFHandle db_;
  const geo::GeoFactory* factory_;
};

}  // namespace shapefile
