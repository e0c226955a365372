/*
 * Streams a document through libxml2's reader while keeping two stacks in ParseState: the tags of
 * the open elements and the mapped elements among them. A start tag pushes its name and, when a
 * mapper is registered for the joined path, a MappedObject. End tags are not watched: the next
 * start tag at the same or a lesser depth makes process_new_node finish what has closed, and
 * finish_objects does the rest at the end of the input. Objects travel upwards through
 * hand_to_parent into the container of the enclosing mapped element.
 */
#include "mapping/terravo/xmlparser/xml_parser.h"

#include <libxml/xmlreader.h>

#include "mapping/maps/vtlml_text_pass.h"

namespace xmlparser {
namespace {

// libxml2's messages on damaged files would go to stderr.
void ignore_mapping_reader_error(void*, xmlErrorPtr) {}

// Joins the first count tags, outermost first: {"a", "b", "c"} with count 2 gives "a/b". Mappers
// are looked up by exactly this form, without a leading slash.
std::string joined_tags(const std::vector<std::string>& tags, std::size_t count) {
  std::string path;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) path += '/';
    path += tags[i];
  }
  return path;
}

}  // namespace

struct XMLParser::ParseState {
  // Declared first so that it outlives the containers that refer to it.
  SharedObjects shared;
  // Open elements from the root down; after each start tag its size is last_depth + 1.
  std::vector<std::string> tags;
  std::vector<std::unique_ptr<MappedObject>> mapped;
  int last_depth = 0;
};

// The container comes from the parameter, since the member mapper_ is declared last and is not yet
// set at that point.
MappedObject::MappedObject(std::string path, Mapper* mapper, SharedObjects* shared)
    : container_(mapper->create_container()), path_(std::move(path)), mapper_(mapper) {
  container_->attach(shared);
}

XMLParser::XMLParser(std::string file_name, ::logging::ILogger* logger)
    : file_name_(std::move(file_name)), logger_(logger) {}

// own_logger_ is declared before logger_, so it already exists when logger_ takes its address;
// keep that order in the class.
XMLParser::XMLParser(std::string file_name)
    : file_name_(std::move(file_name)), own_logger_(std::make_unique<::logging::NullLogger>()),
      logger_(own_logger_.get()) {}

void XMLParser::add_mapper(Mapper* mapper) { mappers_[mapper->get_path()].reset(mapper); }

std::string XMLParser::current_path(const ParseState& state) const {
  return joined_tags(state.tags, state.tags.size());
}

std::string XMLParser::parent_path(const ParseState& state) const {
  return joined_tags(state.tags, state.tags.empty() ? 0 : state.tags.size() - 1);
}

std::string XMLParser::current_tag(const ParseState& state) const {
  return state.tags.empty() ? std::string() : state.tags.back();
}

// Call this after the finished element has left state.mapped but before its tag is popped: back()
// is then the enclosing mapped element, and current_tag still names the child. Unmapped levels in
// between are skipped. Without an enclosing mapped element the object is dropped.
void XMLParser::hand_to_parent(ParseState& state, std::unique_ptr<Value> object) const {
  if (object != nullptr && !state.mapped.empty()) state.mapped.back()->container().add({current_tag(state), std::move(object)});
}

std::unique_ptr<Value> XMLParser::parse() {
  logger_->log_trace("XMLParser parse, file name: %s", file_name_.c_str());
  ParseState state;
  const std::string name = "safe:" + file_name_;
  const std::unique_ptr<xmlTextReader, decltype(&xmlFreeTextReader)> owned_reader(
      xmlReaderForFile(name.c_str(), nullptr, Mapping::kVtlmlReaderOptions), xmlFreeTextReader);
  xmlTextReaderPtr reader = owned_reader.get();
  if (reader == nullptr) {
    logger_->log_error("Unable to read: %s", file_name_.c_str());
    return nullptr;
  }
  xmlTextReaderSetStructuredErrorHandler(reader, ignore_mapping_reader_error, nullptr);
  int status = 0;
  // The reader returns 1 for a node, 0 at the end of the document and a negative number on an
  // error.
  while ((status = xmlTextReaderRead(reader)) == 1) {
    const int type = xmlTextReaderNodeType(reader);
    if (type == XML_READER_TYPE_ELEMENT) {
      const xmlChar* local_name = xmlTextReaderConstLocalName(reader);
      const std::string tag = local_name == nullptr ? std::string() : reinterpret_cast<const char*>(local_name);
      logger_->log_trace("Parsing tag: %s", tag.c_str());
      const int depth = xmlTextReaderDepth(reader);
      // A depth no greater than the last one means that at least the last element has closed. It
      // must be finished before the new tag is pushed, or the new path would be built on top of
      // it.
      if (depth <= state.last_depth && !state.tags.empty()) process_new_node(state, depth);
      state.tags.push_back(tag);
      const std::string path = current_path(state);
      logger_->log_trace("Current path: %s", path.c_str());
      state.last_depth = depth;
      const auto mapper = mappers_.find(path);
      if (mapper != mappers_.end()) {
        logger_->log_trace("Found mapper for path: %s", path.c_str());
        state.mapped.push_back(std::make_unique<MappedObject>(path, mapper->second.get(), &state.shared));
      } else {
        logger_->log_trace("Unable to find mapper for path: %s", path.c_str());
      }
    } else if (type == XML_READER_TYPE_TEXT) {
      const xmlChar* value = xmlTextReaderConstValue(reader);
      auto text = std::make_unique<std::string>(value == nullptr ? "" : reinterpret_cast<const char*>(value));
      logger_->log_trace("Processing text node: %s", text->c_str());
      // Text is kept only when the innermost mapped element is the direct parent of the current
      // tag. With a mapper for "a/b", the text of "a/b/c" is stored under "c", while that of
      // "a/b/c/d" is passed over.
      if (!state.mapped.empty() && state.mapped.back()->get_path() == parent_path(state)) {
        logger_->log_trace("Adding mapped tag: %s value: %s", current_tag(state).c_str(), text->c_str());
        state.mapped.back()->container().add({current_tag(state), make_value(std::move(text))});
      } else {
        logger_->log_trace("Unable to map tag: %s", text->c_str());
      }
    }
  }
  std::unique_ptr<Value> result;
  // An error at any point discards the whole parse, even if some objects were already built.
  if (status == 0) {
    result = finish_objects(state);
  } else {
    logger_->log_error("Unable to read: %s", file_name_.c_str());
  }
  // After a failed read this drops the elements still open without building their objects.
  state.mapped.clear();
  logger_->log_trace("XMLParser exiting parse");
  return result;
}

// Closes the levels from last_depth up to depth, innermost first, so children reach their parent's
// container before the parent is built. With last_depth 3 and depth 2 it pops two tags, leaving
// two: the ancestors of the new element.
void XMLParser::process_new_node(ParseState& state, int depth) {
  logger_->log_trace("XMLParser process_new_node");
  for (int level = state.last_depth; level >= depth && !state.tags.empty(); --level) {
    const std::string path = current_path(state);
    if (state.mapped.empty()) {
      logger_->log_trace("Null current mapped object, path: %s", path.c_str());
    } else {
      const std::string mapped_path = state.mapped.back()->get_path();
      logger_->log_trace("Processing mapped object, tag: %s", mapped_path.c_str());
      if (mapped_path == path) {
        logger_->log_trace("Mapped object, tag: %s matches current path: %s", mapped_path.c_str(), path.c_str());
        // Taken off the stack first, so that hand_to_parent finds the enclosing element at the
        // back and not this one.
        std::unique_ptr<MappedObject> finished = std::move(state.mapped.back());
        state.mapped.pop_back();
        std::unique_ptr<Value> object = finished->create_object();
        if (object != nullptr) {
          logger_->log_trace("Mapped object created, tag: %s matches current path: %s", mapped_path.c_str(),
                             path.c_str());
          hand_to_parent(state, std::move(object));
        } else {
          logger_->log_trace("Null mapped object, tag: %s for path: %s", mapped_path.c_str(), path.c_str());
        }
      } else {
        logger_->log_trace("Mapped object, tag: %s does not match current path: %s", mapped_path.c_str(),
                           path.c_str());
      }
    }
    state.tags.pop_back();
  }
  logger_->log_trace("XMLParser exiting process_new_node");
}

// At the end of the document every open element is finished, innermost
// first, the last element read included (also when it is mapped); the
// object of the outermost one is the result.
std::unique_ptr<Value> XMLParser::finish_objects(ParseState& state) {
  logger_->log_trace("Entering create objects phase");
  std::unique_ptr<Value> result;
  while (!state.tags.empty()) {
    if (!state.mapped.empty() && state.mapped.back()->get_path() == current_path(state)) {
      std::unique_ptr<MappedObject> finished = std::move(state.mapped.back());
      state.mapped.pop_back();
      std::unique_ptr<Value> object = finished->create_object();
      if (object != nullptr && !state.mapped.empty()) {
        logger_->log_trace("Adding mapped object for tag: %s", current_tag(state).c_str());
        hand_to_parent(state, std::move(object));
      } else {
        logger_->log_trace("Null mapped object or mapped object size <=0");
        // Only with no mapped element left is this the final result; a null stored further in is
        // overwritten when an outer element finishes.
        result = std::move(object);
      }
    }
    logger_->log_trace("Popping tags");
    state.tags.pop_back();
  }
  return result;
}

}  // namespace xmlparser
