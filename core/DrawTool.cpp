#include "core/DrawTool.h"

void TDrawTool::MouseDown(TDrawCanvas* canvas, int32_t X, int32_t Y) {
  Canvas = canvas;
  SavedPenMode = Canvas->PenMode();
  SavedPenWidth = Canvas->PenWidth();
  SavedBrushStyle = Canvas->BrushStyle();
  Canvas->SetPenMode(TDrawCanvas::TPenMode::Invert);
  Canvas->SetPenWidth(PenWidth);
  Canvas->SetBrushStyle(TDrawCanvas::TBrushStyle::Clear);
  Canvas->CaptureMouse();
  Origin = Current = {X, Y};
  Start();
}

void TDrawTool::MouseMove(int32_t X, int32_t Y) {
  if (!Canvas) return;
  MoveTo(X, Y);
  Current = {X, Y};
}

TRect TDrawTool::MouseUp() {
  if (Canvas) {
    Finish();
    Canvas->ReleaseMouse();
    Canvas->SetPenMode(SavedPenMode);
    Canvas->SetPenWidth(SavedPenWidth);
    Canvas->SetBrushStyle(SavedBrushStyle);
    Canvas = nullptr;
  }
  return TRect{Origin.X, Origin.Y, Current.X, Current.Y}.Normalized();
}

// The empty rectangle at the start point is drawn too, so that the first
// move and a click without a move erase exactly what was drawn; a surface
// may show an empty rectangle as a dot.
void TRectTool::Start() { Canvas->DrawRectangle({Origin.X, Origin.Y, Current.X, Current.Y}); }

void TRectTool::MoveTo(int32_t X, int32_t Y) {
  Canvas->DrawRectangle({Origin.X, Origin.Y, Current.X, Current.Y});  // erases the last one
  Canvas->DrawRectangle({Origin.X, Origin.Y, X, Y});
}

void TRectTool::Finish() { Canvas->DrawRectangle({Origin.X, Origin.Y, Current.X, Current.Y}); }

TRect TConstRectTool::FrameMovedBy(int32_t dx, int32_t dy) const {
  return {Frame.Left + dx, Frame.Top + dy, Frame.Right + dx, Frame.Bottom + dy};
}

void TConstRectTool::Start() { Canvas->DrawRectangle(FrameMovedBy(Current.X - Origin.X, Current.Y - Origin.Y)); }

void TConstRectTool::MoveTo(int32_t X, int32_t Y) {
  Canvas->DrawRectangle(FrameMovedBy(Current.X - Origin.X, Current.Y - Origin.Y));
  Canvas->DrawRectangle(FrameMovedBy(X - Origin.X, Y - Origin.Y));
}

void TConstRectTool::Finish() {
  Offset = {Current.X - Origin.X, Current.Y - Origin.Y};
  Frame = FrameMovedBy(Offset.X, Offset.Y);
  Canvas->DrawRectangle(Frame);  // removes the last shape
}
