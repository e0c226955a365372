// The farm screen: window 50 sets up the farms of the selected client,
// window 54 picks the farm a field moves to; a picked farm leads on to the
// field setup screen (49). Its "Client" tile shows the client and leads
// back to the client screen.
#pragma once

#include "gui/data_management/client_farm/client_farm_pick_screen.h"

namespace Gui {

class ConfigFarmScreen final : public ClientFarmPickScreen {
 public:
  explicit ConfigFarmScreen(int32_t window_id);

 protected:
  std::string current_name() const override;
  bool fill_list() override;
  bool pick(const std::string& name) override;
  FieldStoreOperation create_operation(const std::string& name) const override;
  FieldStoreOperation rename_operation(const std::string& current, const std::string& name) const override;
  FieldStoreOperation remove_operation(const std::string& name) const override;
  // Without a client the client screen opens instead.
  bool check_selection() override;
};

}  // namespace Gui
