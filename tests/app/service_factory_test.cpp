/*
 * Puts a factory into the shared slot and checks that it makes distinct field services of the
 * implementing class.
 */
#include "app/service_factory.h"

#include <gtest/gtest.h>

#include "gui/data_management/field/field_service.h"

TEST(ServiceFactoryTest, FactoryInTheSlotCreatesFieldServices) {
  Service::ServiceFactory::instance() = std::make_unique<ServiceImpl::ServiceFactoryImpl>();
  std::unique_ptr<Service::FieldService> first = Service::ServiceFactory::instance()->createFieldService();
  std::unique_ptr<Service::FieldService> second = Service::ServiceFactory::instance()->createFieldService();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(dynamic_cast<ServiceImpl::FieldServiceImpl*>(first.get()), nullptr);
  // Empties the slot, so that later tests do not find this factory.
  Service::ServiceFactory::instance().reset();
}
