// The objects of a long page after an edit in the editor, whose segments are moved over from the page shown before
// where the engine's listing took their paths over: they are those of a fresh reading, field for field.
#include <gmock/gmock.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <sstream>

#include "app/editing/properties/object_property_edits.h"
#include "app/editor/edited_page.h"
#include "app/editor/editor_surface.h"
#include "app/editor/selection_commands.h"
#include "app/model/commands/changes.h"
#include "app/model/documents/doc_item.h"
#include "app/ui/diagram/diagram_view.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;

/// A line at the page's top, a rectangle, then hundreds of paths in saved states (lines and curves, a rectangle now
/// and then) with a line among them, and a last line: long enough for the listing after an edit near the top to take
/// the rest of the page over.
std::string LongPagePdf() {
  std::string content = "BT /F1 12 Tf 1 0 0 1 40 560 Tm (Hello world) Tj ET\n20 480 40 20 re S\n";
  for (int i = 0; i < 400; ++i) {
    const std::string x = std::to_string(100 + i);
    content += "q 1 0 0 1 " + x + " 300 cm 0 0 m 5 5 l 6 9 8 9 9 5 c S Q\n";
    if (i % 50 == 0) content += "q 1 0 0 1 " + x + " 200 cm 0 0 8 4 re f Q\n";
    if (i == 200) content += "BT /F1 10 Tf 50 100 Td (Line further down) Tj ET\n";
  }
  content += "BT /F1 10 Tf 300 20 Td (Last line) Tj ET\n";
  PdfBuilder builder;
  const std::string font = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  builder.AddPage(content, "/MediaBox [0 0 600 600] /Resources << /Font << /F1 " + font + " >> >>");
  return builder.Build();
}

/// Every field of an object, as a comparison prints it.
std::string Described(const PageObject& o) {
  std::ostringstream out;
  const auto corners = [&](const Corners& c) {
    for (const Point p : {c.top_left, c.top_right, c.bottom_left, c.bottom_right}) out << " " << p.x << "," << p.y;
  };
  const auto line = [&](const LineOperators& l) {
    for (const ByteRange& show : l.shows) out << " " << show.start << "-" << show.end;
    for (const ByteRange& placer : l.placers) out << " +" << placer.start << "-" << placer.end;
  };
  out << o.id << " kind " << static_cast<int>(o.kind) << " sub " << static_cast<int>(o.sub_type) << " colours "
      << static_cast<int>(o.color_kind) << static_cast<int>(o.fill_color_kind) << static_cast<int>(o.stroke_color_kind)
      << " editable " << o.editable << " kept " << o.kept << " leftward " << o.drawn_leftward << " index " << o.index
      << "/" << o.sub_index << " drawn " << o.drawn_by << "/" << o.first_glyph_show << "/" << o.last_show << " page "
      << o.page << "/" << o.page_rotation << "/" << o.page_width << "/" << o.page_height << " node " << o.content_node
      << " stream " << o.stream_object << " listed " << static_cast<int>(o.listed.kind) << ":" << o.listed.index << ":"
      << o.listed.segment << " title " << o.title.toStdString() << " angle " << o.angle << " descent " << o.descent
      << " bytes " << o.content_bytes.start << "-" << o.content_bytes.end << " subtype " << o.annotation_subtype
      << " refusal " << o.refusal.toStdString() << " corners";
  corners(o.corners);
  out << " line";
  line(o.line);
  for (const TextCopy& copy : o.copies) {
    out << " copy " << copy.id << " " << copy.content_node << " " << copy.bytes.start << "-" << copy.bytes.end;
    corners(copy.corners);
    line(copy.line);
  }
  if (o.target) out << " target " << o.target->action_type << " " << o.target->link.toStdString();
  if (o.shown) out << " shown " << o.shown->owner << "/" << o.shown->widget << " " << o.shown->refusal.toStdString();
  if (o.look) out << " look " << o.look->text.toStdString() << " " << o.look->size << " " << o.look->edges.size();
  return out.str();
}

class SegmentsAfterEdit : public WorkspaceFixture {
 public:
  SegmentsAfterEdit() {
    views_.Modes().Add("browse", [] { return std::make_unique<PageInteraction>(); });
    views_.Modes().Add("EditorSelect", [this] { return std::make_unique<EditorSurface>(workspace_); });
  }

  void Show(const QString& name) {
    document_ = &Open(name, LongPagePdf());
    views_.resize(900, 700);
    views_.show();
    QApplication::processEvents();
    views_.Active()->SetZoomMode(TZoomMode::kFitPage);
    views_.Modes().Choose("EditorSelect");
    QApplication::processEvents();
  }
  EditorSurface& Surface() { return dynamic_cast<EditorSurface&>(views_.Active()->Interaction()); }
  QWidget* Canvas() { return Surface().Canvas()->viewport(); }
  void Click(double x, double y) {
    const QPointF pixel = views_.Active()->TransformOf(0).ToImage(TPointEx{x, y});
    const QPoint at = (pixel - QPointF(Canvas()->mapTo(views_.Active()->viewport(), QPoint(0, 0)))).toPoint();
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, at);
  }
  bool UndoLast() { return Undo(workspace_, *document_); }
  std::size_t Changes() const { return document_->History().Snapshots().size(); }
  void Type(double x, double y, const char* typed) {
    Click(x, y);
    ASSERT_TRUE(Surface().TypingInput());
    const std::size_t changes = Changes();
    QTest::keyClicks(Surface().TypingInput(), typed);
    QTest::qWait(EditorSurface::kTypingPauseMs + 150);
    ASSERT_GT(Changes(), changes) << "typed";
  }
  void MoveRight(double x, double y) {
    Click(x, y);
    ASSERT_EQ(Surface().Selection().size(), 1u);
    const std::size_t changes = Changes();
    Surface().Canvas()->setFocus();
    QTest::keyClick(Surface().Canvas(), Qt::Key_Right, Qt::ControlModifier);
    QTest::qWait(EditorSurface::kKeyMovePauseMs + 200);
    ASSERT_GT(Changes(), changes) << "moved";
  }
  void Restyle(double x, double y, PropertyEdit edit) {
    Click(x, y);
    ASSERT_EQ(Surface().Selection().size(), 1u);
    ASSERT_TRUE(Surface().Commands().ApplyProperty(edit));
  }
  void Delete(double x, double y) {
    Click(x, y);
    ASSERT_EQ(Surface().Selection().size(), 1u);
    ASSERT_TRUE(Surface().Commands().DeleteSelection());
  }
  /// What the window changes in the objects it shows, in their place, as it writes and moves them: none of it may
  /// outlive the next reading.
  void ChangeShownSegmentsInPlace() {
    for (PageObject& object : Surface().Edited()->objects.Objects()) {
      // All but the rectangle that an edit clicks on.
      if (object.kind != ObjectKind::kVector || object.listed.index == 0) continue;
      object.corners = Corners::OfBox({1, 2, 3, 4});
      object.editable = false;
      object.content_node = 5;
      object.refusal = "changed";
      object.angle = 12;
      object.kept = false;
    }
  }

  DocumentViews views_{workspace_};
  TDocItem* document_ = nullptr;
};

/// Where the edits are made, in page points.
constexpr Point kFirstLine{45, 563};
constexpr Point kRectangle{20, 490};
constexpr Point kMiddleLine{55, 103};
constexpr Point kLastLine{305, 23};

TEST_F(SegmentsAfterEdit, AreThoseOfAFreshReadingFieldForField) {
  enum class Taken { kSome, kNone };
  struct Edit {
    const char* name;
    std::function<void(SegmentsAfterEdit&)> run;
    /// Whether some are taken over, in any reading after the edit, from the paths after it, and from those ahead of
    /// where the listing started. The editor reads the page again after a restyle, a removal or an undo of one: the
    /// content is then that of the reading before, whose listing is taken ahead of its last checkpoint.
    Taken taken;
    Taken ahead = Taken::kNone;
    /// Whether the objects shown are changed in place before the edit.
    bool changed_in_place = true;
  };
  PropertyEdit bigger{.row = InspectorRow::kTextSize};
  bigger.value.text_size = 14;
  PropertyEdit red{.row = InspectorRow::kTextColor};
  red.value.text_color = EditorColor{0x0000FF};
  const Edit edits[] = {
      {"retype the first line", [](SegmentsAfterEdit& t) { t.Type(kFirstLine.x, kFirstLine.y, "s!"); }, Taken::kSome},
      {"move the first line", [](SegmentsAfterEdit& t) { t.MoveRight(kFirstLine.x, kFirstLine.y); }, Taken::kSome},
      // The restyle first refreshes the objects shown from a reading of the page, which keeps in their places those
      // whose corners are still the same: others would leave the list out of the listing's order.
      {"restyle the first line's size", [&](SegmentsAfterEdit& t) { t.Restyle(kFirstLine.x, kFirstLine.y, bigger); },
       Taken::kSome, Taken::kSome, false},
      // The removal lists the page whole after it, for itself: the objects shown are then no longer those that the
      // listing took over from, and are made anew.
      {"delete the rectangle before the paths", [](SegmentsAfterEdit& t) { t.Delete(kRectangle.x, kRectangle.y); },
       Taken::kNone, Taken::kSome},
      // Every segment after it moves up by one in the page's numbering, and is named anew.
      {"undo the deletion of the rectangle before the paths",
       [](SegmentsAfterEdit& t) {
         t.Delete(kRectangle.x, kRectangle.y);
         t.ChangeShownSegmentsInPlace();
         ASSERT_TRUE(t.UndoLast());
       },
       Taken::kSome, Taken::kSome},
      {"undo a retype",
       [](SegmentsAfterEdit& t) {
         t.Type(kFirstLine.x, kFirstLine.y, "x");
         t.ChangeShownSegmentsInPlace();
         ASSERT_TRUE(t.UndoLast());
       },
       Taken::kSome},
      {"retype the last line, after which nothing is left to take over",
       [](SegmentsAfterEdit& t) { t.Type(kLastLine.x, kLastLine.y, "s"); }, Taken::kNone, Taken::kSome},
      {"move the last line", [](SegmentsAfterEdit& t) { t.MoveRight(kLastLine.x, kLastLine.y); }, Taken::kNone,
       Taken::kSome},
      {"undo a retype of the last line",
       [](SegmentsAfterEdit& t) {
         t.Type(kLastLine.x, kLastLine.y, "x");
         t.ChangeShownSegmentsInPlace();
         ASSERT_TRUE(t.UndoLast());
       },
       Taken::kNone, Taken::kSome},
      {"retype the line in the middle", [](SegmentsAfterEdit& t) { t.Type(kMiddleLine.x, kMiddleLine.y, "s"); },
       Taken::kSome, Taken::kSome},
      {"move the line in the middle", [](SegmentsAfterEdit& t) { t.MoveRight(kMiddleLine.x, kMiddleLine.y); },
       Taken::kSome, Taken::kSome},
      // The colour stays in force for the paths after it, whose states are then others: the page is listed whole.
      {"recolour the first line", [&](SegmentsAfterEdit& t) { t.Restyle(kFirstLine.x, kFirstLine.y, red); },
       Taken::kNone, Taken::kSome},
      // What no longer is where the listing before had it is not taken over: all is made anew.
      {"a shown segment that no longer has its bytes",
       [](SegmentsAfterEdit& t) {
         for (PageObject& object : t.Surface().Edited()->objects.Objects()) {
           if (object.kind == ObjectKind::kVector && object.listed.index == 300) object.content_bytes = {};
         }
         t.Type(kFirstLine.x, kFirstLine.y, "s");
       },
       Taken::kNone},
      {"a shown segment ahead of an edit at the end that no longer has its bytes",
       [](SegmentsAfterEdit& t) {
         for (PageObject& object : t.Surface().Edited()->objects.Objects()) {
           if (object.kind == ObjectKind::kVector && object.listed.index == 100) object.content_bytes = {};
         }
         t.Type(kLastLine.x, kLastLine.y, "s");
       },
       Taken::kNone},
  };
  int opened = 0;
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    Show(QString("long%1.pdf").arg(++opened));
    ASSERT_TRUE(Surface().Edited());
    if (edit.changed_in_place) ChangeShownSegmentsInPlace();
    // The editor may read the page more than once after an edit: the last reading need not be the one after it.
    SegmentsTaken taken;
    const QMetaObject::Connection laid = QObject::connect(&Surface(), &EditorSurface::Laid, [&] {
      if (!Surface().Edited()) return;
      taken.ahead = std::max(taken.ahead, Surface().Edited()->segments_taken_over.ahead);
      taken.after = std::max(taken.after, Surface().Edited()->segments_taken_over.after);
    });
    edit.run(*this);
    QObject::disconnect(laid);
    if (HasFatalFailure()) return;
    const std::optional<EditedPage>& shown = Surface().Edited();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->segments_left_out);
    EXPECT_EQ(taken.after > 0, edit.taken == Taken::kSome) << taken.after;
    EXPECT_EQ(taken.ahead > 0, edit.ahead == Taken::kSome) << taken.ahead;
    const std::optional<EditedPage> fresh = ReadEditedPage(*document_, 1, workspace_.settings->extraction);
    ASSERT_TRUE(fresh);
    const std::vector<PageObject>& got = shown->objects.Objects();
    const std::vector<PageObject>& want = fresh->objects.Objects();
    ASSERT_EQ(got.size(), want.size());
    int differing = 0;
    for (std::size_t i = 0; i < want.size() && differing < 5; ++i) {
      const std::string described = Described(got[i]);
      if (described == Described(want[i])) continue;
      ++differing;
      EXPECT_EQ(described, Described(want[i])) << i;
    }
  }
}

// The page shown lets its listing go to the reading after an edit, which moves from it when nothing else holds it
// and copies it otherwise: the window never reads a listing that was moved from.
TEST_F(SegmentsAfterEdit, HandTheListingBeforeOverToTheReadingOnlyWhenNothingElseHoldsIt) {
  struct Case {
    const char* name;
    bool held_elsewhere;
  };
  const Case cases[] = {{"nothing else holds the listing", false}, {"another holder keeps the listing", true}};
  int opened = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(QString("handed%1.pdf").arg(++opened));
    ASSERT_TRUE(Surface().Edited() && Surface().Edited()->facts.Listing());
    std::shared_ptr<const PageObjectListing> kept;
    if (c.held_elsewhere) kept = Surface().Edited()->facts.SharedListing();
    const PageObjectListing listed = *Surface().Edited()->facts.Listing();
    struct Reading {
      long holders = 0;
      bool shown_with_listing = false;
      bool shown_whole_after = true;
    };
    std::vector<Reading> readings;
    Surface().ReadPagesWith([&](const TDocItem& document, int page, std::shared_ptr<const PageObjectListing> before,
                                TakenOverSegments segments) {
      const auto shown_listing = [&] { return Surface().Edited() ? Surface().Edited()->facts.Listing() : nullptr; };
      Reading reading{.holders = before.use_count(), .shown_with_listing = shown_listing() != nullptr};
      std::optional<EditedPage> read =
          ReadEditedPage(document, page, workspace_.settings->extraction, std::move(before), segments);
      if (const PageObjectListing* shown = shown_listing()) reading.shown_whole_after = shown->paths == listed.paths;
      if (reading.holders > 0) readings.push_back(reading);
      return read;
    });
    Type(kFirstLine.x, kFirstLine.y, "s");
    if (HasFatalFailure()) return;
    ASSERT_FALSE(readings.empty());
    const Reading& first = readings.front();
    EXPECT_EQ(first.holders, c.held_elsewhere ? 2 : 1);
    EXPECT_FALSE(first.shown_with_listing);
    EXPECT_TRUE(first.shown_whole_after);
    if (kept) {
      EXPECT_TRUE(kept->texts == listed.texts && kept->paths == listed.paths && kept->states == listed.states &&
                  kept->segment_pool == listed.segment_pool && kept->code_pool == listed.code_pool);
    }
    const std::optional<EditedPage> fresh = ReadEditedPage(*document_, 1, workspace_.settings->extraction);
    ASSERT_TRUE(fresh && Surface().Edited() && Surface().Edited()->facts.Listing());
    EXPECT_TRUE(Surface().Edited()->facts.Listing()->paths == fresh->facts.Listing()->paths);
    EXPECT_TRUE(Surface().Edited()->facts.Listing()->texts == fresh->facts.Listing()->texts);
    EXPECT_EQ(Surface().Edited()->objects.Objects().size(), fresh->objects.Objects().size());
  }
}

}  // namespace
}  // namespace veldomark::app
