// The project file (".wox"): the open documents, their bytes and their views, as one stream of fields.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veldomark::app {

/// The view of a document as a project keeps it, in the numbers that the file holds.
struct ProjectView {
  bool operator==(const ProjectView&) const = default;

  int render_box = 2;
  int zoom_mode = 2;
  int zoom_value = 100;
  int columns = 1;
  int rows = 1;
  int align = 1;
  int orientation = 0;
  int range_h = 100;
  int position_h = 0;
  int range_v = 100;
  int position_v = 0;

  /// Values that no view can take become those of a document without a view; a position over no range becomes 0.
  ProjectView Checked() const;
};

struct ProjectEntry {
  QString selected_pages;
  double open_date = 0;  ///< Days since 30 December 1899.
  QString file_format = "PDF";
  QString file_name;
  QString title;
  std::string document;  ///< The PDF bytes, uncompressed.
  QString todo;
  bool encrypted = false;
  QString password;  ///< In the stored form.
  /// Absent from entries of older builds.
  std::optional<ProjectView> view;
};

struct ProjectHeader {
  QString password;  ///< Both in the stored form, or empty.
  QString second_password;
};

struct ProjectContents {
  ProjectHeader header;
  std::vector<ProjectEntry> entries;
};

/// Writes a project entry by entry. Compressing a document at the highest level is most of the work, so each one is
/// compressed on a thread of its own while the next is made.
class ProjectWriter {
 public:
  ProjectWriter();
  ~ProjectWriter();
  ProjectWriter(const ProjectWriter&) = delete;
  ProjectWriter& operator=(const ProjectWriter&) = delete;

  void Add(ProjectEntry entry);
  /// The whole file.
  std::string Finish(const ProjectHeader& header);

 private:
  struct Pending;
  std::vector<std::unique_ptr<Pending>> entries_;
};

std::string WriteProject(const ProjectHeader& header, std::vector<ProjectEntry> entries);

/// The header alone, so that the password can be asked before the rest is read. Nothing for a file that is no
/// project.
std::optional<ProjectHeader> ReadProjectHeader(std::string_view file);
/// Reads the entries while the file lasts, up to the header's count: a project that was cut short between two entries
/// opens with those before. Nothing when an entry is cut short or its document does not inflate.
std::optional<ProjectContents> ReadProject(std::string_view file);

}  // namespace veldomark::app
