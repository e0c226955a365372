/*
 * Gives mappers access to what an element collected and to the parse's shared geometry factory.
 * The factory lives in the SharedObjects table under one name, so containers attached to the same
 * table get the same factory; attach must come before either factory call.
 */
#include "mapping/terravo/xmlparser/tag_value_container.h"

#include "mapping/terravo/logging/logger.h"

namespace xmlparser {
namespace {

constexpr const char* kGeomFactoryName = "geom_factory";

::logging::NullLogger& parse_geometry_logger() {
  static ::logging::NullLogger logger;
  return logger;
}

}  // namespace

std::unique_ptr<Value> SharedObjects::release(const std::string& name) {
  const auto found = objects_.find(name);
  if (found == objects_.end()) return nullptr;
  std::unique_ptr<Value> value = std::move(found->second);
  objects_.erase(found);
  return value;
}

std::string KeyedValues::take_text(const std::string& tag, const std::string& fallback) {
  // The text is moved out, so a second call for the same tag returns the fallback.
  const std::unique_ptr<std::string> text = take_value<std::string>(tag);
  return text == nullptr ? fallback : *text;
}

geo::GeoFactory* TagValueContainer::get_geom_factory() const {
  if (auto* factory = shared_->get<geo::GeoFactory>(kGeomFactoryName)) return factory;
  geo::GeoFactoryProvider provider(&parse_geometry_logger());
  shared_->put(kGeomFactoryName, make_value(std::unique_ptr<geo::GeoFactory>(provider.get_factory())));
  return shared_->get<geo::GeoFactory>(kGeomFactoryName);
}

std::unique_ptr<geo::GeoFactory> TagValueContainer::take_geom_factory() const {
  // Makes sure there is an entry to release; after the release a later get_geom_factory builds a
  // new factory.
  get_geom_factory();
  const std::unique_ptr<Value> value = shared_->release(kGeomFactoryName);
  return take<geo::GeoFactory>(value.get());
}

}  // namespace xmlparser
