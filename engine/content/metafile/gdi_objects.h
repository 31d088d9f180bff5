// The pens, brushes and fonts of a metafile, and the records that describe them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/content/metafile/mapping.h"
#include "engine/content/metafile/pattern.h"

namespace veldomark::metafile {

/// Lengths are in output units, by the mapping in force when the pen was made.
struct Pen {
  static constexpr double kHairline = 0.001;

  bool paints = true;
  TColor color = kBlackColor;
  double width = kHairline;
  std::string dash;
  int cap = 1;  ///< As PDF numbers caps and joins; 1 is round.
  int join = 1;
  std::shared_ptr<TPDFPattern> pattern;
};

struct Brush {
  bool paints = true;
  TColor color = kWhiteColor;
  std::shared_ptr<TPDFPattern> pattern;
};

struct Font {
  std::string face;  ///< UTF-8.
  bool is_stock = false;
  int height = 0;      ///< In logical units: of the cell when positive, else of the characters.
  int width = 0;       ///< Of an average character; 0 keeps the proportions.
  int escapement = 0;  ///< In tenths of a degree.
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;

  /// For text that comes before any font is selected.
  static Font Fallback();
};

using GdiObject = std::variant<Pen, Brush, Font>;

/// Resolves the indexes of the default palette.
TColor ColorRefToColor(uint32_t color_ref);

std::optional<GdiObject> StockObject(emf::StockObject which);

/// Each reads the fields of its record that follow the object index.
Pen ReadPen(emf::RecordReader& fields, const Mapping& mapping);
Pen ReadExtendedPen(emf::RecordReader& fields, const Mapping& mapping);
Brush ReadBrush(emf::RecordReader& fields);
Brush ReadBitmapBrush(emf::RecordReader& fields);
Font ReadFont(emf::RecordReader& fields);

struct Dib {
  Bitmap bitmap;
  bool bottom_up = true;
};

/// Reads the four fields that locate a bitmap's header and pixels in the record; nothing when it has none to show.
std::optional<Dib> ReadDibFields(emf::RecordReader& fields);

}  // namespace veldomark::metafile
