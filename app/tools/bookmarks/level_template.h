// The levels of automatic bookmark generation, and their template files ".woxl".
#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldomark::app {

/// What a heading of one level looks like. Lengths are kept in points, whatever unit the grid shows them in.
struct TBuildLevelNode {
  bool operator==(const TBuildLevelNode&) const = default;

  QString marker = "YES";
  int build = 0;  ///< Of the program that wrote the level.
  std::string version;
  QString level_name;
  bool dest_on_text = true;  ///< Else the bookmark shows the top of the page.
  bool ignore_repeated = true;
  bool use_font = true;
  QString font_name;  ///< Compared exactly.
  bool use_size = true;
  double font_size = 10;
  double font_size_tol = 0.01;
  bool use_indent = true;
  double indent = 30;
  double indent_tol = 0.003;
  bool use_color = true;
  QColor text_color = Qt::black;
  double spare = 0.7;
};

/// A level's depth among the levels is the depth of the bookmarks it makes.
struct LevelNode {
  bool operator==(const LevelNode&) const = default;

  TBuildLevelNode level;
  std::vector<LevelNode> children;
};

class LevelTemplate {
 public:
  /// Stamps every level with this program's marker, build and version.
  static std::string Save(std::vector<LevelNode> levels);
  /// Reads this program's layout and the older ones. Nothing when the file is damaged.
  static std::optional<std::vector<LevelNode>> Load(std::string_view bytes);

  static std::string EncodeLevel(const TBuildLevelNode& level);
  static std::optional<TBuildLevelNode> DecodeLevel(std::string_view payload);
};

/// "Niveau 2" for depth 1.
QString LevelName(int depth);

}  // namespace veldomark::app
