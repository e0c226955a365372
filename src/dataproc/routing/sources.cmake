list(APPEND ORV_DATAPROC_SOURCES routing/dc_dispatch.cpp routing/periodic_tasks.cpp routing/system_status_handlers.cpp)
