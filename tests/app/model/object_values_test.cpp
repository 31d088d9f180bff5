/*
 * Checks that form field values are read into an editable ObjectValue and written back, in both
 * speed modes. The tests open the same four fields, once freely and once under encryption that
 * forbids filling in. ReadObjectValue describes the field, the test alters that description, and
 * ApplyObjectValue stores it or refuses.
 */
#include "app/model/commands/object_values.h"

#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

using ObjectValues = InBothSpeedModes;
INSTANTIATE_TEST_SUITE_P(SpeedMode, ObjectValues, testing::Bool());

/// Fields 1 to 4: a text, a password, a read-only text and a list of several choices.
std::string FieldsPdf() {
  PdfBuilder pdf;
  // The numbers are reserved first because page and widgets refer to each other: the page lists
  // the widgets, and each widget names its page in /P.
  const std::string text = pdf.Reserve(), secret = pdf.Reserve(), fixed = pdf.Reserve(), list = pdf.Reserve();
  const std::string page = pdf.AddPage("", "/Annots [" + text + " " + secret + " " + fixed + " " + list + "]");
  const auto widget = [&](const std::string& entries, int y) {
    return "<< /Type /Annot /Subtype /Widget " + entries + " /Rect [10 " + std::to_string(y) + " 150 " +
           std::to_string(y + 20) + "] /P " + page + " >>";
  };
  // The /Ff values are single bits: 8192 marks a password, 1 a read-only field and 2097152 a list
  // that allows several choices.
  pdf.Set(text, widget("/FT /Tx /T (name) /V (old) /MaxLen 10 /MK << /BG [0.9 0.9 1] >>", 160));
  pdf.Set(secret, widget("/FT /Tx /T (secret) /V (hidden) /Ff 8192", 130));
  pdf.Set(fixed, widget("/FT /Tx /T (fixed) /V (kept) /Ff 1", 100));
  pdf.Set(list, widget("/FT /Ch /T (fruits) /Ff 2097152 /Opt [(apple) (pear) (plum)] /V (pear)", 40));
  pdf.AddToCatalog("/AcroForm << /Fields [" + text + " " + secret + " " + fixed + " " + list + "] >>");
  return pdf.Build();
}

TEST_P(ObjectValues, ATextAndAListOfSeveralChoicesAreFilledInAndAReadOnlyFieldIsRefused) {
  TDocItem& document = Open("fields.pdf", FieldsPdf());
  const auto field = [](int index) { return ObjectRef{ObjectRef::Kind::kField, index, 1, "Texte"}; };

  std::optional<ObjectValue> text = ReadObjectValue(workspace_, document, field(1));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->editor, ValueEditor::kLine);
  // The caption given in the reference is extended by the /MaxLen of the field.
  EXPECT_EQ(text->title, "Texte [10 car.]");
  EXPECT_FALSE(text->masked);
  // The /BG parts are scaled to 255 and rounded: 0.9 gives 229.5, so 230, and 1 gives 255.
  EXPECT_EQ(text->color, QColor(230, 230, 255));
  text->text = "new name";
  ASSERT_TRUE(ApplyObjectValue(workspace_, document, field(1), *text));

  EXPECT_TRUE(ReadObjectValue(workspace_, document, field(2))->masked);
  // A read-only field is refused on reading already, with a message, so no editor is ever filled
  // for it.
  EXPECT_FALSE(ReadObjectValue(workspace_, document, field(3)));
  EXPECT_THAT(user_.TakeShown(), ElementsAre("Ce champ est en lecture seule !"));

  std::optional<ObjectValue> list = ReadObjectValue(workspace_, document, field(4));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->editor, ValueEditor::kList);
  EXPECT_TRUE(list->multiple);
  EXPECT_THAT(list->options, ElementsAre("apple", "pear", "plum"));
  EXPECT_THAT(list->chosen, ElementsAre("pear"));
  list->chosen = {"apple", "plum"};
  ASSERT_TRUE(ApplyObjectValue(workspace_, document, field(4), *list));

  const std::string json = OutputOnPdf(EngineScope(document)->SaveToString(), {"qpdf", "--json", "{}"});
  EXPECT_THAT(json, HasSubstr(R"("value": "u:new name")"));
  // Several choices are stored as an array, whereas the single "pear" was a plain string.
  EXPECT_THAT(json, testing::ContainsRegex(R"("value": \[\s*"u:apple",\s*"u:plum"\s*\])"));
}

TEST_P(ObjectValues, WithoutTheRightToFillInNothingIsWritten) {
  user_.Will({QString("user")});
  TDocItem& document = Open("locked.pdf", Encrypted(FieldsPdf(), 4, {"--form=n", "--annotate=n", "--modify=none"}));
  ASSERT_FALSE(document.HasOwnerRights());
  const ObjectRef name{ObjectRef::Kind::kField, 1, 1, "Texte"};
  EXPECT_FALSE(CanApplyObjectEdit(document, name.kind));
  std::optional<ObjectValue> text = ReadObjectValue(workspace_, document, name);
  // Reading still works without the right to fill in, so it is ApplyObjectValue that must refuse,
  // even for a caller that skipped CanApplyObjectEdit.
  ASSERT_TRUE(text);
  text->text = "intruder";
  EXPECT_FALSE(ApplyObjectValue(workspace_, document, name, *text));
  EXPECT_FALSE(document.Modified());
}

}  // namespace
}  // namespace veldomark::app
