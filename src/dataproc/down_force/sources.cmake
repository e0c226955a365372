list(APPEND ORV_DATAPROC_SOURCES down_force/control/cpm_commands.cpp)
list(APPEND ORV_DATAPROC_SOURCES down_force/row_load/down_force_pass.cpp down_force/row_load/down_force_status.cpp
            down_force/control/down_force_supervisor.cpp down_force/down_force_outputs.cpp
            down_force/down_force_thread_inputs.cpp down_force/nimbrel/nimbrel_module_data.cpp
            down_force/nimbrel/down_force_health_check.cpp down_force/row_load/zero_offsets.cpp
            down_force/nimbrel/nimbrel_rates.cpp down_force/nimbrel/nimbrel_health_steps.cpp
            down_force/nimbrel_log.cpp down_force/nimbrel/nimbrel_log_file.cpp
            down_force/nimbrel_settings_snapshot.cpp down_force/nimbrel/water_separator_service.cpp)
list(APPEND ORV_DATAPROC_SOURCES down_force/nimbrel/nimbrel_log_view.cpp)
