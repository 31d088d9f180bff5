// The binding of the GDI+ library, which is loaded at run time.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/gdiplus/flat_api.h"
#include "platform/system/shared_library.h"

// clang-format off
#define VELDOMARK_GDIPLUS_FUNCTIONS(F) \
  F(GdiplusStartup) F(GdiplusShutdown) F(GdipCreateFromHDC) F(GdipGetImageGraphicsContext) F(GdipDeleteGraphics) \
  F(GdipSetSmoothingMode) F(GdipSetInterpolationMode) F(GdipSetPixelOffsetMode) F(GdipCreatePath2) F(GdipDeletePath) \
  F(GdipFillPath) F(GdipDrawPath) F(GdipSetClipPath) F(GdipCreateRegion) F(GdipGetClip) F(GdipSetClipRegion) \
  F(GdipDeleteRegion) F(GdipGetVisibleClipBounds) F(GdipCreateSolidFill) F(GdipCreateLineBrush) \
  F(GdipSetLinePresetBlend) F(GdipSetLineTransform) F(GdipCreateTexture2) F(GdipSetTextureTransform) \
  F(GdipDeleteBrush) F(GdipCreatePen1) F(GdipSetPenDashArray) F(GdipSetPenDashOffset) F(GdipSetPenLineJoin) \
  F(GdipSetPenEndCap) F(GdipSetPenMiterLimit) F(GdipSetPenTransform) F(GdipDeletePen) F(GdipCreateBitmapFromScan0) \
  F(GdipCreateBitmapFromHBITMAP) F(GdipDrawImagePoints) F(GdipDisposeImage)
// clang-format on

namespace veldomark {

enum class TGDIPlusStatus { kUndefined, kMissing, kIncompatible, kReady };

/// Has a member for each function of platform/gdiplus/flat_api.h, to be called only when the library is ready.
class TRuzoGDIPlus {
 public:
  static constexpr char kDefaultFileName[] = "gdiplus.dll";

  /// With `allow_piggy_back`, a copy that the process has loaded already is preferred.
  TGDIPlusStatus GDIPlusLoad(const std::filesystem::path& file_name, bool allow_piggy_back);
  bool IsPiggyBack() const { return piggy_back_; }

#define VELDOMARK_GDIPLUS_MEMBER(name) decltype(&gdiplus::name) name = nullptr;
  VELDOMARK_GDIPLUS_FUNCTIONS(VELDOMARK_GDIPLUS_MEMBER)
#undef VELDOMARK_GDIPLUS_MEMBER

 private:
  std::unique_ptr<SharedLibrary> library_;
  bool piggy_back_ = false;
};

}  // namespace veldomark
