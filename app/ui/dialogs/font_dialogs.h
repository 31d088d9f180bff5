// The two dialogs that choose fonts to insert into a document.
#pragma once

#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace veldomark::app {

class Prompts;

/// Gives the indexes of the checked names; none when the user cancels.
std::vector<int> ExecuteFontListDialog(QWidget* parent, const QString& message, const QStringList& names);

enum class FontKind { kTrueType, kOpenType, kType1 };

struct FontChoice {
  /// Brings the three switches into a combination that the kind allows.
  void ApplySwitchRules();
  bool IsComplete() const;

  FontKind kind = FontKind::kTrueType;
  bool embed = true;
  bool all_characters = true;
  bool from_file = true;
  QString characters;  ///< Those to keep, unless all are.
  QString file;
  QString installed_font;  ///< Unless the font comes from a file.
};

std::optional<FontChoice> ExecuteFontSelectDialog(QWidget* parent, Prompts& prompts, const QString& message,
                                                  FontKind kind);

}  // namespace veldomark::app
