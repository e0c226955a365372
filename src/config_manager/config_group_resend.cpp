#include "config_manager/config_group_resend.h"

#include "config_manager/config_distribution.h"
#include "config_manager/config_manager.h"

void config_manager_resend_group(int /*group*/, bool send_now) {
  if (send_now) ThreadComm::distribute_config(ThreadComm::config_in_force());
}
