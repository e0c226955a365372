include(${CMAKE_CURRENT_LIST_DIR}/model.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/row_state.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/outputs.cmake OPTIONAL)
