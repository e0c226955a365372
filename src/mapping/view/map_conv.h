// The view composer: paints the dashboard map image from the field's
// layers. Per pixel, the coverage under it picks one of the three colours
// of the prescription zone there: overplanted, else planted (either planted
// map), else plantable (where the plantable map allows it, or everywhere
// without one), else grey. The pass lines are stroked on top, and with
// d_show_tile_status the planted map's tile states are marked.
//
// The zone of every image pixel is first resampled into an index surface,
// kept until the view, the size or the index map changes. Both the
// resampling and the painting ask after every row whether to stop; a
// resampling stopped part way is taken up again at the row after the one
// where it stopped, and the surface counts only once it is complete.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "geo/map_point.h"
#include "geo/view/map_transform.h"
#include "packets/gui_map_packets.h"

typedef struct _cairo_surface cairo_surface_t;

namespace veltrin::mapping {

class CoverageRow;
class MapColorPalette;
class TileMap;
class TileReadCache;
class VectorMapAccessor;

// Colours without a palette, and of ground neither covered nor plantable.
inline constexpr uint16_t kDefaultOverplantedColor = 0x03E0;
inline constexpr uint16_t kDefaultPlantedColor = 0x07E1;
inline constexpr uint16_t kDefaultPlantableColor = 0xAFF5;
inline constexpr uint16_t kUnplantableColor = 0x8410;

// Tile status marks (3 x 3 pixels at each tile's corner).
inline constexpr uint16_t kTileWritingMark = 0xFF00;
inline constexpr uint16_t kTileQueuedMark = 0x00FF;
inline constexpr uint16_t kTileModifiedMark = 0xF0F0;

// The pass lines are drawn only while this much ground spans at least the
// map units of one image pixel.
inline constexpr double kPassLinesShownFeet = 2.5;

class MapConv {
 public:
  MapConv();
  ~MapConv();
  MapConv(const MapConv&) = delete;
  MapConv& operator=(const MapConv&) = delete;

  // The layers; a null map clears its slot. A new index map drops the
  // index surface.
  void set_index_map(std::shared_ptr<TileMap> map, std::shared_ptr<const MapColorPalette> palette);
  void set_plantable_map(std::shared_ptr<TileMap> map, bool inverted);
  void set_planted_map(std::shared_ptr<TileMap> map);
  void set_planted_map_2(std::shared_ptr<TileMap> map);
  void set_overplanted_map(std::shared_ptr<TileMap> map);
  // The pass lines stroked over the image, null for none; not owned. False
  // when they are the lines held already; otherwise their bounds follow
  // the view.
  bool set_lines(VectorMapAccessor* lines);

  const std::shared_ptr<TileMap>& index_map() const { return index_.map; }
  const std::shared_ptr<TileMap>& plantable_map() const { return plantable_.map; }
  const std::shared_ptr<TileMap>& planted_map() const { return planted_.map; }
  bool plantable_inverted() const { return plantable_inverted_; }
  const VectorMapAccessor* lines() const { return lines_; }
  // The index surface matches the view and is complete.
  bool index_valid() const { return index_valid_; }
  // The lines' bounds were set for the view: they are drawn.
  bool lines_ready() const { return lines_ready_; }

  void set_view(const MapTransform& view);
  const MapTransform& view() const { return view_; }
  // The whole image's size in pixels.
  void set_size(int32_t width, int32_t height);

  // Paints rect (image pixels, clamped to the image's size) into surface, a
  // 16-bit RGB 5-6-5 image surface of rect's size: image pixel (x, y) lands
  // on surface pixel (x - rect.min.x, y - rect.min.y). stop is asked after
  // each index row and each painted row whether to stop there. Returns
  // the image row below the last one painted: the clamped bottom edge
  // unless stopped, the clamped top edge when the index surface was not
  // finished (nothing is painted then).
  int32_t render(cairo_surface_t* surface, const GenericRectangle<OutputPoint>& rect,
                 const std::function<bool()>& stop);

 private:
  struct Layer {
    std::shared_ptr<TileMap> map;
    std::shared_ptr<TileReadCache> cache;
  };
  static void set_layer(Layer& layer, std::shared_ptr<TileMap> map);
  MapPoint map_point_at(int32_t x, int32_t y) const;
  void invalidate_index();
  // Resamples the index map under every image pixel; false when stopped
  // before the surface was complete.
  bool build_index_surface(const std::function<bool()>& stop);
  bool allocate_index_surface();
  // The index surface's values from image pixel (x, y) on; null without a surface.
  const uint8_t* index_row(int32_t x, int32_t y) const;
  // Hands the lines the map area of the image when they show at this view.
  void update_line_bounds();
  uint16_t pixel_color(uint32_t zone, int kind) const;
  // Makes the colours of the low zones again when the palette's table changed.
  void update_zone_colours();
  // Paints count pixels, each its coverage kind's colour of the zone under
  // it (zones null: no prescription zone).
  void paint_row(const CoverageRow& coverage, const uint8_t* zones, uint16_t* out, std::size_t count) const;
  void draw_lines(cairo_surface_t* surface, OutputPoint surface_origin) const;
  // Marks the planted map's tiles whose corner lies in the painted part of
  // rect (image pixels); data and stride are the surface's.
  void mark_tile_status(unsigned char* data, int32_t stride, const GenericRectangle<OutputPoint>& rect,
                        const GenericRectangle<OutputPoint>& painted);

  MapTransform view_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  Layer index_;
  Layer plantable_;
  Layer planted_;
  Layer planted_2_;
  Layer overplanted_;
  bool plantable_inverted_ = false;
  std::shared_ptr<const MapColorPalette> palette_;
  // pixel_color of the zones below kCachedZoneColours, by kind from
  // unplantable on, made from zone_colours_table_ (null without a palette).
  static constexpr uint32_t kCachedZoneColours = 256;
  std::array<std::array<uint16_t, kCachedZoneColours>, 4> zone_colours_{};
  std::shared_ptr<const MapColorTable> zone_colours_table_;
  bool zone_colours_ready_ = false;
  VectorMapAccessor* lines_ = nullptr;
  bool lines_ready_ = false;
  // width x height values of index_bytes_ bytes each (the index map's depth).
  std::vector<uint8_t> index_surface_;
  uint32_t index_bytes_ = 1;
  // The first row the resampling has still to fill.
  int32_t index_next_row_ = 0;
  bool index_valid_ = false;
};

}  // namespace veltrin::mapping
