#include "mapping/maps/vtlml_text_pass.h"

#include <libxml/xmlreader.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Mapping {
namespace {

// libxml2's messages on damaged files would go to stderr; the pass logs
// its own line instead.
void ignore_vtlml_reader_error(void*, xmlErrorPtr) {}

void drop_path_components(std::string& path, int count) {
  for (int i = 0; i < count; ++i) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
      path.clear();
      return;
    }
    path.erase(slash);
  }
}

bool failed_to_parse(const std::string& file_name) {
  debug_printf(DLOG_TS "Failed to parse %s\n", get_current_time_us(), file_name.c_str());
  return false;
}

}  // namespace

std::string vtlml_size_refusal(const std::string& file_name) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file_name, error);
  if (error || size <= kVtlmlMaxFileBytes) return {};
  return file_name + " holds " + std::to_string(size) + " bytes, more than the " + std::to_string(kVtlmlMaxFileBytes) +
         " bytes a VTLML file may hold";
}

bool run_vtlml_pass(const std::string& file_name, VtlmlPassHandler& handler) {
  if (opt::d_vtlml != 0) debug_printf(DLOG_TS "VTLML: _xml_parse()\n", get_current_time_us());
  if (const std::string refusal = vtlml_size_refusal(file_name); !refusal.empty()) {
    debug_printf(DLOG_TS "%s\n", get_current_time_us(), refusal.c_str());
    return failed_to_parse(file_name);
  }
  const std::string name = "safe:" + file_name;
  xmlTextReaderPtr reader = xmlReaderForFile(name.c_str(), nullptr, kVtlmlReaderOptions);
  if (reader == nullptr) {
    debug_printf(DLOG_TS "Error opening XML file: %s\n", get_current_time_us(), file_name.c_str());
    return false;
  }
  xmlTextReaderSetStructuredErrorHandler(reader, ignore_vtlml_reader_error, nullptr);

  std::string path;
  int last_depth = -1;
  bool stopped = false;
  int status = 0;
  while (!stopped && (status = xmlTextReaderRead(reader)) == 1) {
    const int type = xmlTextReaderNodeType(reader);
    if (type == XML_READER_TYPE_ELEMENT) {
      const int depth = xmlTextReaderDepth(reader);
      if (depth == last_depth) {
        drop_path_components(path, 1);
      } else if (depth < last_depth) {
        drop_path_components(path, last_depth - depth + 1);
      }
      const xmlChar* local_name = xmlTextReaderConstLocalName(reader);
      path += '/';
      if (local_name != nullptr) path += reinterpret_cast<const char*>(local_name);
      last_depth = depth;
      stopped = !handler.on_element(path);
    } else if (type == XML_READER_TYPE_TEXT) {
      const xmlChar* value = xmlTextReaderConstValue(reader);
      const char* text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
      if (opt::d_vtlml != 0 && opt::d_dump != 0) {
        debug_printf(DLOG_TS "XML_TEXT_NODE: %s: %s\n", get_current_time_us(), path.c_str(), text);
      }
      stopped = !handler.on_text(path, text);
    }
  }
  xmlFreeTextReader(reader);
  if (stopped || status < 0) return failed_to_parse(file_name);
  return true;
}

}  // namespace Mapping
