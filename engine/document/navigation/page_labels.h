// Page labels: the numbers that pages are known by, such as "iv" or "A-3".
#pragma once

#include <string>
#include <string_view>

namespace veldomark {

class TPDFDocument;

/// The values are the facade's.
enum class PageLabelStyle { kNone, kDecimal, kUpperRoman, kLowerRoman, kUpperLetters, kLowerLetters };

struct PageLabelRange {
  int first_page = 1;
  PageLabelStyle style = PageLabelStyle::kDecimal;
  int first_number = 0;  ///< Not above 0 stands for 1.
  std::u16string_view prefix;
};

/// Replaces a range that starts on the same page.
void AddPageLabelEntry(TPDFDocument& document, const PageLabelRange& range);
void ClearPageLabels(TPDFDocument& document);
/// The page's number in a document without labels; empty for a page before the first range.
std::u16string GetPageLabel(TPDFDocument& document, int page_number);

}  // namespace veldomark
