// How a viewer should first show the document: page mode, page layout and viewer preferences.
#pragma once

namespace veldomark {

class TPDFDocument;

enum class TPDFPageMode { kUseNone, kUseOutlines, kUseThumbs, kFullScreen, kUseOC, kUseAttachments };

enum class TPDFPageLayout {
  kSinglePage,
  kOneColumn,
  kTwoColumnLeft,
  kTwoColumnRight,
  kTwoPageLeft,
  kTwoPageRight,
  kNone
};

/// The values are 0 and 1 unless they are listed, counting from 0.
enum class ViewerPreference {
  kHideToolbar = 1,
  kHideMenubar,
  kHideWindowUI,
  kFitWindow,
  kCenterWindow,
  kDisplayDocTitle,
  kNonFullScreenPageMode,  ///< UseNone, UseOutlines, UseThumbs, UseOC.
  kDirection,              ///< L2R, R2L.
  kViewArea,               ///< This and the next three: MediaBox, CropBox, BleedBox, TrimBox, ArtBox.
  kViewClip,
  kPrintArea,
  kPrintClip,
  kPrintScaling,  ///< None, AppDefault.
  kDuplex,        ///< Simplex, DuplexFlipShortEdge, DuplexFlipLongEdge.
  kPickTrayByPDFSize,
  kNumCopies,  ///< Any number above 0.
};

TPDFPageMode GetPageMode(TPDFDocument& document);
void SetPageMode(TPDFDocument& document, TPDFPageMode mode);

TPDFPageLayout GetPageLayout(TPDFDocument& document);
/// Raises the document's version for the layouts that came with PDF 1.5.
void SetPageLayout(TPDFDocument& document, TPDFPageLayout layout);

/// 0 when the preference is unknown, absent or malformed.
int GetViewerPreference(TPDFDocument& document, ViewerPreference preference);
/// False for an unknown preference or a value out of its range.
bool SetViewerPreference(TPDFDocument& document, ViewerPreference preference, int value);

}  // namespace veldomark
