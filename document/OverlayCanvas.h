// The canvas the rubber band draws on. Instead of inverting the window's
// pixels at once, it keeps the inverted rectangles and paints them over the
// picture on every paint: drawing the same rectangle twice removes it, as an
// inverting pen would.
#pragma once

#include <QRegion>
#include <functional>
#include <vector>

#include "core/DrawTool.h"

class QPainter;

class TOverlayCanvas : public TDrawCanvas {
 public:
  // Repaint asks the window to paint a region again (window coordinates).
  explicit TOverlayCanvas(std::function<void(const QRegion&)> repaint) : repaint_(std::move(repaint)) {}

  TPenMode PenMode() const override { return penMode_; }
  void SetPenMode(TPenMode mode) override { penMode_ = mode; }
  int32_t PenWidth() const override { return penWidth_; }
  void SetPenWidth(int32_t width) override { penWidth_ = width; }
  TBrushStyle BrushStyle() const override { return brushStyle_; }
  void SetBrushStyle(TBrushStyle style) override { brushStyle_ = style; }
  // Only the inverting pen draws here; the window paints everything else.
  void DrawRectangle(const TRect& rect) override;
  // Qt grabs the mouse for the widget while a button is held.
  void CaptureMouse() override {}
  void ReleaseMouse() override {}

  bool IsEmpty() const { return shapes_.empty(); }
  // Inverts the pixels under every rectangle kept (call last in a paint).
  void Paint(QPainter& painter) const;

 private:
  struct TShape {
    TRect Rect;
    int32_t Width;
    bool operator==(const TShape&) const = default;
  };
  std::function<void(const QRegion&)> repaint_;
  std::vector<TShape> shapes_;
  TPenMode penMode_ = TPenMode::Copy;
  int32_t penWidth_ = 1;
  TBrushStyle brushStyle_ = TBrushStyle::Solid;
};
