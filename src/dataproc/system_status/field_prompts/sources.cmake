list(APPEND ORV_DATAPROC_SOURCES system_status/field_prompts/non_switch_lift.cpp)
list(APPEND ORV_DATAPROC_SOURCES system_status/field_prompts/nearby_field_prompt.cpp
     system_status/field_prompts/nearby_field_prompt_state.cpp)
list(APPEND ORV_DATAPROC_SOURCES system_status/field_prompts/operator_notices.cpp
     system_status/field_prompts/storage_full_popup.cpp)
