// What a run of a text line draws with besides its font: the slant or turn of its text matrix, its render mode and
// colours. A retyped line writes each run's text with its own. Spacing is not a run's style: producers that justify
// a line set it anew for each word.
#pragma once

#include <QTransform>
#include <cmath>
#include <string>
#include <vector>

namespace veldomark {
struct PageObjectListing;
class TZaltoPDF;
}  // namespace veldomark

namespace veldomark::app {

class ContentTree;

struct RunStyle {
  /// The text matrix's scale, slant and turn, in the user space of the line's first show; exact, as the content
  /// composes them.
  double a = 1, b = 0, c = 0, d = 1;
  int render_mode = 0;
  /// The operators that set the colours, as written (a colour space's with its colour); empty for the initial ones.
  std::string fill;
  std::string stroke;

  /// Within what composing the same matrices in another order gives.
  bool SameMatrix(const RunStyle& o) const {
    constexpr double kSame = 1e-7;
    return std::abs(a - o.a) < kSame && std::abs(b - o.b) < kSame && std::abs(c - o.c) < kSame &&
           std::abs(d - o.d) < kSame;
  }
  bool operator==(const RunStyle&) const = default;
};

/// An entry of the resources of the content that set a colour, which a form's content names it by.
struct SharedResource {
  int source = 0;
  std::string category;
  std::string name;
  /// The name that the form reads it by.
  std::string shared_as;
};

/// The colours that a form's content draws with until it sets its own: those in force where the page draws it, as
/// the operators that set them, typed as the content had them; empty for the initial ones, and for a colour of a space
/// that the form's resources cannot be given.
struct InheritedColors {
  std::string fill;
  std::string stroke;
  /// The form, and the colour spaces and patterns that its resources must be given for the operators to name them.
  int form = 0;
  std::vector<SharedResource> shared;
};

/// Those of the form XObject `stream_object`, as `listing` has the page draw it; none for the page's own content (0).
/// A colour space or pattern that the form's own resources lack is named as `EnterSharedResources` will enter it;
/// nothing changes until then.
InheritedColors InheritedColorsOf(TZaltoPDF& engine, const PageObjectListing& listing, int stream_object);

/// Enters in the form's resources what its inherited colours name, once the content that names them is stored; false
/// when an entry can no longer be given the name that the colours were written with.
bool EnterSharedResources(TZaltoPDF& engine, const InheritedColors& colors);

/// The style that show `show` draws with, its matrix taken into the user space of `first`, the line's first show.
RunStyle RunStyleOf(const ContentTree& tree, int show, int first);

/// The operators that change what is in force from `from` to `to`, each followed by a blank; the matrix is not
/// theirs to change, as it also places.
std::string StyleChange(const RunStyle& from, const RunStyle& to);

/// The matrix of `style` at `origin`, as a "Tm" writes it.
std::string MatrixOperator(const RunStyle& style, QPointF origin);

}  // namespace veldomark::app
