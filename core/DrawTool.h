// Rubber bands: a rectangle dragged from where the mouse went down, or a
// rectangle of fixed size moved by the drag. Shapes are drawn with an
// inverting pen, so drawing a shape twice removes it; the canvas says how.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

// What a rubber band needs of the surface it draws on.
class TDrawCanvas {
 public:
  enum class TPenMode : uint8_t { Copy, Invert };
  enum class TBrushStyle : uint8_t { Solid, Clear };

  virtual ~TDrawCanvas() = default;
  virtual TPenMode PenMode() const = 0;
  virtual void SetPenMode(TPenMode mode) = 0;
  virtual int32_t PenWidth() const = 0;
  virtual void SetPenWidth(int32_t width) = 0;
  virtual TBrushStyle BrushStyle() const = 0;
  virtual void SetBrushStyle(TBrushStyle style) = 0;
  // The outline of the rectangle from (Left, Top) to (Right, Bottom) in the
  // current pen; with the inverting pen a second call removes it again.
  virtual void DrawRectangle(const TRect& rect) = 0;
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;
};

class TDrawTool {
 public:
  TDrawCanvas* Canvas = nullptr;  // not owned; set by MouseDown
  TDrawCanvas::TPenMode SavedPenMode = TDrawCanvas::TPenMode::Copy;
  int32_t SavedPenWidth = 1;
  TDrawCanvas::TBrushStyle SavedBrushStyle = TDrawCanvas::TBrushStyle::Solid;
  TPoint Origin;
  TPoint Current;
  int32_t PenWidth = 1;

  virtual ~TDrawTool() = default;

  bool IsDragging() const { return Canvas != nullptr; }
  void MouseDown(TDrawCanvas* canvas, int32_t X, int32_t Y);
  void MouseMove(int32_t X, int32_t Y);
  // Ends the drag and answers (Origin, Current) put in order.
  TRect MouseUp();

 protected:
  virtual void Start() {}
  virtual void MoveTo(int32_t /*X*/, int32_t /*Y*/) {}
  virtual void Finish() {}
};

class TRectTool : public TDrawTool {
 protected:
  void Start() override;
  void MoveTo(int32_t X, int32_t Y) override;
  void Finish() override;
};

class TConstRectTool : public TDrawTool {
 public:
  TRect Frame;   // set before the drag; moved by it
  TPoint Offset; // displacement of the last finished drag

 protected:
  void Start() override;
  void MoveTo(int32_t X, int32_t Y) override;
  void Finish() override;

 private:
  TRect FrameMovedBy(int32_t dx, int32_t dy) const;
};
