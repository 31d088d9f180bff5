// The documents that a batch works on: files checked once in an engine of the list's own, with the password that
// opened each, enciphered, and the outcome of the last run.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "app/model/workspace.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

enum class RowState { kPending, kSucceeded, kFailed };

struct BatchRow {
  QString path;
  QString password;  ///< Stored form; empty when none was needed.
  RowState state = RowState::kPending;
  QString status;
};

/// What a batch is for: whether a document that its user password alone opened lets the batch do its work, and the
/// line that says it does not.
struct BatchPurpose {
  std::function<bool(TZaltoPDF& engine)> allows_work;
  QString refusal;
};
/// Signing needs changes and notes to be allowed; optimising, changes.
BatchPurpose SigningPurpose();
BatchPurpose OptimisingPurpose();

class BatchDocumentList {
 public:
  BatchDocumentList(Workspace& workspace, BatchPurpose purpose);
  ~BatchDocumentList();

  const std::vector<BatchRow>& Rows() const { return rows_; }
  bool Empty() const { return rows_.empty(); }

  /// Asks for files and adds them; false when the user cancelled.
  bool AskAndAdd();
  /// Checks each file in turn, asking for a password where one is needed, and adds those that the batch may work on.
  /// Each one refused is reported once. The progress window's cancel button stops after the current file.
  void Add(const QStringList& paths);
  /// Rows by their index; the others keep their order.
  void Remove(std::vector<int> rows);
  void Clear() { rows_.clear(); }

  /// The row's password, deciphered for the engine.
  QString PasswordOf(int row) const;
  void SetOutcome(int row, bool succeeded, const QString& status);

  /// The status of the selected row, or that none is selected.
  QString Describe(int row) const;

 private:
  enum class Check { kAccepted, kRefused, kCancelled };

  bool Open(const QString& path, const QString& password);
  void Close();
  /// Asks for a password until the file opens with one; false when the user gave up or it did not open.
  bool AskPassword(const QString& path, QString& password);
  /// The code of the failure, or nothing when the file was added.
  std::optional<int> Check(const QString& path);
  bool Allows(const QString& password);

  Workspace& workspace_;
  BatchPurpose purpose_;
  std::unique_ptr<TZaltoPDF> engine_;
  std::vector<BatchRow> rows_;
};

}  // namespace veldomark::app
