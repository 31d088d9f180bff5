/*
 * Builds a signature widget's normal appearance out of nested form XObjects. The outermost form
 * draws FRM, and FRM draws either the image itself or one form for each layer. An AppearanceForm
 * gathers operators and resources until Finish makes a stream of them, so an inner form is
 * finished before the outer one can draw it. The forms all take their size from the widget's Rect,
 * which therefore has to be set before the two public functions are called.
 */
#include "engine/document/signing/signature_appearance.h"

#include <algorithm>

#include "engine/core/structure.h"
#include "engine/core/syntax.h"
#include "engine/images/image.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr int kSizeDecimals = 5;
constexpr int kTextDecimals = 3;

/// A form XObject of the widget's size, while its content is being written.
class AppearanceForm {
 public:
  explicit AppearanceForm(const TPDFDictionary& widget)
      : structure_(widget.Owner()), dictionary_(*structure_.NewDictionary()) {
    // A widget without a Rect gets a box of 100 by 100. Otherwise only the size counts: a Rect
    // from (50, 700) to (200, 750) gives a box from (0, 0) to (150, 50).
    const Rect rect = widget.RectValue("Rect").value_or(Rect{0, 0, 100, 100});
    box_ = {0, 0, rect.Width(), rect.Height()};
    dictionary_.AddName("Type", "XObject");
    dictionary_.AddName("Subtype", "Form");
    dictionary_.AddNumber("FormType", 1);
    dictionary_.AddRect("BBox", box_);
  }

  void Write(std::string_view operators) { content_ += operators; }

  // Registers the object and writes the operator under one name, since a viewer finds the object
  // through that resource entry.
  void Draw(std::string_view name, TPDFObject* xobject) {
    Resources("XObject").Add(name, xobject);
    AppendName(content_, name);
    content_ += " Do";
  }

  // PDF draws an image into a square of one unit, so the matrix stretches it to the box, by 150
  // and 50 for a box of that size. The q and Q keep this scale from what is drawn afterwards.
  void DrawImage(TPDFIndRef* image) {
    Write("q " + FormatDecimalPlaces(box_.Width(), kSizeDecimals) + " 0 0 " +
          FormatDecimalPlaces(box_.Height(), kSizeDecimals) + " 0 0 cm ");
    Draw("Im1", image);
    Write(" Q");
  }

  void DrawText(const TPDFLayeredSignature::TextItem& item) {
    // Helvetica is a standard font and needs no embedded file. Its encoding has to agree with the
    // WideToAnsi conversion of the text below.
    Resources("Font").Add(
        "Helv", structure_.Decode("<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>"));
    Write("BT /Helv " + FormatDecimalPlaces(item.size, kTextDecimals) + " Tf 0 g 1 0 0 1 " +
          FormatDecimalPlaces(item.x, kTextDecimals) + " " + FormatDecimalPlaces(item.y, kTextDecimals) + " Tm ");
    AppendLiteralString(content_, WideToAnsi(item.text));
    Write(" Tj ET\n");
  }

  // Moves the content out, so it is called once, after the last Write or Draw.
  TPDFStream* Finish() {
    TPDFStream* stream = structure_.MakeIndirect(structure_.NewStreamWithDict("", &dictionary_));
    stream->SetStream(std::move(content_));
    return stream;
  }

 private:
  TPDFDictionary& Resources(std::string_view category) {
    return *dictionary_.EnsureDictionary("Resources")->EnsureDictionary(category);
  }

  TPDFStructure& structure_;
  TPDFDictionary& dictionary_;
  Rect box_;
  std::string content_;
};

// Null when the file is empty or cannot be read as an image.
TPDFIndRef* BuildImage(TPDFStructure& structure, const SignatureImage& source) {
  TPDFImage image(structure, "Im1");
  image.SetCompress(true);
  return !source.file.empty() && image.NewImageFromStream(source.file, source.options) ? image.IndRef() : nullptr;
}

/// Viewers expect the normal appearance to do nothing but draw a form called FRM.
void SetAppearance(TPDFDictionary& widget, AppearanceForm& frame) {
  AppearanceForm normal(widget);
  normal.Draw("FRM", frame.Finish());
  widget.AddDictionary("AP")->Add("N", normal.Finish());
}

// Names come in the order of their first mention, without empty or repeated ones. Image layer "a",
// appearance layer "b" and texts on "b" and "c" give "a", "b", "c".
std::vector<std::u16string> LayerNames(const TPDFLayeredSignature& layers) {
  std::vector<std::u16string> names;
  const auto add = [&](const std::u16string& name) {
    if (!name.empty() && std::ranges::count(names, name) == 0) names.push_back(name);
  };
  add(layers.image_layer);
  add(layers.appearance_layer);
  for (const TPDFLayeredSignature::TextItem& item : layers.text_items) add(item.layer);
  return names;
}

TPDFStream* BuildLayer(const TPDFDictionary& widget, const TPDFLayeredSignature& layers, std::u16string_view name,
                       TPDFIndRef* image) {
  AppearanceForm layer(widget);
  layer.Write("q\n");
  if (image) {
    layer.DrawImage(image);
    layer.Write("\n");
  }
  // The operators get their own q and Q, so that a matrix or colour they set does not reach the
  // texts that follow.
  if (name == layers.appearance_layer) layer.Write("q " + layers.appearance_data + "\nQ\n");
  for (const TPDFLayeredSignature::TextItem& item : layers.text_items) {
    if (item.layer == name) layer.DrawText(item);
  }
  layer.Write("Q");
  return layer.Finish();
}

}  // namespace

void SetSignatureImage(TPDFDictionary& widget, const SignatureImage& image) {
  // Built before any form is started, so a failure returns with the widget unchanged.
  TPDFIndRef* xobject = BuildImage(widget.Owner(), image);
  if (!xobject) return;
  AppearanceForm frame(widget);
  frame.DrawImage(xobject);
  SetAppearance(widget, frame);
}

void SetSignatureLayers(TPDFDictionary& widget, const TPDFLayeredSignature& layers, const SignatureImage& image) {
  AppearanceForm frame(widget);
  bool is_first = true;  // The image layer, when there is one, is listed first.
  for (const std::u16string& name : LayerNames(layers)) {
    frame.Write(is_first ? "q 1 0 0 1 0 0 cm " : "\nq 1 0 0 1 0 0 cm ");
    // The layer's name is also its resource name within FRM. Only the first layer is given the
    // image, so the file is decoded once at most.
    frame.Draw(WideToAnsi(name),
               BuildLayer(widget, layers, name, is_first ? BuildImage(widget.Owner(), image) : nullptr));
    frame.Write(" Q");
    is_first = false;
  }
  SetAppearance(widget, frame);
}

}  // namespace veldomark
