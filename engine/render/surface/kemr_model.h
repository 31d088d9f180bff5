// Drawing through the external renderer library.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/surface/drawing_model.h"
#include "engine/render/surface/kemr_library.h"
#include "engine/render/surface/kemr_patterns.h"

namespace veldomark {

class DeviceContext;
struct RowRange;

class KemRModel final : public DrawingModel {
 public:
  /// These throw a RenderError when the library does not attach or refuses the size.
  /// A page of `width` x `height` pixels for a device context; what exceeds the size of the device is not drawn.
  KemRModel(const std::filesystem::path& library, DeviceContext& target, int width, int height);
  /// A page in the library's own memory.
  KemRModel(const std::filesystem::path& library, int width, int height);
  /// A page in the library's own memory that keeps only the rows from `top` to before `bottom`, exactly as the whole
  /// page would have them.
  KemRModel(const std::filesystem::path& library, int width, int height, int top, int bottom);

  /// Copies the page onto the device context, with its corner at (left, top).
  void FinishKemR(DeviceContext& target, int left, int top);
  /// Copies the page into unpadded rows, bottom row first.
  void FinishKemRMemory(void* target, int width, int height, int bits_per_pixel);
  /// Clips, with hard edges, to the union of some device rectangles.
  void ClipToBoxes(std::span<const IntRect> boxes);

  ModelTraits Traits() const override { return {.kind = TPDFPinturaModel::kKemR, .composites = true}; }
  void PaintPath(const CanvasPath& path, PathPainting painting, const DrawingStyle& style) override;
  void DrawImage(const CanvasImage& image, const DrawingStyle& style) override;
  void DrawShading(const DrawingStyle& style) override;
  void SaveState() override { kemr_.save(handle_); }
  void RestoreState() override { kemr_.restore(handle_); }
  void ClipToPath(const CanvasPath& path, const DrawingStyle& style) override;
  bool IntersectsClip(const Rect& box) override {
    return kemr_.intersect_clip(handle_, box.x0, box.y0, box.x1, box.y1);
  }
  void AddToTextClip(const CanvasPath& glyphs) override;
  void SetTextClip() override { kemr_.set_text_clip(handle_); }
  void ClearTextClip() override { kemr_.clear_text_clip(handle_); }
  void DrawGroup(const TransparencyGroup& group, const DrawGroupContent& draw) override;
  void SetSoftMask(TZovSoftmask& mask, const std::function<void()>& draw) override;
  void ClearSoftMask() override { kemr_.renderer_clear_softmask(handle_); }
  std::shared_ptr<const TileImage> RenderTile(const TZovPattern& pattern, const Matrix& page_matrix,
                                              const DrawCell& draw) override;

 private:
  using OwnedHandle = std::unique_ptr<KemR_renderer_t, void (*)(KemR_renderer_t*)>;

  explicit KemRModel(const std::filesystem::path& library);
  void Start(KemR_renderer_t* root, int width, int height);
  OwnedHandle Own(KemR_renderer_t* handle) const { return {handle, kemr_.renderer_destroy}; }

  void SetPath(const CanvasPath& path);
  /// The path, and the rule that filling or clipping to it follows.
  void SetPathAndRule(const CanvasPath& path, TPDFFillMode rule);
  void SetMatrix(const Matrix& matrix);
  void StartObject(const DrawingStyle& style);
  void SetInk(const Ink& ink, KemR_side side);
  void SetPen(const LineStyle& line);
  void DrawStencil(const CanvasImage& image, const DrawingStyle& style);

  // Painting with a picture of cells drawn in place that is too large to keep whole (kemr_cell_bands.cpp).
  struct BandsDrawn;
  void PaintInBands(const CanvasPath& path, bool fill, const DrawingStyle& given);
  void PaintOnRows(const CanvasPath& path, bool fill, const DrawingStyle& style, const Ink& ink, RowRange rows);
  KemR_renderer_t* DrawnBand(const std::shared_ptr<const TileImage>& cells, int top, int bottom, bool lasting);
  bool IsKeptWhole(const Ink& ink) const;
  BandsDrawn& HistoryOf(const std::shared_ptr<const TileImage>& cells);
  bool TakesTurns(const std::shared_ptr<const TileImage>& cells, std::span<const int> tops) const;
  DrawingStyle WithCellsKept(const DrawingStyle& given, bool fill, bool stroke);
  std::shared_ptr<const TileImage> WholeCells(const std::shared_ptr<const TileImage>& cells);
  OwnedHandle DrawCells(const TileImage& cells, int top, int bottom);
  std::shared_ptr<const TileImage> BandOf(const TileImage& cells, int top, int bottom, KemR_renderer_t* band) const;

  THalvikPDFLibraryKemR kemr_;
  OwnedHandle root_{nullptr, nullptr};
  KemR_renderer_t* handle_ = nullptr;  ///< What is being drawn on: the root, a group or a tile.
  IntRect surface_;                    ///< Of the root or the tile.
  bool in_knockout_group_ = false;
  std::array<ShadingDraw, 2> shading_draws_;  ///< Of the fill and the stroke.
  /// The bands of cells drawn lately, the one used last at the end: the lines of a text painted with a large cell often
  /// lie on one band, and the objects of a page may take turns between a few cells or bands.
  struct DrawnCellBand {
    std::shared_ptr<const TileImage> cells;
    int top = 0;
    OwnedHandle pixels{nullptr, nullptr};
    size_t bytes = 0;
    bool lasting = false;  ///< Drawn for an object that met no other band, as one of many small ones may be.
  };
  std::vector<DrawnCellBand> bands_;
  /// The bands drawn so far of each cells, by their first rows, those kept for small objects among them, and how many
  /// were drawn again after they gave way: the objects take turns between the cells' bands.
  struct BandsDrawn {
    std::shared_ptr<const TileImage> cells;
    std::vector<int> tops;
    std::vector<int> lasting_tops;
    int again = 0;
  };
  std::vector<BandsDrawn> drawn_;
  /// The whole pictures of cells drawn for an object painted once, or for cells whose bands the objects take turns
  /// between, kept for the rest of the page as the tiles of the page are, the one used last at the end: a page of
  /// such objects draws each once.
  struct WholeCellPicture {
    std::shared_ptr<const TileImage> cells;
    std::shared_ptr<const TileImage> pixels;
    size_t bytes = 0;
  };
  std::vector<WholeCellPicture> wholes_;
};

}  // namespace veldomark
