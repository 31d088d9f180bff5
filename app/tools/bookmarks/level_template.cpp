/*
 * Converts trees of heading levels to and from the bytes of a template file. Saving stamps each
 * level with the current build, encodes it as a payload and hands the nested nodes to the tree
 * stream; loading goes the reverse way. The build stored in a payload tells the decoder which
 * older text and number formats to expect, so it has to be read before the fields that depend on
 * it. One undecodable level makes the whole load fail.
 */
#include "app/tools/bookmarks/level_template.h"

#include "app/model/formats/stream_fields.h"
#include "app/model/formats/text_codecs.h"
#include "app/model/formats/tree_stream.h"
#include "app/model/product.h"
#include "app/model/translation.h"
#include "app/model/util/colors.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

/// Builds up to these wrote texts in the "ANSI" code page, and indentations as whole numbers.
constexpr int kLastAnsiBuild = 80;
constexpr int kLastIntegerIndentBuild = 65;
/// The build assumed for a level without a marker.
constexpr int kUnmarkedBuild = 60;
/// Indentations are stored in ten-thousandths of a point.
constexpr double kIndentScale = 10000;

/// "YES" and "NO" in any case, or a number.
std::optional<bool> ReadBoolWord(const std::string& word) {
  const QString text = QString::fromLatin1(word).trimmed().toUpper();
  if (text == "YES") return true;
  if (text == "NO") return false;
  bool number = false;
  const double value = text.toDouble(&number);
  // Text that is neither word nor number gives no value, which differs from false: "0" is false,
  // "Niveau 1" is nothing.
  return number ? std::optional(value != 0) : std::nullopt;
}

// Only 1 counts as set; other numbers read as false.
bool ReadFlag(FieldReader& stream) { return StreamReadInteger(stream) == 1; }

QString ReadText(FieldReader& stream, int build) {
  return build <= kLastAnsiBuild ? AnsiToText(StreamReadAnsiString(stream)) : StreamReadString(stream);
}

// A stored 300000 gives 30 points in both formats; only the type of the number differs between
// builds.
double ReadIndent(FieldReader& stream, int build) {
  const double stored = build <= kLastIntegerIndentBuild ? StreamReadInteger(stream) : StreamReadDouble(stream);
  return stored / kIndentScale;
}

std::vector<TreeStreamNode> ToStream(const std::vector<LevelNode>& levels) {
  std::vector<TreeStreamNode> nodes;
  for (const LevelNode& level : levels) {
    nodes.push_back({LevelTemplate::EncodeLevel(level.level), level.level.level_name, ToStream(level.children)});
  }
  return nodes;
}

// Stops at the first bad payload and leaves the levels read so far in the output, so a caller must
// discard it on false. The reference stays valid because the recursion grows only the children.
bool FromStream(const std::vector<TreeStreamNode>& nodes, std::vector<LevelNode>& levels) {
  for (const TreeStreamNode& node : nodes) {
    const auto level = LevelTemplate::DecodeLevel(node.payload);
    if (!level) return false;
    LevelNode& added = levels.emplace_back(LevelNode{*level, {}});
    if (!FromStream(node.children, added.children)) return false;
  }
  return true;
}

// Has to run before encoding, since the stored build decides how the payload is read back.
void Stamp(std::vector<LevelNode>& levels) {
  for (LevelNode& node : levels) {
    node.level.marker = "YES";
    node.level.build = AppBuild();
    node.level.version = kFileVersion;
    node.level.spare = 0.7;
    Stamp(node.children);
  }
}

}  // namespace

// Writes the fields in the order in which DecodeLevel reads them; a change to one needs the same
// change in the other. The format does not vary with level.build.
std::string LevelTemplate::EncodeLevel(const TBuildLevelNode& level) {
  std::string payload;
  StreamWriteAnsiString(payload, TextToAnsi(level.marker));
  StreamWriteInteger(payload, level.build);
  StreamWriteAnsiString(payload, level.version);
  StreamWriteString(payload, level.level_name);
  StreamWriteInteger(payload, level.dest_on_text);
  StreamWriteInteger(payload, level.ignore_repeated);
  StreamWriteInteger(payload, level.use_font);
  StreamWriteString(payload, level.font_name);
  StreamWriteInteger(payload, level.use_size);
  StreamWriteDouble(payload, level.font_size);
  StreamWriteDouble(payload, level.font_size_tol);
  StreamWriteInteger(payload, level.use_indent);
  StreamWriteDouble(payload, level.indent * kIndentScale);
  StreamWriteDouble(payload, level.indent_tol * kIndentScale);
  StreamWriteInteger(payload, level.use_color);
  StreamWriteInteger(payload, ColorValue(level.text_color));
  StreamWriteExtended(payload, level.spare);
  return payload;
}

std::optional<TBuildLevelNode> LevelTemplate::DecodeLevel(std::string_view payload) {
  FieldReader stream(payload);
  TBuildLevelNode level;
  const std::string first = StreamReadAnsiString(stream);
  // The test is whether the word is a marker at all, so "NO" passes as well. Otherwise the first
  // string is already the level's name and no build or version follows.
  if (ReadBoolWord(first)) {
    level.marker = AnsiToText(first);
    level.build = StreamReadInteger(stream);
    level.version = StreamReadAnsiString(stream);
    level.level_name = ReadText(stream, level.build);
  } else {
    level.build = kUnmarkedBuild;
    level.version = Tr("Inconnu").toStdString();
    level.level_name = AnsiToText(first);
  }
  const int build = level.build;
  level.dest_on_text = ReadFlag(stream);
  level.ignore_repeated = ReadFlag(stream);
  level.use_font = ReadFlag(stream);
  level.font_name = ReadText(stream, build);
  level.use_size = ReadFlag(stream);
  level.font_size = StreamReadDouble(stream);
  level.font_size_tol = StreamReadDouble(stream);
  level.use_indent = ReadFlag(stream);
  level.indent = ReadIndent(stream, build);
  level.indent_tol = ReadIndent(stream, build);
  level.use_color = ReadFlag(stream);
  level.text_color = ColorFromValue(StreamReadInteger(stream));
  // One check after the required fields covers all the reads above.
  if (stream.Failed()) return std::nullopt;
  // The last field was never used; layouts differ in how they wrote it.
  level.spare = stream.Remaining() >= 10 ? StreamReadExtended(stream) : 0.7;
  // An infinite or undefined number rejects the level.
  const bool sane = std::isfinite(level.font_size) && std::isfinite(level.font_size_tol) &&
                    std::isfinite(level.indent) && std::isfinite(level.indent_tol);
  return sane ? std::optional(level) : std::nullopt;
}

// The levels come by value, so stamping does not touch the caller's copy.
std::string LevelTemplate::Save(std::vector<LevelNode> levels) {
  Stamp(levels);
  return SaveTreeStream(ToStream(levels));
}

// A readable template without levels gives an empty vector, not a failure.
std::optional<std::vector<LevelNode>> LevelTemplate::Load(std::string_view bytes) {
  const auto nodes = LoadTreeStream(bytes);
  std::vector<LevelNode> levels;
  if (!nodes || !FromStream(*nodes, levels)) return std::nullopt;
  return levels;
}

// Depths count from 0 and the shown numbers from 1: depth 2 gives "Niveau 3" before translation.
QString LevelName(int depth) { return Tr("%s %d", Tr("Niveau"), depth + 1); }

}  // namespace veldomark::app
