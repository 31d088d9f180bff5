// The files attached to a document: listing, attaching, editing, removing, extracting and viewing them.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "app/model/workspace.h"
#include "engine/api/facade_codes.h"

namespace veldomark::app {

/// The engine's tags of the texts of an attached file.
enum class AttachmentProperty {
  kName = embedded_file::kFileName,
  kMime = embedded_file::kMimeType,
  kCreated = embedded_file::kCreationDate,
  kModified = embedded_file::kModDate,
  kTitle = embedded_file::kTitle,
  kDescription = embedded_file::kDescription
};

/// One attached file. The index is good only until the next change, for a change of title re-sorts the files.
struct AttachedFile {
  int index = 0;  ///< From 1.
  QString name;
  QString mime;
  QString created;  ///< As the user reads dates.
  QString modified;
  QString title;  ///< The file's key in the document, unique among its siblings.
  QString description;
  qint64 size = 0;
};

/// How an extraction ended: false after a failure, which has been reported.
struct ExtractResult {
  explicit operator bool() const { return !failed; }

  bool failed = false;
  bool stopped = false;  ///< The user cancelled before the last file.
  int done = 0;          ///< The files written or, at the user's word, kept.
  int total = 0;
};

/// Every operation is one change of the document, with its snapshot, and stops at the first failure, which it reports;
/// what was done before it stays done and is recorded.
class AttachmentManager {
 public:
  explicit AttachmentManager(Workspace& workspace) : workspace_(workspace) {}

  bool CanChange(const TDocItem& document) const;

  std::vector<AttachedFile> GetEmbedFiles(const TDocItem& document) const;
  /// Each file gets a title of its own, its file name and a description with its number.
  bool AttachFiles(TDocItem& document, const QStringList& paths);
  /// A title that another file has is refused; changing a name's extension is asked about first.
  bool SetAttachmentProperty(TDocItem& document, int index, AttachmentProperty property, QString text);
  bool Remove(TDocItem& document, std::vector<int> indexes);
  /// Writes the files into `folder` under their names, without their folders. An existing file is replaced only when
  /// `replace` says so or the user agrees.
  ExtractResult Extract(const TDocItem& document, const std::vector<int>& indexes, const QString& folder, bool replace);
  /// Asks for the folder, then extracts and offers to show it.
  bool AskAndExtract(const TDocItem& document, const std::vector<int>& indexes);
  /// Opens a copy with its program, once the user has agreed (Return answers No: the file may be a program); the copy
  /// lies in the user's own temporary folder until the next view.
  bool View(const TDocItem& document, int index);

 private:
  Workspace& workspace_;
};

/// What the dialog of the attached files is asked to show: the document whose files it lists. Each change that the
/// user makes there is made at once, through an `AttachmentManager`.
struct AttachmentsEditing {
  TDocItem& document;
};

/// Shows the files attached to the active document through the dialog registered for `AttachmentsEditing`; false
/// without an active document or a dialog.
bool DocAttachExecute(Workspace& workspace);

/// Opens the file chosen in the dashboard's list of the active document, as View does.
bool DocAttachOpenExecute(Workspace& workspace);

/// The part of a stored name after its last slash or backslash. A name that cannot be a file's ("..", none) becomes
/// one made from the attachment's index, in the interface's language, so that it is written inside the folder like
/// the others.
QString SafeAttachmentName(const QString& stored, int index);

}  // namespace veldomark::app
