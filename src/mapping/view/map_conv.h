// The view composer: paints the dashboard map image from the field's
// layers. Per pixel, the coverage under it picks one of the three colours
// of the prescription zone there: overplanted, else planted (or cloud),
// else plantable (where the plantable map allows it, or everywhere without
// one), else grey.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "geo/map_point.h"
#include "geo/view/map_transform.h"

typedef struct _cairo_surface cairo_surface_t;

namespace veltrin::mapping {

class ColorMap;
class TileMap;
class TileReadCache;
class VectorMapAccessor;

// Colours without a colour map, and of ground neither covered nor plantable.
inline constexpr uint16_t kDefaultOverplantedColor = 0x03E0;
inline constexpr uint16_t kDefaultPlantedColor = 0x07E1;
inline constexpr uint16_t kDefaultPlantableColor = 0xAFF5;
inline constexpr uint16_t kUnplantableColor = 0x8410;

// Tile status marks (3 x 3 pixels at each tile's corner).
inline constexpr uint16_t kTileWritingMark = 0xFF00;
inline constexpr uint16_t kTileQueuedMark = 0x00FF;
inline constexpr uint16_t kTileModifiedMark = 0xF0F0;

class MapConv {
 public:
  MapConv();
  ~MapConv();
  MapConv(const MapConv&) = delete;
  MapConv& operator=(const MapConv&) = delete;

  // The layers; a null map clears its slot.
  void set_prescription_layer(std::shared_ptr<TileMap> map, std::shared_ptr<const ColorMap> colors);
  void set_plantable_layer(std::shared_ptr<TileMap> map, bool inverted);
  void set_planted_layer(std::shared_ptr<TileMap> map);
  void set_cloud_layer(std::shared_ptr<TileMap> map);
  void set_overplanted_layer(std::shared_ptr<TileMap> map);
  // The pass lines drawn over the image; null for none.
  void set_lines_layer(const VectorMapAccessor* lines) { lines_ = lines; }

  const std::shared_ptr<TileMap>& prescription_map() const { return prescription_.map; }
  const std::shared_ptr<TileMap>& plantable_map() const { return plantable_.map; }
  const std::shared_ptr<TileMap>& planted_map() const { return planted_.map; }
  bool plantable_inverted() const { return plantable_inverted_; }
  const VectorMapAccessor* lines_layer() const { return lines_; }

  void set_view(const MapTransform& view);
  const MapTransform& view() const { return view_; }
  // The whole image's size in pixels.
  void set_surface_size(int32_t width, int32_t height);

  // Paints rect (image pixels, clamped to the surface size) into surface, a
  // 16-bit RGB 5-6-5 image surface of rect's size. After each row,
  // stop_after_row decides whether to stop there. Returns the number of
  // rows painted.
  int32_t render(cairo_surface_t* surface, const GenericRectangle<OutputPoint>& rect,
                 const std::function<bool()>& stop_after_row);

 private:
  struct Layer {
    std::shared_ptr<TileMap> map;
    std::shared_ptr<TileReadCache> cache;
  };
  static void set_layer(Layer& layer, std::shared_ptr<TileMap> map);
  MapPoint map_point_at(int32_t x, int32_t y) const;
  // The prescription zone of every image pixel, made again after a change
  // of the view, the size or the prescription layer.
  void build_index_surface();
  uint16_t pixel_color(uint32_t zone, int kind) const;
  // Marks the planted map's tiles whose corner lies in the painted part of
  // rect (image pixels); data and stride are the surface's.
  void mark_tile_status(unsigned char* data, int32_t stride, const GenericRectangle<OutputPoint>& rect,
                        const GenericRectangle<OutputPoint>& painted);

  MapTransform view_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  Layer prescription_;
  Layer plantable_;
  Layer planted_;
  Layer cloud_;
  Layer overplanted_;
  bool plantable_inverted_ = false;
  std::shared_ptr<const ColorMap> colors_;
  const VectorMapAccessor* lines_ = nullptr;
  std::vector<uint32_t> index_surface_;
  bool index_valid_ = false;
};

}  // namespace veltrin::mapping
