/*
 * Checks how a field's actions are stored and read back: scripts, web links, form submission and
 * reset, and the lock of a signature field. Actions are set through pdf_, then either asked for
 * through its getters or looked up in the written dictionaries, with mutool as an outside reader.
 * Saving and loading again, as the first test does, shows what survives in the file.
 */
#include "tests/engine/api/forms/form_fixture.h"

namespace veldomark::test {
namespace {

TEST_F(FormTest, ActionsJoinThoseThatTheFieldHas) {
  Load(ForeignForm());
  pdf_.FormFieldJavaScriptAction(kName, u"V", u"vérifie()");
  pdf_.SetJavaScriptMode(2);
  pdf_.FormFieldJavaScriptAction(kName, u"U", u"click()");
  pdf_.FormFieldWebLinkAction(kName, u"E", u"https://example.org/é");
  Load(Saved());

  EXPECT_EQ(pdf_.GetFormFieldJavaScript(kName, u"K"), u"key");
  EXPECT_EQ(pdf_.GetFormFieldJavaScript(kName, u"V"), u"vérifie()");
  EXPECT_EQ(pdf_.GetFormFieldJavaScript(kName, u"U"), u"click()");
  EXPECT_EQ(pdf_.GetFormFieldJavaScript(kName, u"F"), u"");
  EXPECT_EQ(pdf_.GetFormFieldWebLink(kName, u"E"), u"https://example.org/é");
  // Viewers look for what the pointer triggers in the widget.
  EXPECT_THAT(OutputOnPdf(Saved(), {"mutool", "show", "{}", "pages/1/Annots/1/A/JS"}), HasSubstr("click"));
  // The action for U is kept in the widget's own A entry, found under the empty name, so U has no
  // ID of its own.
  EXPECT_NE(pdf_.GetFormFieldActionID(kName, u""), 0);
  EXPECT_EQ(pdf_.GetFormFieldActionID(kName, u"U"), 0);
}

TEST_F(FormTest, ButtonsSubmitAndReset) {
  const int button = Add(u"button", kPushButton, 190);
  pdf_.SetFormFieldSubmitAction(button, u"U", u"https://example.org");
  EXPECT_THAT(Source(button), Not(HasSubstr("/Flags")));
  pdf_.SetFormFieldSubmitActionEx(button, u"U", u"https://example.org", 4);
  pdf_.SetFormFieldResetAction(button, u"U");
  EXPECT_THAT(Source(button), HasSubstr("/A<</Type/Action/S/SubmitForm/Flags4/F<</F(https://example.org)/FS/URL>>>>"));
  EXPECT_THAT(Source(button), HasSubstr("/AA<</U<</Type/Action/S/ResetForm>>>>"));
  EXPECT_EQ(pdf_.GetFormFieldSubmitActionString(button, u"U"), u"https://example.org");
}

TEST_F(FormTest, ALockNamesFieldsAsTheyNameThemselves) {
  const int text = Add(u"prénom", kText, 190), signature = Add(u"signature", kSignature, 150);
  EXPECT_EQ(pdf_.SetFormFieldLockAction(text, 1, u"", u""), 0);
  // The list is split at the delimiter into nom and prénom. mutool counts from 1, so Fields/2 must
  // equal the text field's own T.
  EXPECT_EQ(pdf_.SetFormFieldLockAction(signature, 2, u"nom, prénom", u", "), 1);
  const auto show = [&](const std::string& path) {
    return OutputOnPdf(Saved(), {"mutool", "show", "{}", "Root/AcroForm/Fields/" + path});
  };
  EXPECT_EQ(show("2/Lock/Fields/2"), show("1/T"));
  pdf_.SetFormFieldLockAction(signature, 1, u"", u"");
  EXPECT_THAT(Source(signature), HasSubstr("/Lock<</Type/SigFieldLock/Action/All>>"));
}

}  // namespace
}  // namespace veldomark::test
