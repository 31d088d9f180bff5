// A write of the window reads the page's own content only as far as it needs, from the tree read ahead where that
// tree holds the content that the page has now and reaches far enough, and from the whole content where the stretch
// would change what follows it: it stores what a write from the whole content stores.
#include "app/editor/line_writes.h"

#include <gmock/gmock.h>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editor/edited_page.h"
#include "app/model/commands/document_edit.h"
#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_session.h"
#include "app/model/settings/settings.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

/// What the window's engine finds read ahead when the write comes.
enum class Ahead {
  kNothing,
  kWhole,
  /// As far as the write to the line needs.
  kStretch,
  /// Only to the first point where what follows starts afresh: short of the line.
  kShort,
  /// A tree of another content than the page has now.
  kStale,
};

constexpr Ahead kAheads[] = {Ahead::kNothing, Ahead::kWhole, Ahead::kStretch, Ahead::kShort, Ahead::kStale};

std::string PagePdf(const std::string& content) {
  test::PdfBuilder pdf;
  pdf.AddPage(content, "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>");
  return pdf.Build();
}

class LineWrites : public test::WorkspaceFixture {
 protected:
  struct Written {
    bool stored = false;
    std::string content;  ///< The page's, after the write.
  };

  /// Types an "s" at the end of the line "Hello world" of `pdf`, with its content read ahead as `ahead` says.
  Written TypeIntoLine(const std::string& pdf, Ahead ahead) {
    TDocItem& document = Open(QString("doc%1.pdf").arg(++opened_), pdf);
    const std::optional<EditedPage> edited = ReadEditedPage(document, 1, ExtractionSettings{});
    const std::vector<PageObject>& objects = edited->objects.Objects();
    const auto text = std::ranges::find(objects, QString("Hello world"), &PageObject::title);
    EXPECT_NE(text, objects.end());
    if (text == objects.end()) return {};
    const int at = static_cast<int>(text - objects.begin());
    const LineText line = LineText::Of(objects, *edited->facts.Listing(), at);
    const std::vector<LineText::Retyped> retyped = line.Edit("Hello worlds", 12, at);
    std::optional<ContentTree> read_ahead;
    {
      EditorContext context(document, 1);
      TZaltoPDF& engine = context.Engine();
      const std::span<const PageObject> written(&*text, 1);
      switch (ahead) {
        case Ahead::kNothing:
          break;
        case Ahead::kWhole:
          read_ahead = LoadPageContent(engine, objects);
          break;
        case Ahead::kStretch:
          read_ahead = LoadPageContent(engine, objects, std::nullopt, StretchThrough(written, edited->facts.Listing()));
          break;
        case Ahead::kShort:
          read_ahead = LoadPageContent(engine, objects, std::nullopt, 0);
          break;
        case Ahead::kStale:
          read_ahead = ContentTree::Load("0 0 1 rg BT /F1 12 Tf 1 0 0 1 40 150 Tm (Hello world) Tj ET");
          break;
      }
    }
    DocumentEdit frame(workspace_, document);
    const ContentEditOutcome outcome = WriteLineEdit(frame, document, *edited, 1, retyped, std::move(read_ahead));
    if (outcome.stored) frame.Finish("typed");
    return {outcome.stored, EngineScope(document)->GetPageContentToString()};
  }

  int opened_ = 0;
};

TEST_F(LineWrites, AWriteFromWhatWasReadAheadStoresWhatAWriteFromTheWholeContentStores) {
  constexpr std::string_view kLine = "BT /F1 12 Tf 1 0 0 1 40 150 Tm (Hello world) Tj ET\n";
  const struct {
    const char* name;
    std::string content;
    bool stored;
  } cases[] = {
      {"the line first", std::string(kLine) + "0 0 1 rg 100 40 50 30 re f\n", true},
      {"the line after a path", "0 0 1 rg 100 40 50 30 re f\n" + std::string(kLine) + "20 20 m 180 20 l S\n", true},
      // A show outside any text object draws where the pen was left: the stretch alone cannot tell where.
      {"a show outside a text object after the line", std::string(kLine) + "0 -30 Td (Stray) Tj\n", true},
      // A content that ends inside a string would take in what is written after it: no write is made.
      {"a content that ends inside a string", std::string(kLine) + "(x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pdf = PagePdf(c.content);
    const Written wanted = TypeIntoLine(pdf, Ahead::kWhole);
    EXPECT_EQ(wanted.stored, c.stored);
    EXPECT_EQ(wanted.content.find("Hello worlds") != std::string::npos, c.stored) << wanted.content;
    for (const Ahead ahead : kAheads) {
      const Written written = TypeIntoLine(pdf, ahead);
      EXPECT_EQ(written.stored, wanted.stored) << static_cast<int>(ahead);
      EXPECT_EQ(written.content, wanted.content) << static_cast<int>(ahead);
    }
  }
}

}  // namespace
}  // namespace veldomark::app
