// The text and the images of a document's pages.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/document/document_component.h"
#include "engine/render/extract/content_extraction.h"
#include "engine/render/extract/image_list.h"
#include "engine/render/extract/text_list.h"
#include "engine/render/interpreter/annotations.h"

namespace veldomark {

class TPDFDictionary;
class TPDFDocument;

/// Numbered as the facade's extraction options are.
enum class TextLayout {
  kRunningText,     ///< The first three read the content directly, without interpreting it.
  kRunningTextToo,  ///< The same.
  kOperatorCSV,     ///< A line for each text operator.
  kBlockCSV,        ///< A line for each block.
  kWordCSV,         ///< A line for each word.
  kBlockWidthsCSV,  ///< Each line is followed by one with the widths of the characters.
  kWordWidthsCSV,   ///< Likewise.
  kLines,           ///< Plain text that keeps the layout of the page.
  kRawBlocks,       ///< The text of each block on a line.
};

/// Holds the document's extraction options and the lists that have been made. A null page has no content.
class PageExtraction : public DocumentComponent {
 public:
  explicit PageExtraction(TPDFDocument& document) : document_(document) {}

  TZovExtractionOptions& Options() { return options_; }
  /// The document's unit and origin on that page.
  OutputFrame FrameOf(TPDFDictionary* page) const;

  std::u16string ExtractText(TPDFDictionary* page, TextLayout layout);

  /// A list lives until it is released, or else as long as the document.
  TPDFTextList& GetTextList(TPDFDictionary* page, TPDFTextFunnel::Unit unit);
  TPDFImageList& GetImageList(const TPDFDictionary* page);
  /// Both lists, as GetTextList and GetImageList make them, from one reading of the page where that gives both the
  /// same. With `record`, what the page's content handed on is kept there. With `takeover` too, the reading goes
  /// through only the content that it gives, and takes the rest from what it recorded earlier, where it can.
  std::pair<TPDFTextList&, TPDFImageList&> GetTextAndImageLists(TPDFDictionary* page, TPDFTextFunnel::Unit unit,
                                                                ContentExtraction* record = nullptr,
                                                                const ExtractionTakeover* takeover = nullptr);
  void Release(const TPDFTextList* list);
  void Release(const TPDFImageList* list);

 private:
  /// False when the reading met a failure. With `content`, that stands for the page's content as ObserveUpTo says.
  bool Observe(const TPDFDictionary* page, ContentObserver& observer, const std::string_view* content = nullptr);
  /// Keeps only the glyphs whose origin lies in `shown_box`, when there is one.
  TPDFTextFunnel CollectText(const TPDFDictionary* page, const TZovExtractionOptions& options,
                             TPDFTextFunnel::Unit unit, std::optional<Rect> shown_box = std::nullopt);

  TPDFDocument& document_;
  TZovExtractionOptions options_;
  std::vector<std::unique_ptr<TPDFTextList>> text_lists_;
  std::vector<std::unique_ptr<TPDFImageList>> image_lists_;
  SilentAnnotations silent_annotations_;  ///< Of the pages read so far: each reading parses the others alone.
};

PageExtraction& Extraction(TPDFDocument& document);

}  // namespace veldomark
