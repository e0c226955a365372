// The links through which lower areas reach the higher ones that serve
// them, installed once at start-up before the worker threads start.
#pragma once

void install_area_links();
