// What the tests of forms share: an engine, and one form as another program might have written it.
#pragma once

#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"
#include "platform/system/text.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

enum FieldType { kText = 1, kPushButton, kCheckbox, kRadio, kChoice, kSignature, kParent };

/// Two pages, 200 points square. No widget names its page.
///   1 group            no type; multi-line
///   2 group.name       one separate widget on page 1, blue border, indirect AA
///   3 twice            a text field with two widgets that share one appearance: 4 on page 1 and 5 on page 2
///   6 colour           radio buttons "rouge" (on, red) and "doré" (green; its name in PDFDocEncoding), on page 1
///   7 turned           rotated by its appearance's matrix, half red and half blue, on page 2
///   8 hidden           hidden, on page 2
inline std::string ForeignForm() {
  PdfBuilder pdf;
  const auto fill = [&](const std::string& color) {
    return pdf.AddStream("/Subtype/Form/BBox[0 0 20 20]", color + " rg 0 0 20 20 re f");
  };
  const auto widget = [&](const std::string& entries) { return pdf.Add("<</Subtype/Widget " + entries + ">>"); };
  const std::string group = pdf.Reserve(), name = pdf.Reserve(), twice = pdf.Reserve(), colour = pdf.Reserve();
  const std::string name_widget = widget("/Parent " + name + "/F 4/Rect[10 150 110 190]/MK<</BC[0 0 1]>>/BS<</W 2>>");
  pdf.Set(group, "<</T(group)/Ff 4096/Kids[" + name + "]>>");
  pdf.Set(name, "<</T(name)/FT/Tx/Parent " + group + "/Kids[" + name_widget + "]/AA " +
                    pdf.Add("<</K<</S/JavaScript/JS(key)>>>>") + ">>");

  const std::string shared = "/F 4/Parent " + twice + "/AP<</N " + fill("1 1 0") + ">>";
  const std::string first = widget(shared + "/Rect[10 110 70 130]"), second = widget(shared + "/Rect[10 10 190 40]");
  pdf.Set(twice, "<</T(twice)/FT/Tx/Kids[" + first + " " + second + "]>>");

  const std::string off = "/Off " + fill("0.5 0.5 0.5") + ">>>>/F 4/Parent " + colour;
  const std::string red = widget("/Rect[10 60 30 80]/AS/rouge/AP<</N<</rouge " + fill("1 0 0") + off);
  const std::string gold = widget("/Rect[40 60 60 80]/AS/Off/AP<</N<</dor#E9 " + fill("0 1 0") + off);
  pdf.Set(colour, "<</T(colour)/FT/Btn/Ff 49152/V/rouge/Kids[" + red + " " + gold + "]>>");

  const std::string halves = pdf.AddStream("/Subtype/Form/BBox[100 100 180 120]/Matrix[0 1 -1 0 0 0]",
                                           "1 0 0 rg 100 100 40 20 re f 0 0 1 rg 140 100 40 20 re f");
  const std::string turned = widget("/T(turned)/FT/Tx/F 4/MK<</R 90>>/Rect[150 100 170 180]/AP<</N " + halves + ">>");
  const std::string hidden = widget("/T(hidden)/FT/Tx/F 2/Rect[10 100 60 150]/AP<</N " + fill("0 0 0") + ">>");

  pdf.AddPage("", "/Annots[" + name_widget + " " + first + " " + red + " " + gold + "]");
  pdf.AddPage("2 0 0 2 0 0 cm", "/Annots[" + second + " " + turned + " " + hidden + "]");
  pdf.AddToCatalog("/AcroForm<</DA(/Georgia 10 Tf 1 0 0 rg)/DR<</Font<</Georgia " +
                   pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Times-Roman/Encoding/WinAnsiEncoding>>") +
                   ">>>>/Fields[" + group + " " + twice + " " + colour + " " + turned + " " + hidden + "]>>");
  return pdf.Build();
}

enum ForeignField { kGroup = 1, kName, kTwice, kTwiceFirst, kTwiceSecond, kColour, kTurned, kHidden };

class FormTest : public testing::Test {
 protected:
  /// Starts from one empty page, 200 points square.
  FormTest() { Load(OnePagePdf("")); }

  void Load(const std::string& file) { ASSERT_EQ(pdf_.LoadFromString(file, u""), 1); }

  std::string Saved() {
    std::string file = pdf_.SaveToString();
    EXPECT_TRUE(IsSoundPdf(file));
    return file;
  }

  /// Drawn from the appearance streams.
  Picture Page(int page = 1) { return MutoolPicture(Saved(), page); }
  static Rgb ColorAt(const Picture& page, int x, int y) { return page.At(x, page.height - 1 - y); }

  /// What qpdf says of the widgets, without blanks and line ends.
  std::string Json() { return Squeezed(OutputOnPdf(Saved(), {"qpdf", "--json", "--json-key=acroform", "{}"})); }
  /// The field's dictionary, likewise.
  std::string Source(int index) { return Squeezed(pdf_.GetObjectToString(pdf_.GetFormFieldObjectNumber(index))); }

  int AnnotationCount(int page) {
    const std::string path = "pages/" + std::to_string(page) + "/Annots";
    return static_cast<int>(std::ranges::count(OutputOnPdf(Saved(), {"mutool", "show", "{}", path}), 'R'));
  }

  std::vector<std::u16string> Titles() {
    std::vector<std::u16string> titles;
    for (int index = 1; index <= pdf_.FormFieldCount(); ++index) titles.push_back(pdf_.GetFormFieldTitle(index));
    return titles;
  }

  int Add(std::u16string_view title, FieldType type, double top, double width = 120, double height = 20) {
    const int index = pdf_.NewFormField(title, type);
    EXPECT_EQ(pdf_.SetFormFieldBounds(index, 10, top, width, height), 1);
    return index;
  }

  TZaltoPDF pdf_;

 private:
  static std::string Squeezed(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
    return text;
  }
};

}  // namespace veldomark::test
