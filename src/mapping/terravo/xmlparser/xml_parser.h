// Turns one XML document into application objects in a single forward
// pass: a mapper per element path builds the element's object once the
// element is complete, from its children's texts and objects; the object
// of the outermost mapped element is the result. A document the reader
// cannot read to its end gives no result.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/xmlparser/mapper.h"

namespace xmlparser {

// One mapped element that has started and is not yet finished.
class MappedObject {
 public:
  MappedObject(std::string path, Mapper* mapper, SharedObjects* shared);
  virtual ~MappedObject() = default;
  const std::string& get_path() const { return path_; }
  Mapper* get_mapper() const { return mapper_; }
  TagValueContainer& container() { return *container_; }
  std::unique_ptr<Value> create_object() { return mapper_->create_object(*container_); }

 private:
  std::unique_ptr<TagValueContainer> container_;
  std::string path_;
  Mapper* mapper_;
};

class XMLParser {
 public:
  // The logger is not owned.
  XMLParser(std::string file_name, ::logging::ILogger* logger);
  explicit XMLParser(std::string file_name);
  XMLParser(const XMLParser&) = delete;
  XMLParser& operator=(const XMLParser&) = delete;
  virtual ~XMLParser() = default;

  // Takes ownership; replaces a mapper of the same path.
  void add_mapper(Mapper* mapper);
  // The object of the outermost mapped element, or null.
  std::unique_ptr<Value> parse();

 private:
  struct ParseState;

  void process_new_node(ParseState& state, int depth);
  std::unique_ptr<Value> finish_objects(ParseState& state);
  // Hands a finished element's object to the open mapped element below it.
  void hand_to_parent(ParseState& state, std::unique_ptr<Value> object) const;
  std::string current_path(const ParseState& state) const;
  std::string parent_path(const ParseState& state) const;
  std::string current_tag(const ParseState& state) const;

  std::string file_name_;
  std::map<std::string, std::unique_ptr<Mapper>> mappers_;
  std::unique_ptr<::logging::NullLogger> own_logger_;
  ::logging::ILogger* logger_;
};

}  // namespace xmlparser
