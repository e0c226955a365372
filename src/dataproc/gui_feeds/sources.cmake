list(APPEND ORV_DATAPROC_SOURCES gui_feeds/ride_quality_demo.cpp gui_feeds/row_quality_blocks.cpp
     gui_feeds/row_quality_rules.cpp gui_feeds/row_unit_quality_updates.cpp gui_feeds/seed_quality_updates.cpp)
list(APPEND ORV_DATAPROC_SOURCES gui_feeds/gui_block_post.cpp)
