// A test program for the kill test: in the folder given, it runs the
// configuration manager's start-up, then saves a new configuration set
// again and again until it is killed. Every set carries one number in all
// three files: "save N" is the GPS model in the planter data and the one
// field's name in the client/farm/field data and in the text. It reports
// the number of each set it saved as a line on standard output, and ends
// when a save fails.
//
//   config_save_loop FOLDER FIRST_NUMBER
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "config/change_set/change_set.h"
#include "config_manager/client_farm_field_files.h"
#include "config_manager/config_loading.h"
#include "config_manager/config_manager.h"
#include "ct_generated/ct_wrappers.h"
#include "manager_test_support.h"

namespace {

veltrin::protobuf::ClientFarmFieldConfig tree_named(const std::string& name) {
  veltrin::protobuf::ClientFarmFieldConfig tree;
  tree.add_client()->set_name("Client");
  tree.mutable_client(0)->add_farm()->set_name("Farm");
  tree.mutable_client(0)->mutable_farm(0)->add_field()->set_name(name);
  return tree;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || chdir(argv[1]) != 0) return 2;
  long number = std::strtol(argv[2], nullptr, 10);
  config_test::FakeCffStore store;
  ThreadComm::set_client_farm_field_files(&store);
  ThreadComm::DUConfigManagerImpl::start();
  ThreadComm::load_configuration_at_startup();
  for (;;) {
    const std::string saved = std::to_string(++number);
    const std::string name = "save " + saved;
    store.set_tree(tree_named(name));
    {
      const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> change;
      change->mutable_gps()->set_model(name);
    }
    if (!ThreadComm::config_request_save().ok) return 4;
    config_test::take_posted_packets();
    const std::string report = saved + "\n";
    if (write(STDOUT_FILENO, report.data(), report.size()) != static_cast<ssize_t>(report.size())) return 3;
  }
}
