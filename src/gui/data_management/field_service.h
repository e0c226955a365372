// The field service of data management and the data-access object it owns.
#pragma once

#include <memory>

namespace DAOImpl {
class FieldDAOImpl {};
}  // namespace DAOImpl

namespace Service {
class FieldService {
 public:
  virtual ~FieldService() = default;
};
}  // namespace Service

namespace ServiceImpl {
class FieldServiceImpl : public Service::FieldService {
 public:
  explicit FieldServiceImpl(std::unique_ptr<DAOImpl::FieldDAOImpl> dao) : dao_(std::move(dao)) {}

 private:
  std::unique_ptr<DAOImpl::FieldDAOImpl> dao_;
};
}  // namespace ServiceImpl
