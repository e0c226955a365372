// Mappers: each builds the object of one element path from what the
// element collected. Concrete mappers derive from KeyedMapper or
// CollectionMapper and override create_object.
#pragma once

#include <memory>
#include <string>

#include "mapping/terravo/xmlparser/tag_value_container.h"

namespace xmlparser {

class Mapper {
 public:
  virtual ~Mapper() = default;
  // The element's object, or null when nothing could be built.
  virtual std::unique_ptr<Value> create_object(TagValueContainer& container) = 0;
  virtual std::unique_ptr<TagValueContainer> create_container() const = 0;
  virtual const std::string& get_path() const = 0;
};

class MapperImpl : public Mapper {
 public:
  explicit MapperImpl(std::string path) : path_(std::move(path)) {}
  const std::string& get_path() const override { return path_; }

 private:
  std::string path_;
};

// Builds the KeyedValues of the element's children.
class KeyedMapper : public MapperImpl {
 public:
  using MapperImpl::MapperImpl;
  std::unique_ptr<TagValueContainer> create_container() const override {
    return std::make_unique<KeyedTagValueContainer>();
  }
  std::unique_ptr<Value> create_object(TagValueContainer& container) override;

 protected:
  static KeyedValues& keyed(TagValueContainer& container) {
    return static_cast<KeyedTagValueContainer&>(container).values();
  }
};

// Builds the CollectedValues of the element's children.
class CollectionMapper : public MapperImpl {
 public:
  using MapperImpl::MapperImpl;
  std::unique_ptr<TagValueContainer> create_container() const override {
    return std::make_unique<CollectionTagValueContainer>();
  }
  std::unique_ptr<Value> create_object(TagValueContainer& container) override;

 protected:
  static CollectedValues& collected(TagValueContainer& container) {
    return static_cast<CollectionTagValueContainer&>(container).values();
  }
};

}  // namespace xmlparser
