// What one open mapped element collects from its children: keyed by tag or
// listed in arrival order, with the parse's shared object table.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mapping/geo/geo_factory.h"
#include "mapping/terravo/xmlparser/mapped_value.h"

namespace xmlparser {

// One value with the local name of the element it came from.
struct TagValue {
  std::string tag;
  std::unique_ptr<Value> value;
};

// Objects shared by the mappers of one parse, by name.
class SharedObjects {
 public:
  // The object under name when it is a T, else null.
  template <class T>
  T* get(const std::string& name) const {
    const auto found = objects_.find(name);
    if (found == objects_.end()) return nullptr;
    auto* typed = dynamic_cast<ObjectValue<T>*>(found->second.get());
    return typed == nullptr ? nullptr : typed->object.get();
  }
  void put(const std::string& name, std::unique_ptr<Value> value) { objects_[name] = std::move(value); }
  std::unique_ptr<Value> release(const std::string& name);

 private:
  std::map<std::string, std::unique_ptr<Value>> objects_;
};

class TagValueContainer {
 public:
  virtual ~TagValueContainer() = default;
  virtual void add(TagValue tag_value) = 0;

  void attach(SharedObjects* shared) { shared_ = shared; }
  SharedObjects& shared() const { return *shared_; }
  // The parse's geometry factory, made (with a null logger) on first use;
  // it stays with the parse until take_geom_factory hands it on.
  geo::GeoFactory* get_geom_factory() const;
  std::unique_ptr<geo::GeoFactory> take_geom_factory() const;

 private:
  SharedObjects* shared_ = nullptr;
};

// Values by tag; a later value of the same tag replaces the earlier one.
class KeyedValues {
 public:
  void add(TagValue tag_value) { values_[tag_value.tag] = std::move(tag_value.value); }
  // The object under tag when it is a T, else null; a text is a std::string.
  template <class T>
  std::unique_ptr<T> take_value(const std::string& tag) {
    const auto found = values_.find(tag);
    return found == values_.end() ? nullptr : take<T>(found->second.get());
  }
  // The text under tag, or fallback when there is none.
  std::string take_text(const std::string& tag, const std::string& fallback = "");

 private:
  std::map<std::string, std::unique_ptr<Value>> values_;
};

// Values in arrival order, whatever their tags.
struct CollectedValues {
  std::vector<std::unique_ptr<Value>> values;

  // Every value that holds a T, in order.
  template <class T>
  std::vector<std::unique_ptr<T>> take_all() {
    std::vector<std::unique_ptr<T>> objects;
    for (auto& value : values) {
      if (std::unique_ptr<T> object = take<T>(value.get())) objects.push_back(std::move(object));
    }
    return objects;
  }
};

class KeyedTagValueContainer : public TagValueContainer {
 public:
  void add(TagValue tag_value) override { values_.add(std::move(tag_value)); }
  KeyedValues& values() { return values_; }

 private:
  KeyedValues values_;
};

class CollectionTagValueContainer : public TagValueContainer {
 public:
  void add(TagValue tag_value) override { values_.values.push_back(std::move(tag_value.value)); }
  CollectedValues& values() { return values_; }

 private:
  CollectedValues values_;
};

}  // namespace xmlparser
