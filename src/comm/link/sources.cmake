# The data communication thread: its loop, set-up, commands and statistics,
# and its link to the other threads.
list(APPEND ORV_COMM_SOURCES
  link/dc_post.cpp link/data_comm_thread.cpp link/data_comm_setup.cpp link/comm_commands.cpp
  link/field_commands.cpp link/demo_import.cpp link/periph_stats_pass.cpp link/long_frames.cpp
  link/comm_ui_link.cpp link/fatal_stop.cpp link/gps_port_set.cpp)
list(APPEND ORV_COMM_SOURCES link/comm_ready.cpp)
# The gateway link's source stack and the driver of its gateway module.
list(APPEND ORV_COMM_SOURCES link/gateway_sources.cpp link/gateway_setup.cpp)
# The Lintrel modules' data logs.
list(APPEND ORV_COMM_SOURCES link/lintrel_log_channels.cpp)
# The Tessik Connector driver in the link and its readiness reports.
list(APPEND ORV_COMM_SOURCES link/tk_setup.cpp link/tk_comm_ready.cpp link/tk_gui_post.cpp)
# The down-force module and Lintrel drivers in the link, and the routes of
# the commands several drivers take.
list(APPEND ORV_COMM_SOURCES link/nimbrel_setup.cpp link/lintrel_setup.cpp link/command_routes.cpp)
# The control module and the meter test stand in the link.
list(APPEND ORV_COMM_SOURCES link/cpm_setup.cpp link/cx_setup.cpp)
