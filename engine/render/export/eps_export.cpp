/*
 * Builds the body of an EPS file line by line and puts the header before it at the end. The
 * drawing calls append to `body_`, while `last_color_` and its stack follow the colour that the
 * PostScript interpreter would have, so that repeated colours are left out. Custom colours are
 * gathered on the way, because the header must name them. StartDocument comes first, and
 * FinishDocument takes the text away. Images are embedded as compressed text, with a dictionary
 * that describes them.
 */
#include "engine/render/export/eps_export.h"

#include <utility>

#include "engine/core/filters/ascii85.h"
#include "engine/core/filters/flate.h"
#include "engine/render/export/dither.h"
#include "platform/system/byte_order.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Two operators differ from their PDF namesakes: `s` strokes without closing the path, and `W`
// clips at once. As clipping keeps the current path, `n` is needed before an unrelated path
// begins. The lines end in a bare line feed here, which FinishDocument replaces.
constexpr std::string_view kProlog = R"(%%HalvikPDFLibrary-Start
/c { curveto } def
/cm { concat } def
/cp { currentpoint } def
/f { fill } def
/f* { eofill } def
/h { closepath } def
/j { setlinejoin } def
/J { setlinecap } def
/l { lineto } def
/m { moveto } def
/M { setmiterlimit } def
/n { newpath } def
/q { gsave } def
/Q { grestore } def
/s { stroke } def
/w { setlinewidth } def
/W { clip } def
/W* { eoclip } def
%%HalvikPDFLibrary-End
)";

// These are a convention of programs that make separations, and no part of the language.
constexpr std::string_view kCustomColorFallback = R"(/findcmykcustomcolor where { pop } {
/findcmykcustomcolor { pop 4 array astore } def
/setcustomcolor { exch { 1 index mul exch } forall pop setcmykcolor } def
} ifelse
)";

// Each number is followed by a space, the last one too, so an operator or bracket can be added
// directly.
std::string Numbers(std::span<const double> values, int decimals = kDefaultDecimals) {
  std::string text;
  for (const double value : values) text += FormatDecimalPlaces(value, decimals) + ' ';
  return text;
}

/// At twice the size, for the dots to be finer than the pixels.
Bitmap DitheredAlpha(const Bitmap& bitmap) {
  Bitmap alpha(2 * bitmap.Width(), 2 * bitmap.Height(), PixelFormat::k8Bit);
  for (int y = 0; y < alpha.Height(); ++y) {
    // Each source pixel fills a 2 by 2 block. Opacity is the last of a pixel's four bytes, so x =
    // 5 reads byte 5 / 2 * 4 + 3 = 11.
    for (int x = 0; x < alpha.Width(); ++x) alpha.ScanLine(y)[x] = bitmap.ScanLine(y / 2)[x / 2 * 4 + 3];
  }
  Bitmap mask = DitherToMonochrome(alpha);
  // An empty mask means that memory ran out; going on would write an image with no mask data.
  if (mask.Empty()) throw std::bad_alloc();
  return mask;
}

}  // namespace

// What an image dictionary needs, with the rows packed as PostScript reads them. The views point
// to literals, so they outlive the object.
struct TPDFEPSExport::ImageData {
  /// One-bit and grey rows as they are.
  static ImageData Plain(const Bitmap& bitmap, std::string_view decode) {
    ImageData image{bitmap.Width(), bitmap.Height(), bitmap.BitsPerPixel(), "/DeviceGray", decode};
    // Leaves out any padding of the scan lines: ten one-bit pixels take 2 bytes.
    const size_t row_size = (static_cast<size_t>(image.width) * image.bits + 7) / 8;
    for (int y = 0; y < image.height; ++y) image.rows += AsBytes(bitmap.ScanLine(y), row_size);
    return image;
  }

  static ImageData Of(const Bitmap& bitmap) {
    if (bitmap.HasGrayPalette()) return Plain(bitmap, "0 1");
    // Index 0 is white here, so the reversed decode array turns sample 0 into grey 1 and spares
    // the rewriting of the bits. Any other palette is expanded to RGB below.
    if (bitmap.Palette() == std::vector{kWhiteColor, kBlackColor}) return Plain(bitmap, "1 0");
    ImageData image{bitmap.Width(), bitmap.Height(), 8, "/DeviceRGB", "0 1 0 1 0 1"};
    const size_t row_size = size_t{3} * image.width;
    image.rows.resize(row_size * image.height);
    for (int y = 0; y < image.height; ++y) bitmap.ReadBgrRow(y, AsWritableUnsigned(image.rows) + y * row_size);
    // The rows have no gaps between them, so one pass in steps of three swaps blue and red
    // throughout.
    for (size_t i = 0; i < image.rows.size(); i += 3) std::swap(image.rows[i], image.rows[i + 2]);
    return image;
  }

  int width;
  int height;
  int bits;
  std::string_view color_space;
  std::string_view decode;
  std::string rows;
};

// Clears the colours and body of an earlier document, so the box has to be set after that.
void TPDFEPSExport::StartDocument(const Rect& box) {
  *this = {};
  box_ = box;
}

// The first colour opens each comment and later ones continue it with %%+. An entry "0 1 0 0
// (Spot)" gives "(Spot)" to the names and the whole text to the inks. Every entry must contain a
// parenthesis, since substr throws without one.
std::string TPDFEPSExport::CustomColorComments() const {
  std::string names, inks;
  for (const std::string& color : custom_colors_) {
    names += (names.empty() ? "%%DocumentCustomColors: " : "%%+ ") + color.substr(color.find('(')) + '\n';
    inks += (inks.empty() ? "%%CMYKCustomColor: " : "%%+ ") + color + '\n';
  }
  return names + inks;
}

std::string TPDFEPSExport::FinishDocument() {
  std::string head = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox:";
  for (const double edge : {box_.x0, box_.y0, box_.x1, box_.y1}) head += ' ' + std::to_string(RoundNearest(edge));
  head += "\n%%Creator: (Zalto PDF Library DVer)\n%%DocumentProcessColors: (Cyan) (Magenta) (Yellow) (Black)\n";
  head.append(CustomColorComments()).append("%%EndComments\n").append(kProlog);
  // The fallback drops the ink's name and multiplies its CMYK parts by the tint: 0 1 0 0 at 0.5
  // becomes 0 0.5 0 0. It is defined only if the interpreter lacks these operators.
  if (!custom_colors_.empty()) head += kCustomColorFallback;
  AddLine("%%EOF");
  // Only the head is converted. The lines of the body already have their full ending, and a second
  // pass would double the carriage returns.
  return ReplaceAll(head, "\n", kLineEnd) + std::exchange(body_, {});
}

void TPDFEPSExport::AddLine(std::string_view line) { body_.append(line).append(kLineEnd); }

void TPDFEPSExport::AddOperator(std::initializer_list<double> operands, std::string_view name) {
  body_ += Numbers(operands);
  AddLine(name);
}

void TPDFEPSExport::PSSaveGraphicsState() {
  AddLine("q");
  // The interpreter's gsave keeps the colour too; without this copy, PSSetColor could leave out a
  // colour after a restore that brought back another.
  color_stack_.push_back(last_color_);
}

void TPDFEPSExport::PSRestoreGraphicsState() {
  AddLine("Q");
  if (color_stack_.empty()) return;
  last_color_ = std::move(color_stack_.back());
  color_stack_.pop_back();
}

void TPDFEPSExport::PSConcat(const Matrix& m) {
  constexpr int kDecimals = 8;  // It is the product of all the matrices in force, and may be very small.
  AddLine("[ " + Numbers({{m.a, m.b, m.c, m.d, m.e, m.f}}, kDecimals) + "] cm");
}

// From "0 1 0 0 (Spot) findcmykcustomcolor 0.5 setcustomcolor" it records "0 1 0 0 (Spot)". The
// tint stands behind the cut, so other tints of that ink add no second entry. The list is not
// undone by a restore, as the header covers the whole file.
void TPDFEPSExport::PSSetColor(std::string_view color) {
  if (color == last_color_) return;
  AddLine(last_color_ = color);
  const size_t end = color.rfind(" findcmykcustomcolor");
  if (end == color.npos || std::ranges::count(custom_colors_, color.substr(0, end)) > 0) return;
  custom_colors_.emplace_back(color.substr(0, end));
}

void TPDFEPSExport::PSSetLineWidth(double width) {
  constexpr double kWidest = 1000;
  // A width of 1000 is kept, while 1001 is written as 1.
  AddOperator({width > kWidest ? 1 : width}, "w");
}

void TPDFEPSExport::PSSetDash(std::span<const double> dashes, double phase) {
  // The test for an empty span must stay first, because the minimum of an empty range is
  // undefined. The pattern 0 0 is refused, as its longest dash is below this limit, but 0 3
  // passes.
  constexpr double kShortest = 1e-3;
  // Anything else would be an error, which ends the whole file.
  if (dashes.empty() || std::ranges::min(dashes) < 0 || std::ranges::max(dashes) < kShortest) return;
  AddLine("[ " + Numbers(dashes) + "] " + Numbers({{phase}}) + "setdash");
}

// Writes the samples into the program text, right behind the filters that read them from
// `currentfile`; nothing may come in between. The reusable stream takes them in at once, so the
// interpreter goes on after the data and the image can read them later. Both this filter and Flate
// need PostScript level 3.
void TPDFEPSExport::AddImage(const ImageData& image, const std::string& stream_name,
                             const std::string& dictionary_name) {
  const std::string width = std::to_string(image.width), height = std::to_string(image.height);
  AddLine("currentfile /ASCII85Decode filter /FlateDecode filter");
  AddLine("/ReusableStreamDecode filter");
  // Compressed first and made text second, the reverse of the order in which the filters undo it.
  AddLine(ASCII85EncodeString(FlateCompressString(image.rows)));
  // The stream is already on the stack, so `exch` puts the name beneath it, as `def` expects.
  AddLine('/' + stream_name + " exch def");
  AddLine('/' + dictionary_name + " 8 dict def");
  AddLine(dictionary_name + " begin");
  AddLine("/ImageType 1 def");
  AddLine("/Width " + width + " def");
  AddLine("/Height " + height + " def");
  AddLine("/BitsPerComponent " + std::to_string(image.bits) + " def");
  AddLine("/DataSource " + stream_name + " def");
  AddLine("/MultipleDataSources false def");
  // Turns the unit square upside down, because the rows run from the top: y = 1 maps to row 0 and
  // y = 0 to row `height`.
  AddLine("/ImageMatrix [ " + width + " 0 0 -" + height + " 0 " + height + " ] def");
  AddLine("/Decode [ " + std::string(image.decode) + " ] def");
  AddLine("end");
  AddLine(stream_name + " resetfile");
}

void TPDFEPSExport::PSImageFromBitmap(const Bitmap& bitmap, const std::string& res_name, bool is_mask) {
  constexpr std::string_view kSetBitsPaint = "1 0";
  const std::string data = "ImageDataDictionaryfor" + res_name;
  // A mask must have one bit a pixel, which is all that `imagemask` accepts. It returns before the
  // colour space is set, so it paints in the colour in force.
  const ImageData image = is_mask ? ImageData::Plain(bitmap, kSetBitsPaint) : ImageData::Of(bitmap);
  AddImage(image, "datastreamfor" + res_name, data);
  if (is_mask) return AddLine(data + " imagemask");
  AddLine(std::string(image.color_space) + " setcolorspace");
  // `setcolorspace` also resets the interpreter's colour, so the next PSSetColor must write its
  // colour even if it is the same as before.
  last_color_.clear();
  if (!bitmap.HasAlpha()) return AddLine(data + " image");

  const std::string mask = "ImageMaskDictionaryfor" + res_name, masked = "MaskedImageDictionaryfor" + res_name;
  AddImage(ImageData::Plain(DitheredAlpha(bitmap), kSetBitsPaint), "maskstreamfor" + res_name, mask);
  AddLine('/' + masked + " 7 dict def");
  AddLine(masked + " begin");
  AddLine("/ImageType 3 def");
  // Type 3 takes the mask from a data source of its own, which allows it to be twice the image's
  // size.
  AddLine("/InterleaveType 3 def");
  AddLine("/MaskDict " + mask + " def");
  AddLine("/DataDict " + data + " def");
  AddLine("end");
  AddLine(masked + " image");
}

}  // namespace veldomark
