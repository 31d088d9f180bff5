// The formatting in force at one place of an HTML-formatted text.
#pragma once

#include <string>
#include <vector>

#include "engine/content/painter_state.h"

namespace veldomark {

struct THTMLStackItem {
  enum Flag : unsigned { kRoundBackground = 1, kSuperscript = 2, kSubscript = 4 };

  TPDFFont* font = nullptr;
  double size = 10;
  std::string color = "##000000";  ///< As `ResolveHTMLColor` gives it.
  std::string back_color;          ///< Empty for no background.
  TPDFUnderlineStyle underline = TPDFUnderlineStyle::kNone;
  unsigned flags = 0;
  double spacing = 0;  ///< Added below a line.
  std::string link;
};

enum class HTMLListType { kNone, kOrdered, kUnordered };

/// What a text that is cut off hands on to its continuation.
struct HTMLFormatting {
  std::vector<THTMLStackItem> stack;
  TPDFAlignment align = TPDFAlignment::kLeft;
  HTMLListType list = HTMLListType::kNone;
};

}  // namespace veldomark
