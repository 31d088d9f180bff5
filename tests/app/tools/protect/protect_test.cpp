/*
 * Runs document protection end to end: a handler registered in the workspace options stands in for
 * the dialog, ProtectDocument applies what it fills in, and the resulting snapshot is judged by
 * the external qpdf tool as well as by the document's own state. A handler has to be registered
 * before the ProtectDocument call that uses it. The remaining tests work below that path, on the
 * engine's permission calls, the dialog's notes, the rules that couple permissions, and the byte
 * layout of saved templates.
 */
#include <gmock/gmock.h>

#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include "app/model/commands/changes.h"
#include "app/model/formats/stored_password.h"
#include "app/model/formats/stream_fields.h"
#include "app/model/formats/text_codecs.h"
#include "app/tools/protect/document_security.h"
#include "app/tools/protect/encrypt_form.h"
#include "app/tools/protect/protect_document.h"
#include "app/tools/protect/security_template.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;
using enum Permission;
using testing::HasSubstr;

using Protection = InBothSpeedModes;
// Bool() yields false and true, so each TEST_P of this suite runs twice.
INSTANTIATE_TEST_SUITE_P(SpeedMode, Protection, testing::Bool());

// Only the output is returned, not the exit code, so a rejected password shows up as a missing
// substring in the caller's check.
std::string Encryption(std::string_view pdf, const std::string& password) {
  return RunOnPdf(pdf, {"qpdf", "--show-encryption", "--password=" + password, "{}"}).output;
}

// qpdf also exits with a nonzero code for mere warnings, so true means the password was accepted
// and the file passed the check without complaint.
bool Opens(std::string_view pdf, const std::string& password) {
  return RunOnPdf(pdf, {"qpdf", "--check", "--password=" + password, "{}"}).exit_code == 0;
}

// The result of Read is dereferenced unchecked, so the history must hold a readable entry at its
// current index.
std::string Current(const TDocItem& document) { return *document.History().Read(document.History().CurrentIndex()); }

// Normalize comes last because its effect depends on the level: at RC4 40 bits it withdraws
// filling, accessibility and assembly, and at level none it grants permissions again, undoing the
// two refusals.
SecuritySettings Protect(EncryptionLevel level, QString user, QString owner) {
  SecuritySettings settings;
  settings.level = level;
  settings.user_password = std::move(user);
  settings.owner_password = std::move(owner);
  settings.Allow(kCopy, false);
  settings.Allow(kChange, false);
  settings.Normalize();
  return settings;
}

TEST_P(Protection, EachLevelGivesItsMethodAndPermissionsAndBothPasswordsOpenIt) {
  struct Case {
    EncryptionLevel level;
    const char* method;  // As qpdf names it.
    bool extended;       // Whether filling, accessibility and assembly survive.
  };
  const Case cases[] = {
      {EncryptionLevel::kRc4Bits40, "R = 2\n", false},       {EncryptionLevel::kRc4Bits128, "R = 3\n", true},
      {EncryptionLevel::kAes128, "method: AESv2", true},     {EncryptionLevel::kAes256, "R = 5\n", false},
      {EncryptionLevel::kAes256Revision6, "R = 6\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    // The level number goes into the name, giving the document of each pass its own file name.
    TDocItem& document = Open(QString("plain%1.pdf").arg(static_cast<int>(c.level)), NumberedPagesPdf(2));
    // Returning true accepts the settings. The lambda holds c by reference, so it is registered
    // afresh in each pass.
    workspace_.options.Register<SecuritySettings>([&](SecuritySettings& settings) {
      settings = Protect(c.level, "lecteur", "maître");
      return true;
    });
    ASSERT_TRUE(ProtectDocument(workspace_, document));
    const std::string pdf = Current(document);
    const std::string shown = Encryption(pdf, "maître");
    EXPECT_THAT(shown, HasSubstr(c.method));
    EXPECT_THAT(shown, HasSubstr("modify anything: not allowed"));
    EXPECT_THAT(shown, HasSubstr("extract for any purpose: not allowed"));
    // The label up to the colon is part of the match; a bare "allowed" would also be found inside
    // "not allowed".
    EXPECT_THAT(shown, HasSubstr(std::string("modify document assembly: ") + (c.extended ? "allowed" : "not allowed")));
    EXPECT_TRUE(Opens(pdf, "lecteur"));
    EXPECT_TRUE(Opens(pdf, "maître"));
    EXPECT_FALSE(Opens(pdf, ""));

    // The document's own state follows, so that its snapshots reload.
    EXPECT_TRUE(document.State().access.encrypted);
    // The state keeps the password encrypted under the settings key, and of the two passwords it
    // is the owner's that is kept.
    EXPECT_EQ(DecryptStoredPassword(document.State().access.password, workspace_.settings->password_key), "maître");
    EXPECT_EQ(document.State().access.level, PasswordLevel::kOwner);
    // Undo must bring back the access state along with the content, or the plain snapshot would be
    // paired with a password.
    ASSERT_TRUE(Undo(workspace_, document));
    EXPECT_FALSE(document.State().access.encrypted);
  }
}

TEST_P(Protection, ReadsTheProtectionInForceAndRemovesIt) {
  TDocItem& document = Open("plain.pdf", NumberedPagesPdf(1));
  workspace_.options.Register<SecuritySettings>([&](SecuritySettings& settings) {
    settings = Protect(EncryptionLevel::kAes128, "", "maître");
    return true;
  });
  ASSERT_TRUE(ProtectDocument(workspace_, document));

  SecuritySettings shown;
  // This second registration must take over from the first; it records what was read from the
  // protected document, then asks for removal by choosing level none.
  workspace_.options.Register<SecuritySettings>([&](SecuritySettings& settings) {
    shown = settings;
    settings.level = EncryptionLevel::kNone;
    return true;
  });
  ASSERT_TRUE(ProtectDocument(workspace_, document));
  EXPECT_EQ(shown.level, EncryptionLevel::kAes128);
  EXPECT_EQ(shown.owner_password, "maître");
  EXPECT_FALSE(shown.Allows(kCopy));
  // Protect refuses only copying and changing, and AES-128 leaves assembly as a separate right, so
  // it is still granted here.
  EXPECT_TRUE(shown.Allows(kAssemble));
  EXPECT_TRUE(shown.opened_with_owner);
  EXPECT_EQ(Encryption(Current(document), ""), "File is not encrypted\n");
  EXPECT_FALSE(document.State().access.encrypted);
}

TEST_P(Protection, AUserPasswordAloneAlsoGuardsTheOwnersRights) {
  TDocItem& document = Open("plain.pdf", NumberedPagesPdf(1));
  workspace_.options.Register<SecuritySettings>([&](SecuritySettings& settings) {
    settings = Protect(EncryptionLevel::kAes256, "lecteur", "");
    return true;
  });
  ASSERT_TRUE(ProtectDocument(workspace_, document));
  EXPECT_FALSE(Opens(Current(document), ""));
  // With no separate owner password, the one password given opens the file with both roles, hence
  // kBoth rather than kOwner.
  EXPECT_EQ(document.State().access.level, PasswordLevel::kBoth);
  // The snapshot reloads under the stored password.
  ASSERT_TRUE(LoadFromTempStream(workspace_, document, document.History().CurrentIndex()));
}

TEST_P(Protection, ARefusedEncryptionKeepsTheEarlierProtection) {
  TDocItem& document = Open("plain.pdf", NumberedPagesPdf(1));
  workspace_.options.Register<SecuritySettings>([&](SecuritySettings& settings) {
    settings = Protect(EncryptionLevel::kRc4Bits128, "a", "b");
    return true;
  });
  ASSERT_TRUE(ProtectDocument(workspace_, document));
  const EngineScope engine(document);
  ASSERT_TRUE(engine);
  SecuritySettings bad = Protect(EncryptionLevel::kAes128, "c", "d");
  // The level is spoilt after Protect returns, so Normalize has already run on a valid one.
  bad.level = static_cast<EncryptionLevel>(9);
  // The result is a failure when it converts to true, the reverse of ProtectDocument's bool.
  const auto failure = SetPermissions(*engine, bad, "doc");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->error_code, 101);
  EXPECT_THAT(failure->text.toStdString(), HasSubstr("encryptage du document \"doc\""));
  EXPECT_EQ(GetPermissions(*engine).level, EncryptionLevel::kRc4Bits128);
  // Password "b" belongs to the first protection; had the refused call left its mark, "d" would be
  // in force instead.
  EXPECT_TRUE(Opens(engine->SaveToString(), "b"));
}

TEST_P(Protection, OnlyTheOwnerMayProtect) {
  TDocItem& document = Open("plain.pdf", NumberedPagesPdf(1));
  // Lowering the level in the state is enough to play a user without owner rights; the file itself
  // stays plain.
  document.ChangeState([](DocumentState& state) { state.access.level = PasswordLevel::kUser; });
  // Being asked for settings at all fails the test, since the refusal must come first. The comma
  // operator lets the lambda still return a bool.
  workspace_.options.Register<SecuritySettings>([](SecuritySettings&) { return ADD_FAILURE(), true; });
  EXPECT_FALSE(ProtectDocument(workspace_, document));
  EXPECT_THAT(user_.TakeShown().join('\n').toStdString(), HasSubstr("propriétaire"));
}

using EncryptDialog = WorkspaceFixture;

TEST_F(EncryptDialog, SaysWhichLevelsAreWeak) {
  TEncryptForm form(workspace_, nullptr);
  SecuritySettings settings;
  settings.level = EncryptionLevel::kRc4Bits128;
  std::vector<std::string> notes;  // For RC4 128 bits, then each level from none to AES-256 of Acrobat X.
  // Edit blocks until the form closes, so the clicks are queued beforehand and run inside its
  // event loop; reject then ends it.
  QTimer::singleShot(0, &form, [&] {
    const auto* note = form.findChild<QLabel*>("weakness");
    // isVisibleTo asks whether the note would show along with the form, whatever the form's own
    // state on screen. A hidden note is recorded as an empty string.
    const auto said = [&] { notes.push_back(note->isVisibleTo(&form) ? note->text().toStdString() : ""); };
    said();
    for (QRadioButton* level : form.findChildren<QRadioButton*>()) {
      level->click();
      said();
    }
    form.reject();
  });
  EXPECT_FALSE(form.Edit(settings));
  // One note from the opening state plus one per radio button, six in all. The assertion also
  // guards the indexing below.
  ASSERT_EQ(notes.size(), 7u);
  EXPECT_THAT(notes[0], HasSubstr("RC4"));
  EXPECT_EQ(notes[1], "");
  EXPECT_THAT(notes[2], HasSubstr("RC4"));
  EXPECT_THAT(notes[3], HasSubstr("RC4"));
  EXPECT_EQ(notes[4], "");
  EXPECT_THAT(notes[5], HasSubstr("Acrobat X"));
  EXPECT_EQ(notes[6], "");
}

TEST(SecuritySettingsRules, CouplePrintingAndFollowTheLevel) {
  SecuritySettings settings;
  settings.level = EncryptionLevel::kRc4Bits40;
  settings.Normalize();
  EXPECT_FALSE(settings.Allows(kFillFields) || settings.Allows(kAccessibility) || settings.Allows(kAssemble));
  EXPECT_FALSE(settings.Editable(kFullPrint));
  // At 40 bits full printing cannot be edited by itself, so it follows printing both off and on.
  settings.Toggle(kPrint, false);
  EXPECT_FALSE(settings.Allows(kFullPrint));
  settings.Toggle(kPrint, true);
  EXPECT_TRUE(settings.Allows(kFullPrint));

  settings.level = EncryptionLevel::kAes128;
  EXPECT_TRUE(settings.Editable(kAssemble));
  settings.Toggle(kPrint, true);
  // From 128 bits the two are separate: turning printing on again leaves full printing off, but
  // granting full printing brings printing with it.
  settings.Toggle(kFullPrint, false);
  settings.Toggle(kPrint, true);
  EXPECT_FALSE(settings.Allows(kFullPrint));
  settings.Toggle(kPrint, false);
  settings.Toggle(kFullPrint, true);
  EXPECT_TRUE(settings.Allows(kPrint));

  settings.level = EncryptionLevel::kNone;
  // Even with everything refused beforehand, level none ends with the rights granted, as an
  // unprotected document restricts nothing.
  settings.allowed.fill(false);
  settings.Normalize();
  EXPECT_TRUE(settings.Allows(kAssemble) && settings.Allows(kCopy));
  EXPECT_FALSE(settings.PasswordsEditable() || settings.Editable(kPrint));
}

TEST(SecurityTemplates, RoundTripWithNoPasswordInTheClear) {
  const QString key = "0123456789abcdef";
  SecuritySettings settings = Protect(EncryptionLevel::kAes128, "LecteurSecret", "MaitreSecret");
  const std::string bytes = SecurityTemplate::Save(settings, key);
  // Both the narrow and the UTF-16 form are searched, since either encoding would expose the
  // password.
  for (const char* secret : {"LecteurSecret", "MaitreSecret"}) {
    EXPECT_EQ(bytes.find(secret), std::string::npos);
    EXPECT_EQ(bytes.find(TextToUtf16Bytes(secret)), std::string::npos);
  }
  EXPECT_EQ(SecurityTemplate::Load(bytes, key, {}), settings);

  // Cut short, it changes nothing; a level out of range keeps the current one; only 1 allows.
  EXPECT_FALSE(SecurityTemplate::Load(bytes.substr(0, bytes.size() - 1), key, {}));
  std::string odd = bytes;
  // The template ends in nine four-byte integers, so the level starts 36 bytes before the end and
  // the printing permission 4 bytes after it.
  const size_t level_at = bytes.size() - 9 * 4;
  odd[level_at] = 7;
  odd[level_at + 4] = 2;
  SecuritySettings current;
  // This differs from the AES-128 stored in the template, so the result shows that the level came
  // from the current settings.
  current.level = EncryptionLevel::kRc4Bits128;
  const auto loaded = SecurityTemplate::Load(odd, key, current);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->level, EncryptionLevel::kRc4Bits128);
  EXPECT_FALSE(loaded->Allows(kPrint));

  // Builds up to 80 wrote one more integer after the build.
  std::string older;
  StreamWriteAnsiString(older, "4.0.0.80");
  StreamWriteInteger(older, 80);
  StreamWriteInteger(older, 0);
  // Skips the present header of 17 bytes: a 4-byte length, a version string of nine characters and
  // a 4-byte build. A version string of another length would shift this offset.
  older += bytes.substr(4 + 9 + 4);
  EXPECT_EQ(SecurityTemplate::Load(older, key, {}), settings);
}

}  // namespace
}  // namespace veldomark::app
