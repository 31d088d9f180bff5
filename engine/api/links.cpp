// Adding links to the selected page.
#include "engine/document/annotations/links.h"

#include "engine/api/destination_arguments.h"
#include "engine/api/forwarding.h"
#include "engine/api/indirect_ids.h"
#include "engine/content/annotations/new_annotations.h"
#include "engine/document/navigation/actions.h"
#include "engine/document/navigation/file_spec.h"
#include "platform/system/files.h"

namespace veldomark {
namespace {

constexpr int kBorderOption = 1;
constexpr int kNewWindowOption = 2;

LinkOptions ToLinkOptions(int options, bool new_window = false) { return {(options & kBorderOption) != 0, new_window}; }

std::u16string RelativeName(const FacadeState& state, std::u16string_view file_name) {
  return ConvertToFileSpecString(file_name, PathToWide(state.Document().SourceFileName()));
}

}  // namespace

int TZaltoPDF::AddLinkToPage(double left, double top, double width, double height, int page, double position,
                             int options) {
  return veldomark::AddLinkToPage(state_->ChangePages(), state_->ToBox(left, top, width, height), page,
                                  state_->ToPointsY(position), ToLinkOptions(options));
}

int TZaltoPDF::AddLinkToDestination(double left, double top, double width, double height, int dest_id, int options) {
  TPDFArray* destination = IDToDestination(*state_, dest_id);
  return destination && veldomark::AddLinkToDestination(state_->ChangePages(), state_->ToBox(left, top, width, height),
                                                        *destination, ToLinkOptions(options));
}

int TZaltoPDF::AddLinkToWeb(double left, double top, double width, double height, std::u16string_view link,
                            int options) {
  return veldomark::AddLinkToWeb(state_->ChangePages(), state_->ToBox(left, top, width, height), EncodeWebAddress(link),
                                 ToLinkOptions(options));
}

int TZaltoPDF::AddLinkToJavaScript(double left, double top, double width, double height, std::u16string_view javascript,
                                   int options) {
  return veldomark::AddLinkToJavaScript(state_->ChangePages(), state_->ToBox(left, top, width, height), javascript,
                                        ToLinkOptions(options));
}

int TZaltoPDF::AddLinkToFile(double left, double top, double width, double height, std::u16string_view file_name,
                             int page, double position, int new_window, int options) {
  return veldomark::AddLinkToFile(state_->ChangePages(), state_->ToBox(left, top, width, height), file_name, page,
                                  {.top = state_->ToPointsY(position)}, ToLinkOptions(options, new_window == 1));
}

int TZaltoPDF::AddRelativeLinkToFile(double left, double top, double width, double height,
                                     std::u16string_view file_name, int page, double position, int new_window,
                                     int options) {
  return AddLinkToFile(left, top, width, height, RelativeName(*state_, file_name), page, position, new_window, options);
}

int TZaltoPDF::AddLinkToFileDest(double left, double top, double width, double height, std::u16string_view file_name,
                                 std::u16string_view named_dest, double /*position*/, int new_window, int options) {
  return veldomark::AddLinkToFileDest(state_->ChangePages(), state_->ToBox(left, top, width, height), file_name,
                                      named_dest, ToLinkOptions(options, new_window == 1));
}

int TZaltoPDF::AddRelativeLinkToFileDest(double left, double top, double width, double height,
                                         std::u16string_view file_name, std::u16string_view named_dest, double position,
                                         int new_window, int options) {
  return AddLinkToFileDest(left, top, width, height, RelativeName(*state_, file_name), named_dest, position, new_window,
                           options);
}

int TZaltoPDF::AddLinkToFileEx(double left, double top, double width, double height, std::u16string_view file_name,
                               int dest_page, int new_window, int options, int zoom, int dest_type, double dest_left,
                               double dest_top, double dest_right, double dest_bottom) {
  const DestView view{ToDestType(dest_type), zoom, dest_left, dest_top, dest_right, dest_bottom};
  return veldomark::AddLinkToFile(state_->ChangePages(), state_->ToBox(left, top, width, height),
                                  ConvertToFileSpecString(file_name), dest_page, view,
                                  ToLinkOptions(options, new_window == 1));
}

int TZaltoPDF::AddRelativeLinkToFileEx(double left, double top, double width, double height,
                                       std::u16string_view file_name, int dest_page, int new_window, int options,
                                       int zoom, int dest_type, double dest_left, double dest_top, double dest_right,
                                       double dest_bottom) {
  return AddLinkToFileEx(left, top, width, height, RelativeName(*state_, file_name), dest_page, new_window, options,
                         zoom, dest_type, dest_left, dest_top, dest_right, dest_bottom);
}

int TZaltoPDF::AddLinkToLocalFile(double left, double top, double width, double height, std::u16string_view file_name,
                                  int options) {
  return veldomark::AddLinkToLocalFile(state_->ChangePages(), state_->ToBox(left, top, width, height), file_name,
                                       ToLinkOptions(options, options & kNewWindowOption));
}

int TZaltoPDF::AddRelativeLinkToLocalFile(double left, double top, double width, double height,
                                          std::u16string_view file_name, int options) {
  return AddLinkToLocalFile(left, top, width, height, RelativeName(*state_, file_name), options);
}

int TZaltoPDF::AddLinkToEmbeddedFile(double left, double top, double width, double height, int embedded_file_id,
                                     std::u16string_view title, std::u16string_view contents, int icon_type,
                                     int transparency) {
  TPDFDictionary* page = state_->ChangePages().ThisPage();
  TPDFDictionary* file = FileSpecIds::Find(*state_, embedded_file_id);
  if (!page || !file) return 0;
  veldomark::AddLinkToEmbeddedFile(*page, state_->ToBox(left, top, width, height), *file, {title, contents}, icon_type,
                                   ToOpacity(transparency));
  return 1;
}

}  // namespace veldomark
