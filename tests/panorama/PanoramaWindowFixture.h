// The panorama window on the offscreen platform with pictures made in the
// test, shown at a fixed size.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <memory>
#include <vector>

#include "core/DIBImage.h"
#include "panorama/PanoramaForm.h"
#include "tests/shell/services/FakeTexts.h"

class PanoramaWindowTest : public testing::Test {
 protected:
  static constexpr int kFormWidth = 900;
  static constexpr int kFormHeight = 640;

  // The window over the pictures, shown; the initial tool and zoom are set.
  void Open(std::vector<std::unique_ptr<TDIBImage>> pictures);
  // The client size the view has in a window of the test's size.
  static QSize ViewSize();

  QWidget* Viewport() const;
  // The view point of a panorama point.
  QPoint ViewPoint(TPoint panorama) const;
  // Mouse in the view, in view coordinates.
  void Press(QPoint at);
  void MoveTo(QPoint at);
  void Release(QPoint at);
  void Drag(QPoint from, QPoint to);
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

  TFakeTexts texts;
  std::vector<std::unique_ptr<TDIBImage>> pictures;
  std::unique_ptr<TPanoramaForm> form;
};
