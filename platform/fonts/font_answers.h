// What earlier runs learnt from fontconfig, so that a run that looks for a substitute need not start it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

/// Answers to questions about installed fonts, kept in a file of the user's cache folder. The file is trusted only
/// while the program, the environment that fontconfig reads, and every configuration file and font folder named in it
/// are as they were when it was written; otherwise, or when it cannot be read, it is as if there were none. New answers
/// are written when the object is destroyed, replacing the file whole, so that another process never reads half of
/// it. Safe to use from several threads.
class FontAnswers {
 public:
  /// Where a font lies; an empty file means that there is no such font.
  struct Answer {
    std::string file;
    int index = 0;
    bool operator==(const Answer&) const = default;
  };

  /// The cache file of this program, or an empty path when the user has no cache folder.
  static std::filesystem::path DefaultFile();

  /// Reads the answers of the file, if it is sound and up to date. An empty path keeps nothing.
  explicit FontAnswers(std::filesystem::path file);
  FontAnswers(const FontAnswers&) = delete;
  FontAnswers& operator=(const FontAnswers&) = delete;
  ~FontAnswers();

  std::optional<Answer> Find(std::string_view question) const;
  /// Keeps the answer. `depends_on` names the files and folders whose change makes answers stale; it is called only
  /// for the first answer that this object keeps.
  void Remember(std::string question, Answer answer,
                const std::function<std::vector<std::filesystem::path>()>& depends_on);

 private:
  struct Stamp {
    std::string path;
    std::string state;  ///< The modification time and size, or "-" for a path that does not exist.
  };

  bool Read(std::string_view text);
  std::string Text() const;

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::vector<Stamp> stamps_;
  std::map<std::string, Answer, std::less<>> answers_;
  bool changed_ = false;
};

}  // namespace veldomark
