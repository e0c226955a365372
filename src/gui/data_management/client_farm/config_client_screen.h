// The client screen: window 51 sets clients up, window 55 picks the client
// a field moves to; a picked client leads on to the farm screen (50 or 54).
#pragma once

#include "gui/data_management/client_farm/client_farm_pick_screen.h"

namespace Gui {

class ConfigClientScreen final : public ClientFarmPickScreen {
 public:
  explicit ConfigClientScreen(int32_t window_id);

 protected:
  std::string current_name() const override;
  bool fill_list() override;
  bool pick(const std::string& name) override;
  FieldStoreOperation create_operation(const std::string& name) const override;
  FieldStoreOperation rename_operation(const std::string& current, const std::string& name) const override;
  FieldStoreOperation remove_operation(const std::string& name) const override;
};

}  // namespace Gui
