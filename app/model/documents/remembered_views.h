// The last view of each file that was read, found again by the file's digest ("Views.dat").
#pragma once

#include <QString>
#include <map>
#include <optional>

#include "app/model/documents/view_state.h"

namespace veldomark::app {

class RememberedViews {
 public:
  /// A missing or damaged file gives no views, and a record with impossible values is left out.
  explicit RememberedViews(QString path);

  std::optional<TViewItem> Find(const QString& digest) const;
  /// Ignored for an empty digest.
  void Remember(const QString& digest, const TViewItem& view);
  /// The file was saved, and has another digest now.
  void Rename(const QString& old_digest, const QString& new_digest);
  /// Keeps the `limit` most recent views, among them those that other instances have saved meanwhile.
  bool Save(int limit);

 private:
  struct Record {
    double date;  ///< Days since 30 December 1899.
    TViewItem view;
  };

  void MergeFile();

  QString path_;
  std::map<QString, Record> records_;
};

}  // namespace veldomark::app
