// The fonts of a document.
#pragma once

#include <QString>
#include <vector>

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

/// In the order of the engine's GetFontFlags, from 1.
enum class FontFlag { kFixedPitch, kSerif, kSymbolic, kScript, kItalic, kAllCap, kSmallCap, kForceBold, kCount };

struct TFontNodeData {
  bool Has(FontFlag flag) const { return flags & 1 << static_cast<int>(flag); }

  int index = 0;  ///< For GetFontID after FindFonts; the ID itself would not survive a reload.
  QString family;
  QString name;
  QString reference;  ///< Its name in content streams.
  int program_size = 0;
  int type = 0;
  int encoding = 0;
  int object_number = 0;
  bool has_kerning = false;
  bool embedded = false;
  bool subset = false;
  unsigned flags = 0;
};

struct FontsSummary {
  static FontsSummary Read(TZaltoPDF& engine);

  std::vector<TFontNodeData> fonts;
};

/// Whether the fonts summary would list any font, found without reading them all: rules ask this.
struct FontPresence {
  static FontPresence Read(TZaltoPDF& engine);

  bool any = false;
};

}  // namespace veldomark::app
