/*
 * Signs documents singly and in batches with a digital ID from openssl, and has pdfsig judge the
 * signatures. Batch tests fill a BatchDocumentList, run it and read the outcome from its rows,
 * while single documents are checked through their history snapshots. Replies to questions are
 * queued with `user_.Will` before the call that asks them, and messages are collected afterwards
 * with `TakeShown`. Later tests turn to the signing form, the batch runner on several threads, and
 * the stored forms of signature templates and hand-drawn strokes.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <mutex>
#include <set>
#include <thread>

#include "app/editing/fields/drawn_signature.h"
#include "app/model/commands/changes.h"
#include "app/model/commands/save.h"
#include "app/model/documents/engine_session.h"
#include "app/model/formats/picture_codecs.h"
#include "app/model/formats/stream_fields.h"
#include "app/model/formats/text_codecs.h"
#include "app/model/util/files.h"
#include "app/tools/batch/batch_document_list.h"
#include "app/tools/batch/batch_runner.h"
#include "app/tools/batch/optimise_documents.h"
#include "app/tools/signing/document_signer.h"
#include "app/tools/signing/sign_add_form.h"
#include "app/tools/signing/sign_documents.h"
#include "app/tools/signing/signature_grid.h"
#include "app/tools/signing/signature_strokes.h"
#include "app/tools/signing/signature_template.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/process.h"

namespace veldomark::app {
namespace {

using namespace test;
using enum Answer;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kValid = "Signature is Valid";

MATCHER_P(Says, text, "") { return arg.contains(text); }

// -nocert leaves the certificate chain unchecked: the ID signs its own certificate, so the verdict
// rests on the signature and the bytes it covers.
std::string Verdict(std::string_view pdf) { return RunOnPdf(pdf, {"pdfsig", "-nocert", "{}"}).output; }

/// A throw-away digital ID made for each test.
class DigitalId {
 public:
  DigitalId() {
    OutputOf({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=Tester", "-keyout",
              dir_ / "key", "-out", dir_ / "certificate"});
    // With no -out, openssl writes the PKCS#12 bytes to its standard output. The password given
    // here must stay the same as `key_password` in Signing::Settings.
    bytes_ = OutputOf(
        {"openssl", "pkcs12", "-export", "-inkey", dir_ / "key", "-in", dir_ / "certificate", "-passout", "pass:clé"});
  }
  const std::string& Bytes() const { return bytes_; }
  QString Write(const UserFolders& folders) const { return folders.Write("id.p12", bytes_); }

 private:
  TempDir dir_;
  std::string bytes_;
};

class Signing : public WorkspaceFixture {
 protected:
  // Gives settings that can sign as they stand, with the ID held either as bytes or as the path of
  // a file written to the user's folder. Tests spoil or extend the copy they get.
  SignatureSettings Settings(bool embedded) {
    SignatureSettings settings;
    if (embedded) {
      settings.embedded_key = id_.Bytes();
    } else {
      settings.key_file = id_.Write(folders_);
    }
    settings.key_password = "clé";
    settings.field_name = "Signature1";
    settings.reason = "Accord";
    return settings;
  }

  /// Digital IDs left behind, where a run would put them.
  static QStringList KeyFiles() { return QDir(PrivateFolder()).entryList({"key*.pfx"}, QDir::Files); }

  DigitalId id_;
};

std::string Encrypted(const std::string& pdf, const std::string& user, const std::string& owner,
                      std::vector<std::string> restrictions = {}) {
  TempDir dir;
  dir.Write("in.pdf", pdf);
  std::vector<std::string> command = {"qpdf", "--encrypt", user, owner, "256"};
  command.insert(command.end(), restrictions.begin(), restrictions.end());
  command.insert(command.end(), {"--", dir / "in.pdf", dir / "out.pdf"});
  OutputOf(command);
  return *ReadFileBytes(QString::fromStdString(dir / "out.pdf"));
}

TEST_F(Signing, BatchSignsPlainAndEncryptedFilesAndReportsAMissingOne) {
  const std::string plain = NumberedPagesPdf(2);
  const std::string locked = Encrypted(NumberedPagesPdf(1), "lecteur", "maître");
  const QString paths[] = {folders_.Write("plain.pdf", plain), folders_.Write("locked.pdf", locked),
                           folders_.Write("gone.pdf", plain)};
  BatchDocumentList list(workspace_, SigningPurpose());
  // The answer is for the locked file, whose password is asked for while it is added.
  user_.Will({QString("lecteur")});
  list.Add({paths[0], paths[1], paths[2]});
  ASSERT_EQ(list.Rows().size(), 3u);
  EXPECT_NE(list.Rows()[1].password, "lecteur");  // Kept enciphered.
  // Removed after the list has taken it, so the failure comes up in the run and not in Add.
  QFile::remove(paths[2]);

  user_.Will({kYes});
  // True says that the run took place, not that its files were signed; the outcome of each file is
  // in its row.
  ASSERT_TRUE(SignDocuments(workspace_, list, Settings(true)));
  EXPECT_THAT(Verdict(folders_.Read("plain_Signed.pdf")), HasSubstr(kValid));
  EXPECT_THAT(RunOnPdf(folders_.Read("locked_Signed.pdf"), {"pdfsig", "-nocert", "-upw", "lecteur", "{}"}).output,
              HasSubstr(kValid));
  EXPECT_EQ(list.Rows()[0].state, RowState::kSucceeded);
  EXPECT_EQ(list.Rows()[1].state, RowState::kSucceeded);
  EXPECT_EQ(list.Rows()[2].state, RowState::kFailed);
  EXPECT_EQ(list.Rows()[2].status, "Document source non trouvé");
  EXPECT_EQ(folders_.Read("plain.pdf"), plain);
  EXPECT_EQ(folders_.Read("locked.pdf"), locked);
  // An embedded ID must not leave a copy of its private key in the private folder once the run is
  // over.
  EXPECT_TRUE(KeyFiles().isEmpty()) << KeyFiles().join(' ').toStdString();

  // A field that already holds a signature is not signed over, and its file stays as it was.
  const std::string signed_once = folders_.Read("plain_Signed.pdf");
  BatchDocumentList again(workspace_, SigningPurpose());
  again.Add({folders_.PathOf("plain_Signed.pdf")});
  user_.Will({kYes});
  ASSERT_TRUE(SignDocuments(workspace_, again, Settings(false)));
  EXPECT_EQ(again.Rows()[0].state, RowState::kFailed);
  EXPECT_EQ(again.Rows()[0].status, "Le champ de la signature contient déjà une signature");
  EXPECT_EQ(folders_.Read("plain_Signed.pdf"), signed_once);
  EXPECT_FALSE(QFileInfo::exists(folders_.PathOf("plain_Signed_Signed.pdf")));
}

TEST_F(Signing, RowsSayWhyAFileWasNotSigned) {
  const QString path = folders_.Write("a.pdf", NumberedPagesPdf(1));
  BatchDocumentList list(workspace_, SigningPurpose());
  list.Add({path});
  struct Case {
    const char* what;
    std::function<void(SignatureSettings&)> spoil;
    const char* status;
  };
  // All cases start from a working key file. The second adds embedded bytes and leaves the path in
  // place, so its status also shows that embedded bytes win over the file.
  const Case cases[] = {
      {"wrong ID password", [](SignatureSettings& s) { s.key_password = "autre"; },
       "Mot de passe du certificat incorrect"},
      {"not PKCS#12", [](SignatureSettings& s) { s.embedded_key = "pas un certificat"; },
       "Format du certificat inconnu"},
      {"no ID file", [](SignatureSettings& s) { s.key_file += ".absent"; }, "Certificat non trouvé"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SignatureSettings settings = Settings(false);
    c.spoil(settings);
    user_.Will({kYes});
    ASSERT_TRUE(SignDocuments(workspace_, list, settings));
    EXPECT_EQ(list.Rows()[0].state, RowState::kFailed);
    EXPECT_EQ(list.Rows()[0].status, c.status);
  }
  EXPECT_FALSE(QFileInfo::exists(folders_.PathOf("a_Signed.pdf")));
}

TEST_F(Signing, TheListRefusesWhatTheBatchMayNotChange) {
  // The user password is empty, so the file opens unasked; it is the ban on changes that makes the
  // list ask for the owner's password.
  const QString restricted =
      folders_.Write("restricted.pdf", Encrypted(NumberedPagesPdf(1), "", "maître", {"--modify=none"}));
  const QString plain = folders_.Write("plain.pdf", NumberedPagesPdf(1));
  BatchDocumentList list(workspace_, SigningPurpose());
  // The owner's password makes the restricted file acceptable; a second plain file is a duplicate.
  user_.Will({QString("maître")});
  list.Add({restricted, plain, plain});
  EXPECT_THAT(user_.TakeShown(),
              ElementsAre(Says("ne permettent pas l'ajout d'une signature"), Says("déjà présent dans la liste")));
  ASSERT_EQ(list.Rows().size(), 2u);
  EXPECT_EQ(list.PasswordOf(0), "maître");

  // Giving up on the password rejects the file and goes on.
  BatchDocumentList other(workspace_, SigningPurpose());
  user_.Will({Cancel()});
  other.Add({restricted, plain});
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("ne permettent pas"), Says("Message : 0")));
  ASSERT_EQ(other.Rows().size(), 1u);
  EXPECT_EQ(other.Rows()[0].path, plain);
  EXPECT_EQ(other.Describe(-1), "Aucun document sélectionné");
  EXPECT_EQ(other.Describe(0), "Pas de traitement");
}

TEST_F(Signing, OptimisedCopiesAreLinearisedAndSourcesStay) {
  QStringList paths;
  for (int i = 0; i < 12; ++i) paths += folders_.Write(QString("doc%1.pdf").arg(i), NumberedPagesPdf(3 + i));
  BatchDocumentList list(workspace_, OptimisingPurpose());
  list.Add(paths);
  QFile::remove(paths[5]);
  user_.Will({kYes});
  ASSERT_TRUE(OptimiseDocuments(workspace_, list));
  for (int i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(i);
    if (i == 5) {
      EXPECT_EQ(list.Rows()[i].status, "Document source non trouvé");
      continue;
    }
    EXPECT_EQ(list.Rows()[i].status, "Le document a été optimisé avec succès");
    EXPECT_EQ(folders_.Read(QString("doc%1.pdf").arg(i)), NumberedPagesPdf(3 + i));
    const auto result =
        RunOnPdf(folders_.Read(QString("doc%1_Linearized.pdf").arg(i)), {"qpdf", "--check-linearization", "{}"});
    EXPECT_EQ(result.exit_code, 0) << result.output << result.errors;
  }
}

TEST_F(Signing, ACancelledRunLeavesTheRowsItDidNotReach) {
  QStringList paths;
  for (int i = 0; i < 40; ++i) paths += folders_.Write(QString("doc%1.pdf").arg(i), NumberedPagesPdf(2));
  BatchDocumentList list(workspace_, OptimisingPurpose());
  list.Add(paths);
  // Forty files against a cancel at 1 percent: one file is 2.5 percent of the list, so the cancel
  // comes long before the end.
  user_.cancel_at_percent = 1;
  user_.Will({kYes});
  ASSERT_TRUE(OptimiseDocuments(workspace_, list));
  // Several files may be in work when the cancel arrives, so the number left is not fixed; the
  // test asks just for more than none.
  const auto pending = std::ranges::count(list.Rows(), RowState::kPending, &BatchRow::state);
  EXPECT_GT(pending, 0);
  for (const BatchRow& row : list.Rows()) {
    // Comparing the two booleans checks both directions: a pending row has the untouched status,
    // and a row in another state has lost it.
    EXPECT_EQ(row.state == RowState::kPending, row.status == "Pas de traitement");
  }
}

TEST_F(Signing, SignsTheActiveDocumentIntoANewFieldThatSavesKeep) {
  TDocItem& document = Open("active.pdf", NumberedPagesPdf(2));
  // Changed since it was opened, so that the file on the disk is not where the signed bytes begin.
  ChangeText(document, "Contrat");
  SignatureSettings settings = Settings(false);
  settings.format = SigningFormat::kDetachedSha256;
  settings.layer = ImageLayer::kN2;
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  settings.image = BitmapToPNG(picture, WhiteIs::kOpaque);
  settings.image_type = "PNG";

  // A wrong password of the ID leaves the history as it was.
  SignatureSettings wrong = settings;
  wrong.key_password = "autre";
  // The return value tells the outcomes apart: 7 for this wrong password, 1 for a signature made,
  // 0 further down for a field that is already signed.
  EXPECT_EQ(SignDocument(workspace_, document, wrong, {.page = 2, .left = 50, .top = 150, .right = 150, .bottom = 100}),
            7);
  EXPECT_THAT(user_.TakeShown(), ElementsAre("Mot de passe du certificat incorrect"));
  EXPECT_EQ(document.History().Snapshots().size(), 2u);

  ASSERT_EQ(
      SignDocument(workspace_, document, settings, {.page = 2, .left = 50, .top = 150, .right = 150, .bottom = 100}),
      1);
  ASSERT_EQ(document.History().Snapshots().size(), 3u);
  EXPECT_TRUE(document.State().is_signed);
  EXPECT_THAT(Verdict(*document.History().Read(2)), HasSubstr(kValid));
  EXPECT_THAT(Verdict(*document.History().Read(2)), HasSubstr("adbe.pkcs7.detached"));
  EXPECT_EQ(TextOf(document), "Contrat Page 2");
  // The field is taken now.
  EXPECT_EQ(SignDocument(workspace_, document, settings, {.page = 1, .left = 0, .top = 50, .right = 50, .bottom = 0}),
            0);
  EXPECT_THAT(user_.TakeShown(), ElementsAre("Le champ de la signature contient déjà une signature"));
  EXPECT_EQ(document.History().Snapshots().size(), 3u);

  // A signature covers the exact bytes of the file, so a save that wrote the document anew would
  // break it. Both the save under the document's own name and the one to a new path must keep the
  // signed bytes as they are.
  ASSERT_TRUE(SaveDocToFile(workspace_, document, document.FileName()));
  EXPECT_THAT(Verdict(folders_.Read("active.pdf")), HasSubstr(kValid));
  ASSERT_TRUE(SaveDocToFile(workspace_, document, folders_.PathOf("copy.pdf")));
  EXPECT_THAT(Verdict(folders_.Read("copy.pdf")), HasSubstr(kValid));
}

TEST_F(Signing, AFieldDrawnInTheEditorIsSignedWhereItWasDrawn) {
  TDocItem& document = Open("drawn.pdf", NumberedPagesPdf(2));
  // Registers the handler for a DrawnSignatureField, which in turn asks for SignatureSettings. The
  // handler below answers that second request in place of the signing dialog.
  RegisterDrawnSignatures(workspace_);
  bool confirmed = false;
  // `confirmed` is captured by reference, so the same handler first cancels and later accepts. The
  // settings are filled in both times, which shows that a cancelled answer is dropped even when it
  // could sign.
  workspace_.options.Register<SignatureSettings>([&](SignatureSettings& settings) {
    settings = Settings(true);
    return confirmed;
  });
  DrawnSignatureField field{
      .document = &document, .page = 2, .bounds = {.left = 40, .bottom = 60, .right = 140, .top = 110}};
  EXPECT_FALSE(workspace_.options.Ask(field)) << "cancelled in the signing dialog";
  EXPECT_EQ(document.History().Snapshots().size(), 1u);

  confirmed = true;
  ASSERT_TRUE(workspace_.options.Ask(field));
  ASSERT_EQ(document.History().Snapshots().size(), 2u);
  EXPECT_THAT(Verdict(*document.History().Read(1)), HasSubstr(kValid));
  {
    const EngineScope engine(document);
    // Fields are counted from 1 here, and the size comes from the drawn bounds: 140 - 40 = 100
    // wide, 110 - 60 = 50 high.
    ASSERT_EQ(engine->FormFieldCount(), 1);
    EXPECT_EQ(engine->GetFormFieldPage(1), 2);
    EXPECT_NEAR(engine->GetFormFieldBound(1, dimension::kLeft), 40, 0.01);
    EXPECT_NEAR(engine->GetFormFieldBound(1, dimension::kTop), 110, 0.01);
    EXPECT_NEAR(engine->GetFormFieldBound(1, dimension::kWidth), 100, 0.01);
    EXPECT_NEAR(engine->GetFormFieldBound(1, dimension::kHeight), 50, 0.01);
  }

  // A document whose rights allow filling in its fields but not changing it is told so, and ends the insertion.
  TDocItem& locked = Open("locked.pdf", Encrypted(NumberedPagesPdf(1), "", "maître", {"--modify=form"}));
  field.document = &locked;
  field.page = 1;
  // True means that the insertion is over, not that a field was signed; the single snapshot shows
  // that nothing changed.
  EXPECT_TRUE(workspace_.options.Ask(field));
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("ne permettent pas")));
  EXPECT_EQ(locked.History().Snapshots().size(), 1u);
}

TEST_F(Signing, ADrawnFieldIsOfferedAFreeNameAndTheDialogSaysWhatSigningLacks) {
  PdfBuilder builder;
  builder.AddPage("");
  // The form already holds a signature field named Signature1, so the next free name is
  // Signature2. The field needs no place on a page to take the name.
  builder.AddToCatalog("/AcroForm <</Fields [" + builder.Add("<</FT /Sig /T (Signature1)>>") + "]>>");
  TDocItem& document = Open("named.pdf", builder.Build());
  RegisterDrawnSignatures(workspace_);
  QString proposed;
  workspace_.options.Register<SignatureSettings>([&](SignatureSettings& settings) {
    proposed = settings.field_name;
    return false;
  });
  DrawnSignatureField field{.document = &document, .page = 1, .bounds = {.left = 0, .bottom = 0, .right = 9, .top = 9}};
  workspace_.options.Ask(field);
  EXPECT_EQ(proposed, "Signature2");

  TSignAddForm form(workspace_, nullptr);
  auto& grid = *form.findChild<SignatureGrid*>();
  auto& lacking = *form.findChild<QLabel*>("lacking");
  QPushButton* sign = nullptr;
  for (QPushButton* button : form.findChildren<QPushButton*>()) {
    if (button->text() == "&Signer") sign = button;
  }
  ASSERT_NE(sign, nullptr);
  SignatureSettings settings;
  // Each SetSettings must refresh both the button and the label. With nothing set the ID is asked
  // for, though the field name is lacking too; once the ID is there, the label asks for the name;
  // with both it is empty.
  grid.SetSettings(settings);
  EXPECT_FALSE(sign->isEnabled());
  EXPECT_THAT(lacking.text().toStdString(), HasSubstr("identité digitale"));
  settings.embedded_key = id_.Bytes();
  grid.SetSettings(settings);
  EXPECT_FALSE(sign->isEnabled());
  EXPECT_THAT(lacking.text().toStdString(), HasSubstr("nom au champ"));
  settings.field_name = proposed;
  grid.SetSettings(settings);
  EXPECT_TRUE(sign->isEnabled());
  EXPECT_EQ(lacking.text(), "");
}

TEST_F(Signing, BatchesRunOnSeveralEnginesAndGiveTheirResultsInListOrder) {
  std::vector<BatchJob> jobs;
  for (int i = 0; i < 64; ++i) jobs.push_back({QString::number(i), QString()});
  std::mutex mutex;
  std::set<TZaltoPDF*> engines;
  const auto results = RunBatch(workspace_.progress, *workspace_.settings, workspace_.paths, jobs,
                                [&](TZaltoPDF& engine, const BatchJob& job) {
                                  // Delays of 0 to 6 milliseconds let jobs finish out of order:
                                  // job 7 waits 0 and may end before job 6, which waits 6. The
                                  // wait comes before the lock, or the jobs would sleep one after
                                  // another.
                                  std::this_thread::sleep_for(std::chrono::milliseconds(job.path.toInt() % 7));
                                  const std::scoped_lock lock(mutex);
                                  engines.insert(&engine);
                                  return job.path.toInt() * 3;
                                },
                                {.progress = {}, .describe = [](const QString&, int, int) { return QString(); }});
  ASSERT_EQ(results.size(), jobs.size());
  // Results go by list position, not by time of finishing: job 7 gives 21 at index 7.
  for (int i = 0; i < std::ssize(results); ++i) EXPECT_EQ(results[i], i * 3);
  // With one hardware thread, or 0 when the number is unknown, a single engine is accepted.
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_GT(engines.size(), 1u);
  }
  // The suffix replaces an extension of the file name alone; the dot in the folder a.b must not be
  // taken for one.
  EXPECT_EQ(OutputPathOf("/a.b/report.pdf", "_Signed.pdf"), "/a.b/report_Signed.pdf");
  EXPECT_EQ(OutputPathOf("/a.b/report", "_Signed.pdf"), "/a.b/report_Signed.pdf");
}

TEST(SignatureTemplates, KeepTheirFieldsWithNoPasswordInTheClear) {
  const QString key = "0123456789abcdef";
  SignatureSettings settings;
  // The length is explicit because the zero byte inside would end a plain C string after two
  // bytes. Eleven written bytes and the literal's closing zero make 12.
  settings.embedded_key = std::string("\x30\x82\0\xff binary", 12);
  settings.key_password = "SecretDuCertificat";
  settings.field_name = "Champ";
  settings.reason = "Raison";
  settings.location = "Lieu";
  settings.contact_info = "Contact";
  settings.key_set = KeySet::kMachine;
  settings.format = SigningFormat::kDetachedSha384;
  settings.layer = ImageLayer::kN0;
  QImage picture(8, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  settings.image = BitmapToPNG(picture, WhiteIs::kOpaque);
  settings.image_type = "PNG";

  const auto standalone = SignatureTemplate::Save(settings, true, TemplateOrigin::kDocument, key);
  ASSERT_TRUE(standalone);
  EXPECT_EQ(standalone->find(TextToUtf16Bytes("SecretDuCertificat")), std::string::npos);
  const auto loaded = SignatureTemplate::Load(*standalone, key);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->embedded_key, settings.embedded_key);
  EXPECT_EQ(loaded->key_password, settings.key_password);
  EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(loaded->image)).pixelColor(1, 1), QColor(Qt::red));
  SignatureSettings expected = settings;
  // The picture is compared by a pixel above, as encoding it again may change its bytes. Taking
  // over the loaded image lets the comparison below cover the other fields.
  expected.image = loaded->image;
  EXPECT_EQ(*loaded, expected);

  // The batch keeps neither format, layer nor picture; a path that is gone loses the ID and its password.
  SignatureSettings by_path = settings;
  by_path.embedded_key.reset();
  by_path.key_file = "/nonexistent/id.p12";
  // The second argument is false here: the template keeps the path of the ID and not its bytes,
  // and Load finds no file there.
  const auto batch =
      SignatureTemplate::Load(*SignatureTemplate::Save(by_path, false, TemplateOrigin::kBatch, key), key);
  ASSERT_TRUE(batch);
  EXPECT_FALSE(batch->HasKey());
  EXPECT_TRUE(batch->key_password.isEmpty());
  EXPECT_EQ(batch->format, SigningFormat::kDefault);
  EXPECT_FALSE(batch->HasImage());
  EXPECT_FALSE(batch->CanSign());

  // A standalone template needs the ID's bytes; a template cut short changes nothing.
  EXPECT_FALSE(SignatureTemplate::Save(by_path, true, TemplateOrigin::kBatch, key));
  EXPECT_FALSE(SignatureTemplate::Load(standalone->substr(0, standalone->size() - 2), key));
}

TEST(SignatureTemplates, ReadTheLayoutsOfOlderBuilds) {
  // Writes a template as the given build laid it out: the version, three integers, six strings,
  // key set and format, then the optional blocks and two more strings. These steps must stay in
  // file order, because the values carry no names and are told apart by position.
  const auto older = [](int build, bool spare_block, bool layer) {
    std::string out;
    StreamWriteAnsiString(out, "4.0.0.0");
    for (const int value : {build, 0, 1}) StreamWriteInteger(out, value);
    for (const char* text : {"", "", "Champ", "", "", ""}) StreamWriteString(out, text);
    StreamWriteInteger(out, 1);  // Key set.
    StreamWriteInteger(out, 3);  // Format.
    // Filler that is not zero shows up a reader that fails to skip the block: it would take
    // 0x7f7f7f7f for the layer or for a string length.
    if (spare_block) out.append(4 + 40, '\x7f');
    if (layer) StreamWriteInteger(out, 2);
    StreamWriteString(out, "");
    StreamWriteString(out, "");
    return out;
  };
  for (const auto& [build, spare, layer] : {std::tuple{100, false, false}, {118, true, false}, {125, true, true}}) {
    SCOPED_TRACE(build);
    const auto loaded = SignatureTemplate::Load(older(build, spare, layer), "k");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->field_name, "Champ");
    EXPECT_EQ(loaded->format, SigningFormat::kDetachedSha256);
    EXPECT_EQ(loaded->layer, layer ? ImageLayer::kN2 : ImageLayer::kNone);
  }
}

TEST(SignatureStrokes, KeepTheirDrawingInTheirFilesAndRefuseDamagedOnes) {
  SignatureStrokes strokes;
  strokes.strokes = {{{10, 10}, {60, 40}, {110, 10}}, {{20, 50}}};
  strokes.color = Qt::darkBlue;
  strokes.width = 3;
  strokes.style = PenStyle::kDash;
  strokes.smoothing = 2;
  const std::string file = strokes.Save();
  EXPECT_EQ(SignatureStrokes::Load(file), strokes);
  EXPECT_FALSE(SignatureStrokes::Load(file.substr(0, file.size() - 3)));
  EXPECT_FALSE(SignatureStrokes::Load("not a capture"));
  // A stroke that claims more points than the file holds is refused before anything is made for it.
  std::string huge = file;
  // Four bytes and six four-byte values precede the first stroke's point count, which puts it at 4
  // + 24 = 28. The new bytes, lowest first, read as 2147483647 points.
  huge.replace(4 + 6 * 4, 4, std::string("\xff\xff\xff\x7f", 4));
  EXPECT_FALSE(SignatureStrokes::Load(huge));

  // The middle point becomes the mean of the stroke's three: y is (10 + 40 + 10) / 3 = 20, and x
  // stays at 60.
  EXPECT_EQ(strokes.Smoothed()[0][1], QPointF(60, 20));
  // Smoothing would move the line and dashes could leave a gap at the tested pixel, so both are
  // switched off before drawing.
  strokes.smoothing = 0;
  strokes.style = PenStyle::kSolid;
  const QImage image = strokes.ToImage({120, 60});
  EXPECT_EQ(image.pixelColor(2, 58), QColor(Qt::white));
  // (35, 25) is the midpoint of the segment from (10, 10) to (60, 40), so ink must lie there; (2,
  // 58) is far from both strokes.
  EXPECT_NE(image.pixelColor(35, 25), QColor(Qt::white));
}

}  // namespace
}  // namespace veldomark::app
