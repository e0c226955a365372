/*
 * Turns the life of a handle into packets that each carry its file name: an open at construction,
 * writes in between and a close at destruction.
 */
#include "datalog/data_log_handle.h"

#include "datalog/data_log_packet.h"

DataLogHandle::DataLogHandle(std::string_view name, int32_t flags) : name_(name) {
  post_data_log_packet(LOGGING_IN_OPEN, name_, flags);
}

DataLogHandle::~DataLogHandle() { post_data_log_packet(LOGGING_IN_CLOSE, name_); }

void DataLogHandle::write_line(std::string_view text) { write(text, true); }

void DataLogHandle::write(std::string_view text, bool newline) {
  if (!newline) {
    post_data_log_packet(LOGGING_IN_WRITE, name_, 0, text);
    return;
  }
  std::string line;
  // Room for the text and its newline, so the line is built without growing again.
  line.reserve(text.size() + 1);
  line.append(text).push_back('\n');
  post_data_log_packet(LOGGING_IN_WRITE, name_, 0, line);
}

void DataLogHandle::write_bytes(const void* data, std::size_t size) {
  post_data_log_packet(LOGGING_IN_WRITE, name_, 0, {static_cast<const char*>(data), size});
}
