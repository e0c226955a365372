// orv_ctgen DESCRIPTOR_SET NOTES OUT_DIR SCHEMA...: writes the change-tracking
// layer's generated code for the named schema files of a descriptor set made
// with protoc --descriptor_set_out --include_imports.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ct_code_writer.h"
#include "ct_schema_model.h"

namespace {

google::protobuf::FileDescriptorSet read_descriptor_set(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  google::protobuf::FileDescriptorSet set;
  if (!in || !set.ParseFromIstream(&in)) {
    throw std::runtime_error("cannot read the descriptor set " + path);
  }
  return set;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: orv_ctgen DESCRIPTOR_SET NOTES OUT_DIR SCHEMA...\n";
    return 2;
  }
  try {
    const google::protobuf::FileDescriptorSet set = read_descriptor_set(argv[1]);
    google::protobuf::DescriptorPool pool;
    for (const google::protobuf::FileDescriptorProto& file : set.file()) {
      if (pool.BuildFile(file) == nullptr) {
        throw std::runtime_error("the descriptor set's " + file.name() + " does not build");
      }
    }
    const std::vector<std::string> schemas(argv + 4, argv + argc);
    const auto model =
        veltrin::config::ctgen::build_schema_model(pool, schemas, veltrin::config::ctgen::read_schema_notes(argv[2]));
    veltrin::config::ctgen::write_generated_code(model, argv[3]);
  } catch (const std::exception& error) {
    std::cerr << "orv_ctgen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
