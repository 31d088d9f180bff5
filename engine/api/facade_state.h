// What TZaltoPDF's families share: the documents, the selection, IDs, units and the last error.
// Only for the sources of this folder.
#pragma once

#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/api/error_code.h"
#include "engine/api/handle_registry.h"
#include "engine/api/progress.h"
#include "engine/api/zalto_pdf.h"
#include "engine/content/shapes.h"
#include "engine/core/objects.h"
#include "engine/document/component_set.h"
#include "engine/document/document.h"
#include "engine/document/pages/page_tree.h"

namespace veldomark {

class TPDFFont;
class TPDFImage;

/// What the engine calls itself in the documents that it makes.
inline constexpr std::u16string_view kEngineBanner = u"Vantu Zalto PDF Library 15.11 (www.vantu.example)";

inline constexpr double kDefaultTextSize = 12;

/// The base of the settings and lists that one family keeps for the whole engine; see FacadeState::Family.
struct FamilyState {
  virtual ~FamilyState() = default;
};

struct LibrarySettings {
  std::filesystem::path temp_path;
  std::set<int> compatibility_items;
  std::vector<std::string> no_embed_fonts;
  DecodeMode decode_mode = DecodeMode::kTolerant;
  bool update_mode = false;  ///< Selecting a font does not add it to the page's resources.
};

/// Objects of the selected document that the drawing methods use.
struct DrawingSelection {
  TPDFFont* font = nullptr;
  TPDFImage* image = nullptr;
};

class FacadeState {
 public:
  // Documents. The list is never empty once the facade is constructed.

  TPDFDocument& Document() const { return Finished(*selected_); }
  /// The selected document, marked as changed: what a method that modifies it asks for first.
  TPDFDocument& ChangeDocument() const;
  const std::vector<std::unique_ptr<TPDFDocument>>& Documents() const {
    FinishFirstDocument();
    return documents_;
  }
  /// Appends the document to the list, selects it and returns its ID.
  int AddDocument(std::unique_ptr<TPDFDocument> document);
  /// Appends the blank document that the engine starts with. `finish` completes it the first time that a method
  /// reaches it, so that a run which goes on to load a file never pays for what it would have been given.
  void AddFirstDocument(std::unique_ptr<TPDFDocument> document, std::function<void(TPDFDocument&)> finish);
  void SelectDocument(TPDFDocument& document);
  /// Frees a document, which must not be the only one, and kills the IDs of its objects.
  void RemoveDocument(TPDFDocument& document);
  int DocumentToID(TPDFDocument& document) { return handles_.ObjectToID(&document, nullptr); }
  TPDFDocument* IDToDocument(int id) const {
    FinishFirstDocument();
    return IDToObject<TPDFDocument>(id);
  }

  // The selected page.

  TPDFPageTree& Pages() const { return PageTree(Document()); }
  /// The same, with the document marked as changed.
  TPDFPageTree& ChangePages() const { return PageTree(ChangeDocument()); }
  TPDFPainter& Painter() const { return Pages().Painter(); }
  /// Selects the selected font, if any, in the painter. The page's resources get it only when it is used, so that
  /// turning pages changes nothing in the file.
  void ReselectFont(double size = kDefaultTextSize);
  /// Enters the painter's font in the page's resources, except in update mode.
  void UsePainterFont();
  /// Makes sure that the painter has a font that the page can use; Helvetica is added when none is selected.
  void EnsureFont();
  /// The painter, after `EnsureFont`.
  TPDFPainter& TextPainter();

  // IDs.

  /// The ID of an object that dies with the selected document; 0 for null.
  template <class T>
  int ObjectToID(T* object) {
    return ObjectToID(object, selected_);
  }
  /// The same for an object with another owner, or with none (null) when the facade itself keeps it.
  template <class T>
  int ObjectToID(T* object, const void* owner) {
    return handles_.ObjectToID<Registered<T>>(object, owner);
  }
  /// Null unless the ID names a live T, and one with that owner when an owner is given.
  template <class T>
  T* IDToObject(int id, const void* owner = nullptr) const {
    Registered<T>* object = handles_.IDToObject<Registered<T>>(id, owner);
    if constexpr (std::is_same_v<T, Registered<T>>) {
      return object;
    } else {
      return As<T>(object);
    }
  }
  /// Null unless the ID names a T of the selected document.
  template <class T>
  T* IDToDocumentObject(int id) const {
    return IDToObject<T>(id, selected_);
  }
  /// To be called before an object that may have an ID is freed. What it owns is forgotten with it.
  void Forget(const void* object) { handles_.Forget(object); }

  /// Takes over an object that belongs to no document, until it is released, and returns its ID.
  template <class T>
  int Keep(std::unique_ptr<T> object) {
    const int id = ObjectToID(object.get(), nullptr);
    kept_.emplace(id, std::move(object));
    return id;
  }
  /// Frees a kept object; false unless the ID names a T that is kept.
  template <class T>
  bool Release(int id) {
    if (!kept_.contains(id) || !IDToObject<T>(id)) return false;
    Forget(IDToObject<T>(id));
    return kept_.erase(id) > 0;
  }

  // The last error.

  void ClearError() { last_error_ = ErrorCode::kNone; }
  /// Records the code and returns 0, the failure result of most methods.
  int Fail(ErrorCode code);
  ErrorCode TakeError();

  // Units: between the caller's lengths and coordinates and points from the selected page's bottom left corner.

  double ToPoints(double length) const { return length / selected_->Settings().scale; }
  double ToPointsX(double x) const { return MirrorX(ToPoints(x)); }
  double ToPointsY(double y) const { return MirrorY(ToPoints(y)); }
  Point ToPoint(double x, double y) const { return {ToPointsX(x), ToPointsY(y)}; }
  PageBox ToBox(double left, double top, double width, double height) const {
    return {ToPointsX(left), ToPointsY(top), ToPoints(width), ToPoints(height)};
  }
  double FromPoints(double length) const { return length * selected_->Settings().scale; }
  double FromPointsX(double x) const { return FromPoints(MirrorX(x)); }
  double FromPointsY(double y) const { return FromPoints(MirrorY(y)); }

  LibrarySettings& Library() { return library_; }
  DrawingSelection& Selection() { return selection_; }
  ProgressReporter& Progress() { return progress_; }

  /// The engine's one T, a FamilyState that is default-constructed on first use.
  template <class T>
  T& Family() {
    return families_.Get<T>();
  }

 private:
  /// PDF objects are registered under their base class, whatever kind the caller knows them as.
  template <class T>
  using Registered = std::conditional_t<std::is_base_of_v<TPDFObject, T>, TPDFObject, T>;

  double MirrorX(double x) const;
  double MirrorY(double y) const;

  TPDFDocument& Finished(TPDFDocument& document) const {
    if (&document == unfinished_) FinishFirstDocument();
    return document;
  }
  void FinishFirstDocument() const;

  std::vector<std::unique_ptr<TPDFDocument>> documents_;
  TPDFDocument* selected_ = nullptr;
  mutable TPDFDocument* unfinished_ = nullptr;
  mutable std::function<void(TPDFDocument&)> finish_;
  DrawingSelection selection_;
  HandleRegistry handles_;
  std::unordered_map<int, std::shared_ptr<void>> kept_;
  ErrorCode last_error_ = ErrorCode::kNone;
  LibrarySettings library_;
  ProgressReporter progress_;
  ComponentSet<FamilyState> families_;
};

/// The enumerator that a caller's number stands for, in an enumeration that runs from 0 to `last` without gaps.
template <class Enum>
std::optional<Enum> ToEnum(int number, Enum last) {
  return number >= 0 && number <= static_cast<int>(last) ? std::optional(static_cast<Enum>(number)) : std::nullopt;
}

/// What is not a finite number must not reach a page.
template <class... Numbers>
bool AllFinite(Numbers... numbers) {
  return (std::isfinite(numbers) && ...);
}

/// The result of `operation`, or `failure` when it throws, as it may when a file asks for more memory than there is.
template <class Operation, class Result = std::invoke_result_t<Operation>>
Result Guarded(Operation operation, std::type_identity_t<Result> failure = {}) {
  try {
    return operation();
  } catch (const std::exception&) {
    return failure;
  }
}

/// Creates or replaces a file with what `write` writes, a piece at a time; the target is untouched unless it succeeds.
bool ReplaceFileWith(const std::filesystem::path& target, const std::function<bool(Stream&)>& write);

}  // namespace veldomark
