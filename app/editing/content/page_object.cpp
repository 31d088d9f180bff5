/*
 * Derives from a page object what is shown of it or used to name it: the box of its ink, its kind
 * and subtype in words, its identifier and its hint, along with access to its link. The functions
 * work from the object's own fields and share no changing state; only EditTarget alters an object.
 * Hints for fields and annotations are built on SubTypeText, and the one-argument ObjectIdentifier
 * passes the title through IdentifierTitle before the other overload joins the parts.
 */
#include "app/editing/content/page_object.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "app/model/translation.h"
#include "app/model/util/text.h"

namespace veldomark::app {

const ObjectLink& PageObject::Target() const {
  // One constant empty link serves every object without a target, so reading leaves `target` unset
  // and the returned reference does not dangle.
  static const ObjectLink kNowhere;
  return target ? *target : kNowhere;
}

ObjectLink& PageObject::EditTarget() {
  // Only the first call creates the link; later calls return it with what was filled in. Even a
  // caller that writes nothing leaves the object with a target set.
  if (!target) target = ObjectLink{};
  return *target;
}

Rect InkBox(const PageObject& object) {
  Rect box = object.corners.Box();
  const Point down = object.corners.bottom_left - object.corners.top_left;
  const double length = std::hypot(down.x, down.y);
  // A zero length would give no direction to go down in, and the division below would fail.
  if (object.descent <= 0 || length == 0) return box;
  // The descent follows the text's own left edge, so turned text grows the right way. With top
  // left (100, 712), bottom left (100, 700) and descent 3, `below` is (0, -3) and the box reaches
  // down to y 697.
  const Point below{down.x / length * object.descent, down.y / length * object.descent};
  return box.Including(object.corners.bottom_left + below).Including(object.corners.bottom_right + below);
}

std::string_view KindName(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::kText:
      return "text";
    case ObjectKind::kField:
      return "field";
    case ObjectKind::kAnnotation:
      return "annotation";
    case ObjectKind::kImage:
      return "image";
    case ObjectKind::kVector:
      return "path";
    case ObjectKind::kBookmark:
    case ObjectKind::kArea:
      break;
  }
  return "";
}

QString SubTypeText(const PageObject& object) {
  switch (object.sub_type) {
    case ObjectSubType::kNone:
      return object.kind == ObjectKind::kAnnotation ? QString::fromStdString(object.annotation_subtype) : QString();
    case ObjectSubType::kJpeg:
      return QStringLiteral("JPEG");
    case ObjectSubType::kBmp:
      return QStringLiteral("BMP");
    case ObjectSubType::kTiff:
      return QStringLiteral("TIFF");
    case ObjectSubType::kPng:
      return QStringLiteral("PNG");
    case ObjectSubType::kUnknownField:
      return Tr("Inconnu");
    case ObjectSubType::kTextField:
      return Tr("Texte");
    case ObjectSubType::kPushButton:
      return Tr("Bouton");
    case ObjectSubType::kCheckBox:
      return Tr("Case à cocher");
    case ObjectSubType::kRadioButton:
      return Tr("Bouton radio");
    case ObjectSubType::kSingleSelectionList:
      return Tr("Liste défilante à sélection unique");
    case ObjectSubType::kDropDownList:
      return Tr("Liste déroulante");
    case ObjectSubType::kMultipleSelectionList:
      return Tr("Liste défilante à sélection multiple");
    case ObjectSubType::kEditableDropDownList:
      return Tr("Liste déroulante éditable");
    case ObjectSubType::kOtherChoice:
      return Tr("Choix");
    case ObjectSubType::kSignature:
      return Tr("Signature");
    case ObjectSubType::kParentField:
      return Tr("Parent");
    case ObjectSubType::kLine:
      return Tr("Ligne");
    case ObjectSubType::kRectangle:
      return Tr("Rectangle");
    case ObjectSubType::kCurve:
      return Tr("Courbe");
  }
  return {};
}

std::string ObjectIdentifier(const PageObject& object) { return ObjectIdentifier(object, IdentifierTitle(object)); }

std::string ObjectIdentifier(const PageObject& object, std::string_view title) {
  // "O<page>_<kind>_<index>_<title>"; made for each of a page's objects, of which there may be millions, so the
  // numbers are written aside and the identifier is allocated once.
  std::array<char, 3 * (std::numeric_limits<int>::digits10 + 2) + 4> numbers;  // Three numbers and their "_"s.
  char* end = numbers.data();
  const auto put = [&](int number) {
    *end++ = '_';
    end = std::to_chars(end, numbers.data() + numbers.size(), number).ptr;
  };
  // The kind goes in as its enum number, so renumbering ObjectKind changes identifiers. Page 3,
  // kind number 1, index 12 and title "Total" put "_3_1_12_" in the buffer and give
  // "O3_1_12_Total".
  put(object.page);
  put(static_cast<int>(object.kind));
  put(object.index);
  *end++ = '_';
  const auto written = static_cast<std::size_t>(end - numbers.data());
  std::string id;
  id.reserve(written + title.size());  // The "O" takes the place of the first "_".
  id.push_back('O');
  id.append(numbers.data() + 1, written - 1);
  // The title is appended unchanged, so the caller must already have made it fit for an
  // identifier.
  return id.append(title);
}

std::string IdentifierTitle(const PageObject& object) { return SanitizeIdentifier(object.title).toStdString(); }

QString ObjectHintText(const PageObject& object) {
  switch (object.kind) {
    case ObjectKind::kText:
      // The translated word stays outside Format, so a percent sign in it is not taken for a
      // placeholder.
      return Tr("Texte") + Format(" (%d)", qint64{object.index});
    case ObjectKind::kField:
      return Tr("Formulaire") + Format(", %s (%s)", SubTypeText(object), object.title);
    case ObjectKind::kAnnotation:
      return Tr("Commentaire") + Format(", %s (%s)", SubTypeText(object), object.title);
    case ObjectKind::kImage:
      return object.title;
    case ObjectKind::kVector:
      return Tr("Vecteur") + Format(" (%d), %s", qint64{object.index}, object.title);
    case ObjectKind::kBookmark:
    case ObjectKind::kArea:
      break;
  }
  return {};
}

}  // namespace veldomark::app
