#include "app/editing/content/shown_texts.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "app/editing/content/page_object.h"
#include "app/editing/content/page_object_list.h"
#include "app/model/translation.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr int kAnnotContents = annot_tag::kContents, kAnnotLeft = annot_tag::kLeft, kAnnotTop = annot_tag::kTop;
constexpr int kMultiLineFlag = field_text_flag::kMultiline, kPasswordFlag = field_text_flag::kPassword;

/// The fields' widgets and the annotations of a page, found by the point that a text's box centres on. A widget is
/// also listed as an annotation of subtype "Widget", which the field stands for.
class OwnerIndex {
 public:
  explicit OwnerIndex(const std::vector<PageObject>& objects) : objects_(objects) {
    for (int i = 0; i < std::ssize(objects); ++i) {
      const PageObject& o = objects[static_cast<std::size_t>(i)];
      if (o.kind != ObjectKind::kField && o.kind != ObjectKind::kAnnotation) continue;
      const Rect box = o.corners.Box();
      if (!(box.x1 - box.x0 < kMaxSpan && box.y1 - box.y0 < kMaxSpan)) continue;
      for (std::int64_t x = Cell(box.x0); x <= Cell(box.x1); ++x) {
        for (std::int64_t y = Cell(box.y0); y <= Cell(box.y1); ++y) cells_[Key(x, y)].push_back(i);
      }
    }
  }

  /// The owner whose box holds `p`: a field before an annotation, then the smallest box; null when none does.
  const PageObject* At(Point p) const {
    const PageObject* best = nullptr;
    Visit(p, [&](const PageObject& o) {
      if (o.annotation_subtype != "Widget" && (!best || Rank(o) < Rank(*best))) best = &o;
    });
    return best;
  }

  /// The annotation that stands for a field's widget: the one of subtype "Widget" at its corners; 0 when none.
  int WidgetAnnotation(const PageObject& field) const {
    const Rect box = field.corners.Box();
    int found = 0;
    Visit({(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2}, [&](const PageObject& o) {
      if (!found && o.annotation_subtype == "Widget" && o.corners.Matches(field.corners, kCornerTolerance)) {
        found = o.index;
      }
    });
    return found;
  }

 private:
  template <typename Visitor>
  void Visit(Point p, Visitor&& visit) const {
    const auto it = cells_.find(Key(Cell(p.x), Cell(p.y)));
    if (it == cells_.end()) return;
    for (const int i : it->second) {
      const PageObject& o = objects_[static_cast<std::size_t>(i)];
      const Rect box = o.corners.Box();
      if (p.x >= box.x0 && p.x <= box.x1 && p.y >= box.y0 && p.y <= box.y1) visit(o);
    }
  }

  static constexpr double kCellSize = 64;
  /// Wider boxes are not a widget's: they would fill too many cells.
  static constexpr double kMaxSpan = 20000;

  static std::int64_t Cell(double v) {
    return std::isfinite(v) ? static_cast<std::int64_t>(std::floor(std::clamp(v, -1e9, 1e9) / kCellSize)) : 0;
  }
  static std::int64_t Key(std::int64_t x, std::int64_t y) { return x * 4000003 + y; }
  static std::pair<bool, double> Rank(const PageObject& o) {
    const Rect box = o.corners.Box();
    return {o.kind != ObjectKind::kField, (box.x1 - box.x0) * (box.y1 - box.y0)};
  }

  const std::vector<PageObject>& objects_;
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
};

/// Whether the text that the extraction read is the whole of what its owner shows, white space aside.
bool ShowsWhole(const QString& listed, const std::u16string& shown) {
  const QString value = QString::fromStdU16String(shown).simplified();
  return !value.isEmpty() && listed.simplified() == value;
}

/// What a text drawn by the field `owner` shows of it, and whether a new text can take its place.
ShownText FieldShown(TZaltoPDF& engine, const PageObject& owner, const PageObject& text) {
  ShownText shown{.owner_kind = ObjectKind::kField, .owner = owner.index, .widget = owner.WidgetIndex()};
  const int field = owner.index;
  switch (owner.sub_type) {
    case ObjectSubType::kTextField:
      if (engine.GetFormFieldTextFlags(field, kMultiLineFlag) == 1) {
        shown.refusal = Tr("Ce texte est la valeur d'un champ de plusieurs lignes : modifiez-le dans le champ.");
      } else if (engine.GetFormFieldTextFlags(field, kPasswordFlag) == 1) {
        shown.refusal = Tr("Ce texte est la valeur masquée d'un champ de mot de passe.");
      }
      break;
    case ObjectSubType::kDropDownList:
    case ObjectSubType::kEditableDropDownList:
      break;
    case ObjectSubType::kPushButton:
      shown.value = ShownValue::kCaption;
      break;
    case ObjectSubType::kSingleSelectionList:
    case ObjectSubType::kMultipleSelectionList:
      shown.refusal = Tr("Ce texte est un des choix d'une liste : modifiez les choix de la liste.");
      return shown;
    default:
      shown.refusal = Tr("Ce texte est dessiné par l'apparence d'un champ de formulaire.");
      return shown;
  }
  if (!shown.refusal.isEmpty()) return shown;
  if (engine.GetFormFieldReadOnly(field) == 1) {
    shown.refusal = Tr("Ce texte est la valeur d'un champ en lecture seule.");
  } else if (const std::u16string value = shown.value == ShownValue::kCaption ? engine.GetFormFieldCaption(shown.widget)
                                                                              : engine.GetFormFieldValue(field);
             !ShowsWhole(text.title, value)) {
    // A format action draws what the value is not (a keystroke action only checks what is typed): a value typed
    // here would be formatted again by the readers that run it.
    shown.refusal =
        shown.value == ShownValue::kFieldValue && !engine.GetFormFieldJavaScript(field, u"F").empty()
            ? Tr("Ce texte est la valeur d'un champ mise en forme par un script : modifiez-la dans le champ.")
            : Tr("Ce texte est dessiné par l'apparence d'un champ, mais n'en est pas toute la valeur.");
  }
  return shown;
}

/// The words of a text, each as the range of its characters.
std::vector<std::pair<qsizetype, qsizetype>> Words(const QString& text) {
  std::vector<std::pair<qsizetype, qsizetype>> words;
  for (qsizetype i = 0; i < text.size();) {
    if (text[i].isSpace()) {
      ++i;
      continue;
    }
    const qsizetype from = i;
    while (i < text.size() && !text[i].isSpace()) ++i;
    words.emplace_back(from, i);
  }
  return words;
}

/// Where each of the lines that a free text's appearance shows stands in its contents, as the range of characters
/// that a new text of the line replaces: the lines' words, in order, are the contents' first words. Words left over
/// at the end are those that the box cuts off. Nothing when the appearance shows something else.
std::optional<std::vector<std::pair<qsizetype, qsizetype>>> LinesInContents(const QString& contents,
                                                                            const std::vector<const QString*>& lines) {
  const auto words = Words(contents);
  std::vector<std::pair<qsizetype, qsizetype>> ranges;
  std::size_t next = 0;
  for (const QString* line : lines) {
    const auto line_words = Words(*line);
    if (line_words.empty() || next + line_words.size() > words.size()) return std::nullopt;
    for (const auto& [from, to] : line_words) {
      const auto& [at, end] = words[next++];
      if (QStringView(contents).sliced(at, end - at) != QStringView(*line).sliced(from, to - from)) return std::nullopt;
    }
    ranges.emplace_back(words[next - line_words.size()].first, words[next - 1].second);
  }
  return ranges;
}

/// A free text's contents, from which the engine draws its appearance again, take the new text of one of its lines
/// in that line's place. Without contents, its appearance is all that it says: its lines, one under another, become
/// the contents. The texts of other annotations are drawn by pictures that nothing makes again.
void BindAnnotationTexts(TZaltoPDF& engine, const PageObject& owner, const std::vector<PageObject*>& texts) {
  ShownText shown{.owner_kind = ObjectKind::kAnnotation,
                  .owner = owner.index,
                  .annotation = owner.index,
                  .value = ShownValue::kContents};
  std::vector<const QString*> lines;
  for (const PageObject* text : texts) lines.push_back(&text->title);
  QString contents = QString::fromStdU16String(engine.GetAnnotStrProperty(owner.index, kAnnotContents));
  if (Words(contents).empty()) {
    contents.clear();
    for (const QString* line : lines) {
      if (!contents.isEmpty()) contents += u'\n';
      contents += line->simplified();
    }
  }
  const auto ranges = owner.annotation_subtype == "FreeText" ? LinesInContents(contents, lines) : std::nullopt;
  if (owner.annotation_subtype != "FreeText") {
    shown.refusal = Tr("Ce texte est dessiné par l'apparence d'une annotation : modifiez son contenu.");
  } else if (!ranges) {
    shown.refusal = Tr("Ce texte n'est qu'une partie du contenu d'une zone de texte : modifiez son contenu.");
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    PageObject& text = *texts[i];
    text.shown = shown;
    if (ranges) {
      text.shown->before = contents.first((*ranges)[i].first);
      text.shown->after = contents.sliced((*ranges)[i].second);
    }
    text.editable = text.shown->refusal.isEmpty();
  }
}

/// Joins the texts of one owner that stand on one baseline, left to right, into the first of them, where the
/// extraction split a line at its gaps: a line is what a new text replaces. Returns the texts that remain.
std::vector<PageObject*> JoinLines(std::vector<PageObject*> texts, std::vector<bool>& joined,
                                   const std::vector<PageObject>& objects) {
  std::vector<PageObject*> lines;
  for (PageObject* text : texts) {
    const auto on_baseline = [&](const PageObject* line) {
      return line->corners.Upright() &&
             std::abs(line->corners.bottom_left.y - text->corners.bottom_left.y) <= kBaselineTolerance;
    };
    const auto found = text->corners.Upright() ? std::ranges::find_if(lines, on_baseline) : lines.end();
    PageObject* line = found == lines.end() ? nullptr : *found;
    if (!line) {
      lines.push_back(text);
      continue;
    }
    const bool after = text->corners.bottom_left.x >= line->corners.bottom_left.x;
    line->title = after ? line->title + u' ' + text->title : text->title + u' ' + line->title;
    Rect box = line->corners.Box().Union(text->corners.Box());
    box.y0 = std::min(line->corners.bottom_left.y, text->corners.bottom_left.y);  // It stands on the baseline.
    line->corners = Corners::OfBox(box);
    line->descent = std::max(line->descent, text->descent);
    line->id = ObjectIdentifier(*line);
    joined[static_cast<std::size_t>(text - objects.data())] = true;
  }
  return lines;
}

ContentEditOutcome Refused(const QString& message) { return {false, message}; }

}  // namespace

void BindShownTexts(TZaltoPDF& engine, std::vector<PageObject>& objects) {
  const OwnerIndex owners(objects);
  // Each owner's texts, in the extraction's reading order.
  std::vector<std::pair<const PageObject*, std::vector<PageObject*>>> owned;
  std::unordered_map<const PageObject*, std::size_t> positions;
  for (PageObject& object : objects) {
    if (object.kind != ObjectKind::kText || object.Bound()) continue;
    const Rect box = object.corners.Box();
    const PageObject* owner = owners.At({(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2});
    if (!owner) continue;
    const auto [position, added] = positions.try_emplace(owner, owned.size());
    if (added) owned.emplace_back(owner, std::vector<PageObject*>{});
    owned[position->second].second.push_back(&object);
  }
  std::vector<bool> joined(objects.size(), false);
  for (auto& [owner, texts] : owned) {
    texts = JoinLines(std::move(texts), joined, objects);
    if (owner->kind == ObjectKind::kAnnotation) {
      BindAnnotationTexts(engine, *owner, texts);
      continue;
    }
    for (PageObject* text : texts) {
      text->shown = FieldShown(engine, *owner, *text);
      text->shown->annotation = owners.WidgetAnnotation(*owner);
      text->editable = text->shown->refusal.isEmpty();
    }
  }
  std::erase_if(objects, [&](const PageObject& o) { return joined[static_cast<std::size_t>(&o - objects.data())]; });
}

/// The value that a field takes for what is typed into it: a drop-down list that takes no values of its own takes
/// only one of its options, by its export value or by the text that it shows; none when it has no such option.
std::optional<std::u16string> OfferedValue(TZaltoPDF& engine, int field, const std::u16string& typed) {
  constexpr int kChoice = 5, kComboBox = 2;
  if (engine.GetFormFieldType(field) != kChoice || engine.GetFormFieldChoiceType(field) != kComboBox) return typed;
  for (int option = 1, count = engine.GetFormFieldSubCount(field); option <= count; ++option) {
    std::u16string exported = engine.GetFormFieldSubName(field, option);
    if (exported == typed || engine.GetFormFieldSubDisplayName(field, option) == typed) return exported;
  }
  return std::nullopt;
}

ContentEditOutcome RetypeShownText(TZaltoPDF& engine, const PageObject& object, const QString& text) {
  if (!object.shown) return Refused(Tr("Ce texte ne peut pas être modifié."));
  const ShownText& shown = *object.shown;
  if (!shown.refusal.isEmpty()) return Refused(shown.refusal);
  const std::u16string value = text.toStdU16String();
  bool done = false;
  if (shown.value == ShownValue::kCaption) {
    done = engine.SetFormFieldCaption(shown.widget, value) == 1 && engine.UpdateAppearanceStream(shown.widget) == 1;
  } else if (shown.value == ShownValue::kFieldValue) {
    const std::optional<std::u16string> offered = OfferedValue(engine, shown.owner, value);
    if (!offered) return Refused(Tr("Ce champ n'offre pas la valeur « %s » : choisissez l'une de ses options.", text));
    // The engine draws the field's appearance again from its new value.
    done = engine.SetFormFieldValue(shown.owner, *offered) == 1;
  } else if (shown.value == ShownValue::kContents) {
    // The engine draws a free text's appearance again from its new contents, which must not lose what it cannot draw.
    const std::u16string contents = (shown.before + text + shown.after).toStdU16String();
    if (const std::u16string missing = engine.GetFreeTextMissingCharacters(shown.owner, contents); !missing.empty()) {
      QStringList characters;
      for (const char32_t c : QString::fromStdU16String(missing).toUcs4()) characters << QString::fromUcs4(&c, 1);
      return Refused(Tr("Les polices de ce texte ne contiennent pas ces caractères : %s", characters.join(' ')));
    }
    done = engine.SetAnnotContents(shown.owner, contents) == 1;
  }
  if (!done) return Refused(Tr("Ce texte ne peut pas être modifié."));
  return {true, {}};
}

ContentEditOutcome MoveShownText(TZaltoPDF& engine, PageObject& object, const Matrix& shift) {
  if (!object.shown || !object.shown->refusal.isEmpty()) {
    return Refused(object.shown ? object.shown->refusal : Tr("Ce texte ne peut pas être modifié."));
  }
  const ShownText& shown = *object.shown;
  const Point from = object.corners.bottom_left;
  const Point to = shift.Apply(from);
  const double dx = to.x - from.x, dy = to.y - from.y;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return Refused(Tr("Cet objet ne peut pas être modifié."));
  // The annotation's rectangle moves, and its appearance goes along as it is: a field's bounds would have the
  // engine draw it again.
  const int a = shown.annotation;
  const bool done = a > 0 &&
                    engine.SetAnnotDblProperty(a, kAnnotLeft, engine.GetAnnotDblProperty(a, kAnnotLeft) + dx) == 1 &&
                    engine.SetAnnotDblProperty(a, kAnnotTop, engine.GetAnnotDblProperty(a, kAnnotTop) + dy) == 1;
  if (!done) return Refused(Tr("Cet objet ne peut pas être modifié."));
  const Matrix by = Matrix::Translation(dx, dy);
  object.corners = {by.Apply(object.corners.top_left), by.Apply(object.corners.top_right),
                    by.Apply(object.corners.bottom_right), by.Apply(object.corners.bottom_left)};
  return {true, {}};
}

}  // namespace veldomark::app
