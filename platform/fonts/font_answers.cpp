/*
 * Maps questions about fonts to answers and carries them from one run to the next in a text file.
 * The constructor loads the file through Read, Find and Remember work on the map, and the
 * destructor writes Text back if Remember changed something. After the heading come stamp rows and
 * answer rows, their strings in hex. The first stamp describes the program and its environment,
 * the others describe paths; a single mismatch discards the whole file. One mutex guards the map,
 * the stamps and the changed flag once the object is shared.
 */
#include "platform/fonts/font_answers.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "platform/system/files.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeading = "font answers 1\n";

/// What else fontconfig's answers depend on: where it looks for its configuration, the language it prefers, and the
/// program whose matching rules turned them into answers.
constexpr const char* kEnvironment[] = {"FONTCONFIG_FILE",
                                        "FONTCONFIG_PATH",
                                        "FONTCONFIG_SYSROOT",
                                        "FC_LANG",
                                        "LC_ALL",
                                        "LC_CTYPE",
                                        "LANG",
                                        "LANGUAGE",
                                        "HOME",
                                        "XDG_CONFIG_HOME",
                                        "XDG_DATA_HOME",
                                        "XDG_CACHE_HOME"};

// States are only compared for equality. A file of 12 bytes modified 5 s and 7 ns after the epoch
// gives "5000000007:12". Since a failed stat gives "-", a path that appears later counts as
// changed too.
std::string StateOf(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return "-";
  std::string state = std::to_string(int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec);
  return state.append(":").append(std::to_string(status.st_size));
}

std::string Identity() {
  std::string identity;
  for (const char* name : kEnvironment) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one give the same line.
    identity.append(name).append("=").append(value ? value : "").append("\n");
  }
  std::error_code error;
  // If the link cannot be read, this overload gives an empty path instead of throwing, and the
  // state of an empty path is "-".
  const std::string program = fs::read_symlink("/proc/self/exe", error).string();
  return identity.append(program).append(" ").append(StateOf(program));
}

/// The lines of `text`, each cut into fields at tabs.
std::vector<std::vector<std::string_view>> Rows(std::string_view text) {
  std::vector<std::vector<std::string_view>> rows;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    auto& fields = rows.emplace_back();
    // Empty fields are kept, which the first stamp needs: its path is empty, so two tabs stand
    // side by side in its row.
    for (size_t tab; (tab = line.find('\t')) != line.npos; line.remove_prefix(tab + 1)) {
      fields.push_back(line.substr(0, tab));
    }
    fields.push_back(line);
  }
  return rows;
}

}  // namespace

fs::path FontAnswers::DefaultFile() {
  fs::path folder;
  // A relative or empty value is passed over, and HOME is tried instead.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
    folder = cache;
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    folder = fs::path(home) / ".cache";
  } else {
    // With an empty path nothing is loaded, remembered or written.
    return {};
  }
  std::error_code error;
  const std::string program = fs::read_symlink("/proc/self/exe", error).string();
  // One file for each program, so that two programs never take turns to throw away each other's answers.
  const std::string name = "font-answers-" + IntToHex(std::hash<std::string>()(program), 16);
  return folder / "veldomark" / name;
}

FontAnswers::FontAnswers(fs::path file) : file_(std::move(file)) {
  if (file_.empty()) return;
  const std::optional<std::string> text = ReadFile(file_);
  // Read fills the members as it goes, so a refusal halfway must empty them; without stamps,
  // Remember then collects fresh ones.
  if (!text || !Read(*text)) {
    stamps_.clear();
    answers_.clear();
  }
}

std::optional<FontAnswers::Answer> FontAnswers::Find(std::string_view question) const {
  const std::lock_guard lock(mutex_);
  const auto found = answers_.find(question);
  return found == answers_.end() ? std::nullopt : std::optional(found->second);
}

void FontAnswers::Remember(std::string question, Answer answer,
                           const std::function<std::vector<fs::path>()>& depends_on) {
  const std::lock_guard lock(mutex_);
  if (file_.empty()) return;
  // Stamps loaded from the file stay in force, and new answers join them. The callback runs under
  // the lock, so it must not call back into this object.
  if (stamps_.empty()) {
    stamps_.push_back({"", Identity()});
    for (const fs::path& path : depends_on()) stamps_.push_back({path.string(), StateOf(path.string())});
  }
  answers_.insert_or_assign(std::move(question), std::move(answer));
  changed_ = true;
}

FontAnswers::~FontAnswers() {
  const std::lock_guard lock(mutex_);
  if (!changed_) return;
  std::error_code error;
  fs::create_directories(file_.parent_path(), error);
  // A cache that cannot be written only makes the next run slower.
  (void)ReplaceFile(file_, Text());
}

bool FontAnswers::Read(std::string_view text) {
  if (!text.starts_with(kHeading)) return false;
  for (const auto& row : Rows(text.substr(kHeading.size()))) {
    if (row.size() == 3 && row[0] == "stamp") {
      stamps_.push_back({HexToBytes(row[1]), HexToBytes(row[2])});
    } else if (row.size() == 4 && row[0] == "answer") {
      int index = 0;
      if (std::from_chars(row[3].data(), row[3].data() + row[3].size(), index).ec != std::errc()) return false;
      answers_.insert_or_assign(HexToBytes(row[1]), Answer{HexToBytes(row[2]), index});
    } else {
      return false;
    }
  }
  // The identity must be the first stamp, and it is compared before the state of any path is
  // looked up.
  if (stamps_.empty() || stamps_.front().path != "" || stamps_.front().state != Identity()) return false;
  for (size_t i = 1; i < stamps_.size(); ++i) {
    if (StateOf(stamps_[i].path) != stamps_[i].state) return false;
  }
  return true;
}

std::string FontAnswers::Text() const {
  // The identity must stay the first row after the heading. Questions may hold tabs, which hex
  // keeps from being taken for the ends of fields.
  std::string text(kHeading);
  for (const Stamp& stamp : stamps_)
    text.append("stamp\t" + BytesToHex(stamp.path) + "\t" + BytesToHex(stamp.state) + "\n");
  for (const auto& [question, answer] : answers_) {
    text.append("answer\t" + BytesToHex(question) + "\t" + BytesToHex(answer.file) + "\t" +
                std::to_string(answer.index) + "\n");
  }
  return text;
}

}  // namespace veldomark
