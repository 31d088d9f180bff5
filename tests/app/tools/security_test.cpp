/*
 * Protects open documents through the settings request that a dialog would answer, then checks the
 * result in the document's state, its history and the bytes it yields. The fixture's handler notes
 * the owner password it is offered and replies with `next_`, so a test fills `next_` before it
 * calls ProtectDocument. Passwords are compared after deciphering, and qpdf, with its own reading
 * of the saved file, judges the encryption.
 */
#include <gmock/gmock.h>

#include "app/model/commands/changes.h"
#include "app/model/commands/save.h"
#include "app/model/formats/stored_password.h"
#include "app/tools/protect/protect_document.h"
#include "app/tools/protect/security_settings.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

MATCHER_P(Says, text, "") { return arg.contains(text); }

class Protection : public WorkspaceFixture {
 protected:
  Protection() {
    // The offered password is noted before `next_` overwrites it; the other way round, `presets_`
    // would hold the test's own values.
    workspace_.options.Register<SecuritySettings>([this](SecuritySettings& settings) {
      presets_.push_back(settings.owner_password);
      settings = next_;
      return true;
    });
  }
  QString Stored(const TDocItem& document) const {
    // The state keeps the password enciphered under the workspace's key, so a direct comparison
    // with the plain text would fail.
    return DecryptStoredPassword(document.State().access.password, workspace_.settings->password_key);
  }

  SecuritySettings next_;
  QStringList presets_;
};

TEST_F(Protection, AChangeOfPasswordIsUndoneAndTheFirstProtectionSaved) {
  TDocItem& document = Open("doc.pdf", NumberedPagesPdf(1));
  next_ = {.level = EncryptionLevel::kAes256, .user_password = "", .owner_password = "пароль"};
  next_.Allow(Permission::kPrint, false);
  next_.Allow(Permission::kFullPrint, false);
  next_.Allow(Permission::kCopy, false);
  ProtectDocument(workspace_, document);
  EXPECT_EQ(Stored(document), "пароль");
  EXPECT_EQ(document.State().access.level, PasswordLevel::kOwner);
  next_ = {.level = EncryptionLevel::kAes256, .owner_password = "второй"};
  ProtectDocument(workspace_, document);
  // The second request came filled with the password then in force.
  EXPECT_THAT(presets_, ElementsAre("", "пароль"));
  ASSERT_TRUE(Undo(workspace_, document));
  EXPECT_EQ(Stored(document), "пароль");

  const QString path = folders_.PathOf("protected.pdf");
  ASSERT_TRUE(SaveDocToFile(workspace_, document, path));
  const std::string saved = folders_.Read("protected.pdf");
  const std::string shown = OutputOnPdf(saved, {"qpdf", "--password=пароль", "--show-encryption", "{}"});
  EXPECT_THAT(shown, HasSubstr("AESv3"));
  EXPECT_THAT(shown, HasSubstr("print low resolution: not allowed"));
  EXPECT_THAT(shown, HasSubstr("extract for any purpose: not allowed"));
  // The undone password must not open the saved file.
  EXPECT_NE(RunOnPdf(saved, {"qpdf", "--password=второй", "--check", "{}"}).exit_code, 0);
}

TEST_F(Protection, AUserPasswordAloneIsKeptAndAUserCannotProtectAgain) {
  TDocItem& document = Open("doc.pdf", NumberedPagesPdf(1));
  next_ = {.level = EncryptionLevel::kAes128, .user_password = "lecteur", .owner_password = ""};
  ProtectDocument(workspace_, document);
  EXPECT_EQ(Stored(document), "lecteur");
  ASSERT_TRUE(LoadFromTempStream(workspace_, document, document.History().CurrentIndex()));
  EXPECT_TRUE(IsSoundPdf(document.History().Read(document.History().CurrentIndex()).value_or(""), "lecteur"));

  // Opening the file asks for its password, so the answer is queued first.
  user_.Will({QString("user")});
  TDocItem& restricted = Open("locked.pdf", Encrypted(NumberedPagesPdf(1)));
  ProtectDocument(workspace_, restricted);
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("propriétaire")));
}

}  // namespace
}  // namespace veldomark::app
