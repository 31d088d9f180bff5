// One open document.
#pragma once

#include <QDateTime>
#include <QObject>
#include <any>
#include <map>
#include <optional>
#include <typeindex>

#include "app/model/documents/access.h"
#include "app/model/documents/change_history.h"
#include "app/model/documents/engine_session.h"
#include "app/model/documents/view_state.h"
#include "app/model/selection/page_selection.h"

namespace veldomark::app {

/// What a change touched, so that the views redo no more than they must.
struct DocumentChange {
  /// Pages came, went, moved or changed their size; or it is not known what happened.
  static DocumentChange Everything() { return {.everything = true}; }
  /// Only what these pages show.
  static DocumentChange OfPages(TIntegerList pages) { return {.pages = std::move(pages)}; }
  /// Pages came, went or moved as `order` says, so that what names pages by number can follow them.
  static DocumentChange Reordered(PageOrder order) { return {.everything = true, .order = std::move(order)}; }
  /// Only what the content of these pages draws, as a move or a retype of its objects changes it.
  static DocumentChange OfContent(TIntegerList pages) { return {.pages = std::move(pages), .content_only = true}; }

  bool everything = false;
  TIntegerList pages;  ///< With neither, nothing that a page shows has changed.
  /// Absent when the pages kept their numbers, or when it is not known what became of them (after an undo).
  std::optional<PageOrder> order;
  /// Nothing but the pages' content streams, and the resources that they name, has changed: the annotations, fields,
  /// outline, attached files and layers are as they were.
  bool content_only = false;
};

/// Whether a summary holds nothing that a change of the pages' content alone can change; such a summary says so with
/// `static constexpr bool kSurvivesContentEdits = true`.
template <typename Kind>
constexpr bool kSurvivesContentEdits = requires {
  requires Kind::kSurvivesContentEdits;
};

/// What the user is told about a document when it opens.
enum class Notice { kProtected, kRestricted, kSigned, kRepaired };

/// The plain facts about a document.
struct DocumentState {
  bool operator==(const DocumentState&) const = default;

  QString title;
  QString file_name;  ///< Empty until the document has been saved.
  QString file_format = "PDF";
  QString md5;  ///< Of the file; the key of its remembered view.
  QString todo;
  PageSelection selected_pages;  ///< In the page manager.
  QDateTime open_date = QDateTime::currentDateTime();
  Access access;
  bool modified = false;
  bool is_signed = false;
  std::vector<Notice> notices;
  int lost_pages = 0;  ///< Of a repaired file: the pages that could not be read, which show blank or in part.
};

class TDocItem : public QObject {
  Q_OBJECT

 public:
  TDocItem(EngineSession& session, DocumentState state);
  ~TDocItem() override;

  DocumentId Id() const { return id_; }
  EngineSession& Session() const { return session_; }
  ChangeHistory& History() { return history_; }
  const ChangeHistory& History() const { return history_; }

  const DocumentState& State() const { return state_; }
  const QString& Title() const { return state_.title; }
  const QString& FileName() const { return state_.file_name; }
  bool Modified() const { return state_.modified; }
  void ChangeState(const std::function<void(DocumentState&)>& edit);

  /// Only a document opened with its user password alone is restricted.
  bool HasOwnerRights() const { return state_.access.level != PasswordLevel::kUser; }
  bool Allows(Right right) const;

  const RenderChoice& Rendering() const { return rendering_; }
  void SetRendering(const RenderChoice& choice);
  /// The present view; none before the document has been shown.
  const std::optional<TViewItem>& View() const { return view_; }
  void SetView(const TViewItem& view) { view_ = view; }
  /// The page that commands work on, from 1.
  int CurrentPage() const { return current_page_; }
  void SetCurrentPage(int page);
  /// The attached file chosen in the dashboard's list, by its index from 1; 0 when none is.
  int ChosenAttachment() const { return chosen_attachment_; }
  void SetChosenAttachment(int index) { chosen_attachment_ = index; }

  /// Something read from the engine on first need and kept until the next change that may touch it (see
  /// kSurvivesContentEdits). `Kind` is a type of app/model/summaries, or any other with `static Kind
  /// Read(TZaltoPDF&)`. It is empty if the document cannot be loaded.
  template <typename Kind>
  const Kind& Summary() const {
    KeptSummary& kept = summaries_[typeid(Kind)];
    if (!kept.value.has_value()) {
      const EngineScope engine(*this);
      kept = {engine ? Kind::Read(*engine) : Kind{}, kSurvivesContentEdits<Kind>};
    }
    return *std::any_cast<Kind>(&kept.value);
  }

  /// Forgets the summaries, makes the selection and the current page follow their pages, and tells the views.
  /// Commands call UpdateDocument, which ends here.
  void NotifyChanged(const DocumentChange& change);

 signals:
  void StateChanged();
  void ContentChanged(const DocumentChange& change);
  void RenderingChanged(const RenderChoice& before);
  void CurrentPageChanged(int page);

 private:
  DocumentId id_;
  EngineSession& session_;
  DocumentState state_;
  ChangeHistory history_;
  RenderChoice rendering_;
  std::optional<TViewItem> view_;
  int current_page_ = 1;
  int chosen_attachment_ = 0;
  struct KeptSummary {
    std::any value;
    bool survives_content_edits = false;
  };
  mutable std::map<std::type_index, KeptSummary> summaries_;
};

}  // namespace veldomark::app
