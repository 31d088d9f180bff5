// The operators of a content stream. Each takes its operands from the run.
#pragma once

#include "engine/render/interpreter/content_run.h"

namespace veldomark {

/// Tells the numbers, names and strings, which most tokens are, from the rest at a glance.
inline bool MayBeOperator(std::string_view token) { return token[0] >= 'A' || token[0] == '\'' || token[0] == '"'; }

/// False when the token is no operator that is carried out.
bool ExecuteOperator(ContentRun& run, std::string_view token);
/// How many operands the operator takes at least; 0 for an unknown one.
size_t FewestOperands(std::string_view token);

// path_operators.cpp

void MoveTo(ContentRun& run);
void LineTo(ContentRun& run);
enum class CurveForm { kFull, kFromCurrentPoint, kToEndPoint };
void CurveTo(ContentRun& run, CurveForm form);
void AddRectangle(ContentRun& run);
void ClosePath(ContentRun& run);
/// Ends the path; it is painted only while the content is visible.
void PaintPath(ContentRun& run, PathPainting painting, TPDFFillMode fill_mode = TPDFFillMode::kWinding);

// color_operators.cpp

/// The colour becomes the space's initial one.
void SetColorSpace(ContentRun& run, PaintState& side);
void SetColor(ContentRun& run, PaintState& side);
void SetDeviceColor(ContentRun& run, PaintState& side, int component_count);
void PaintShading(ContentRun& run);

// painting.cpp

/// Gives the canvas the style of the graphics state, drawing the cells of patterns as need be. Returns those of the
/// sides asked for that paint anything.
PathPainting ApplyStyle(ContentRun& run, PathPainting wanted);

// text_operators.cpp

void BeginText(ContentRun& run);
void EndText(ContentRun& run);
/// A font that cannot be found leaves the present one.
void SelectFont(ContentRun& run, TPDFObject* font);
void MoveToNextLine(TextState& text, Point offset);
/// Shows the last `count` operands: strings, and numbers that move the pen back.
void ShowText(ContentRun& run, size_t count);

// xobjects.cpp, images.cpp

void DoXObject(ContentRun& run);
/// Makes the soft mask of a graphics-state dictionary the current one.
void RenderSoftMaskGroup(ContentRun& run, const TPDFDictionary& soft_mask);
void DrawImageXObject(ContentRun& run, TPDFStream& image);
void DrawInlineImage(ContentRun& run);

// ext_gstate.cpp

void ApplyExtGState(ContentRun& run);

}  // namespace veldomark
