#include "core/DrawTool.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

// A canvas that keeps what an inverting pen leaves visible: drawing a
// rectangle toggles it, so a rectangle drawn an even number of times is
// gone. Every rectangle counts, an empty one too, since a real surface may
// draw it as a dot.
class TFakeCanvas : public TDrawCanvas {
 public:
  std::map<std::tuple<int32_t, int32_t, int32_t, int32_t>, int> visible;
  int draws = 0;
  bool captured = false;
  bool drewWithOtherPen = false;
  TPenMode penMode = TPenMode::Copy;
  int32_t penWidth = 3;
  TBrushStyle brushStyle = TBrushStyle::Solid;

  TPenMode PenMode() const override { return penMode; }
  void SetPenMode(TPenMode mode) override { penMode = mode; }
  int32_t PenWidth() const override { return penWidth; }
  void SetPenWidth(int32_t width) override { penWidth = width; }
  TBrushStyle BrushStyle() const override { return brushStyle; }
  void SetBrushStyle(TBrushStyle style) override { brushStyle = style; }
  void DrawRectangle(const TRect& r) override {
    ++draws;
    if (penMode != TPenMode::Invert || brushStyle != TBrushStyle::Clear) drewWithOtherPen = true;
    const auto key = std::make_tuple(r.Left, r.Top, r.Right, r.Bottom);
    if (++visible[key] == 2) visible.erase(key);
  }
  void CaptureMouse() override { captured = true; }
  void ReleaseMouse() override { captured = false; }
  size_t Shapes() const { return visible.size(); }
};

TEST(RectTool, EveryShapeIsGoneWhenTheDragEnds) {
  TFakeCanvas canvas;
  TRectTool tool;
  tool.PenWidth = 2;
  tool.MouseDown(&canvas, 40, 30);
  EXPECT_TRUE(canvas.captured);
  EXPECT_EQ(canvas.penWidth, 2);
  for (auto [x, y] : {std::pair{45, 35}, std::pair{20, 50}, std::pair{20, 50}, std::pair{60, 10}}) {
    tool.MouseMove(x, y);
    // One rubber band on the screen at a time, the one to the mouse.
    ASSERT_EQ(canvas.Shapes(), 1u);
    ASSERT_EQ(canvas.visible.count({40, 30, x, y}), 1u);
  }
  const TRect r = tool.MouseUp();
  EXPECT_EQ(canvas.Shapes(), 0u);
  EXPECT_FALSE(canvas.drewWithOtherPen);
  EXPECT_EQ(r, (TRect{40, 10, 60, 30}));  // put in order
  EXPECT_FALSE(canvas.captured);
  EXPECT_EQ(canvas.penMode, TDrawCanvas::TPenMode::Copy);
  EXPECT_EQ(canvas.penWidth, 3);
  EXPECT_EQ(canvas.brushStyle, TDrawCanvas::TBrushStyle::Solid);
}

TEST(RectTool, AClickLeavesNothingAndAnEmptyRectangle) {
  TFakeCanvas canvas;
  TRectTool tool;
  tool.MouseDown(&canvas, 8, 9);
  EXPECT_EQ(tool.MouseUp(), (TRect{8, 9, 8, 9}));
  EXPECT_EQ(canvas.Shapes(), 0u);
  // A move back to the start point is a drag that ends where it began.
  tool.MouseDown(&canvas, 8, 9);
  tool.MouseMove(12, 12);
  tool.MouseMove(8, 9);
  EXPECT_TRUE(tool.MouseUp().IsEmpty());
  EXPECT_EQ(canvas.Shapes(), 0u);
}

TEST(ConstRectTool, MovesTheFrameAndErasesIt) {
  TFakeCanvas canvas;
  TConstRectTool tool;
  tool.Frame = {10, 10, 30, 20};
  tool.MouseDown(&canvas, 100, 100);
  EXPECT_EQ(canvas.visible.count({10, 10, 30, 20}), 1u);
  tool.MouseMove(105, 98);
  tool.MouseMove(110, 103);
  EXPECT_EQ(canvas.Shapes(), 1u);
  EXPECT_EQ(canvas.visible.count({20, 13, 40, 23}), 1u);
  tool.MouseUp();
  EXPECT_EQ(canvas.Shapes(), 0u);
  EXPECT_EQ(tool.Offset, (TPoint{10, 3}));
  EXPECT_EQ(tool.Frame, (TRect{20, 13, 40, 23}));
}

TEST(DrawTool, MovesWithoutADragDrawNothing) {
  TFakeCanvas canvas;
  TRectTool tool;
  tool.MouseMove(5, 5);
  tool.MouseUp();
  EXPECT_EQ(canvas.draws, 0);
}

}  // namespace
