// A document as it now stands, for engines of their own on other threads.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

struct AppPaths;
struct Settings;
class TDocItem;

struct DocumentCopy {
  std::string bytes;
  std::u16string password;
};

/// The current snapshot; or, while the engine holds a state of the document that no snapshot has, what `engine`, in
/// which the document is current, saves of it. None when neither can be read.
std::optional<DocumentCopy> CopyOfDocument(const TDocItem& document, TZaltoPDF& engine, const QString& password_key);

/// An engine set up as the window's, whose selected document is the copy, in points from the bottom-left corner.
/// Null when the copy does not load.
std::unique_ptr<TZaltoPDF> LoadCopy(const DocumentCopy& copy, const Settings& settings, const AppPaths& paths);

}  // namespace veldomark::app
