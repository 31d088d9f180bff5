#include "app/viewer/page_jobs.h"

#include <gmock/gmock.h>

#include <QTest>
#include <new>

#include "app/viewer/interaction/pointer_objects.h"
#include "app/viewer/render_workers.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;

constexpr int kPatientMilliseconds = 20'000;

class PageJobsTest : public WorkspaceFixture {
 protected:
  /// Submits a job that reads the first text of the page; `ends` gets what each job's end was, by ticket.
  quint64 SubmitReading(const TDocItem& document, int page, std::function<void(TZaltoPDF&)> also = {}) {
    auto read = std::make_shared<std::string>();
    return jobs_.Submit({.source = sources_.SourceOf(document),
                         .page = page,
                         .work =
                             [read, also](TZaltoPDF& engine) {
                               if (also) also(engine);
                               *read = QString::fromStdU16String(engine.GetPageText(0)).toStdString();
                             },
                         .done =
                             [this, read](quint64 ticket, PageJobEnd end) {
                               ends_[ticket] = {end, *read};
                             }});
  }

  struct End {
    PageJobEnd end;
    std::string text;
  };

  RenderWorkers sources_{workspace_, 1};
  PageJobs jobs_{workspace_, 1};
  std::map<quint64, End> ends_;
};

TEST_F(PageJobsTest, AJobReadsThePageOfTheCurrentSnapshotAndRunningOutOfMemoryEndsItAlone) {
  TDocItem& document = Open("pages.pdf", NumberedPagesPdf(3));
  const quint64 second = SubmitReading(document, 2);
  const quint64 starved = SubmitReading(document, 1, [](TZaltoPDF&) { throw std::bad_alloc(); });
  const quint64 beyond = SubmitReading(document, 4);
  const quint64 third = SubmitReading(document, 3);
  for (const quint64 ticket : {second, starved, beyond, third}) EXPECT_TRUE(jobs_.Wait(ticket, [] { return true; }));
  EXPECT_EQ(ends_[second].end, PageJobEnd::kDone);
  EXPECT_THAT(ends_[second].text, testing::HasSubstr("Page 2"));
  EXPECT_EQ(ends_[starved].end, PageJobEnd::kOutOfMemory);
  EXPECT_EQ(ends_[beyond].end, PageJobEnd::kFailed);
  // The worker loads the document again after the job that ran out, and goes on.
  EXPECT_EQ(ends_[third].end, PageJobEnd::kDone);
  EXPECT_THAT(ends_[third].text, testing::HasSubstr("Page 3"));

  // After a change, the snapshot that the jobs read is the new one.
  ChangeText(document, "Changed");
  const quint64 changed = SubmitReading(document, 1);
  EXPECT_TRUE(jobs_.Wait(changed, [] { return true; }));
  EXPECT_THAT(ends_[changed].text, testing::HasSubstr("Changed"));
}

TEST_F(PageJobsTest, AWithdrawnJobEndsUnheardAndAWaitThatIsStoppedHandsNothingOver) {
  TDocItem& document = Open("pages.pdf", NumberedPagesPdf(2));
  std::atomic<bool> release = false;
  const quint64 held = SubmitReading(document, 1, [&](TZaltoPDF&) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  const quint64 queued = SubmitReading(document, 2);
  int asked = 0;
  EXPECT_FALSE(jobs_.Wait(held, [&] { return ++asked < 3; }));
  EXPECT_EQ(asked, 3);
  jobs_.Withdraw(held);
  jobs_.Withdraw(queued);
  release = true;
  const quint64 last = SubmitReading(document, 2);
  EXPECT_TRUE(jobs_.Wait(last, [] { return true; }));
  QTest::qWait(100);
  EXPECT_FALSE(ends_.contains(held));
  EXPECT_FALSE(ends_.contains(queued));
  EXPECT_TRUE(ends_.contains(last));
  EXPECT_TRUE(jobs_.Wait(held, [] { return true; }));  // Nothing to wait for.
}

class ListedObjects : public PageJobsTest {
 protected:
  /// Lets the event loop run until the page's objects have come.
  const PageObjectList* WaitForObjects(const TDocItem& document, int page) {
    const PageObjectList* listed = nullptr;
    for (QElapsedTimer timer; !timer.isValid() || timer.elapsed() < kPatientMilliseconds;) {
      if (!timer.isValid()) timer.start();
      if ((listed = objects_.Listed(document, page))) break;
      QTest::qWait(10);
    }
    return listed;
  }
  static std::vector<std::string> Titles(const PageObjectList& list) {
    std::vector<std::string> titles;
    for (const PageObject& object : list.Objects()) titles.push_back(object.title.toStdString());
    return titles;
  }

  PointerObjects objects_{workspace_, sources_, jobs_};
};

TEST_F(ListedObjects, ObjectsReadForAnOlderStateOfThePageAreDropped) {
  TDocItem& document = Open("text.pdf", OnePagePdf("BT /F1 24 Tf 20 100 Td (Before) Tj ET"));
  EXPECT_EQ(objects_.Listed(document, 1), nullptr);  // Asked for, and not waited for.
  ChangeText(document, "After");                     // Before the event loop hears of what was read.
  EXPECT_EQ(objects_.Listed(document, 1), nullptr);  // Asked for again, for the new state.
  const PageObjectList* listed = WaitForObjects(document, 1);
  ASSERT_TRUE(listed);
  EXPECT_THAT(Titles(*listed), testing::Contains(testing::HasSubstr("After")));
  EXPECT_THAT(Titles(*listed), testing::Not(testing::Contains(testing::HasSubstr("Before"))));

  // A click waits for what it needs, and is served from what is kept after that.
  ChangeText(document, "Again");
  EXPECT_THAT(Titles(objects_.On(document, 1)), testing::Contains(testing::HasSubstr("Again")));
  EXPECT_EQ(objects_.Listed(document, 1), &objects_.On(document, 1));
}

}  // namespace
}  // namespace veldomark::app
