/*
 * Opens a real panorama window over pictures the test supplies and turns mouse and key actions
 * into Qt events. Open has to come first, since the other helpers except ViewSize work on its
 * window. Tests give panorama points, and ViewPoint converts them by the current zoom and scroll
 * position, so a point must be converted again after either changes.
 */
#include "tests/panorama/PanoramaWindowFixture.h"

#include <QMouseEvent>
#include <QTest>

#include "panorama/PanoramaCanvas.h"

void PanoramaWindowTest::Open(std::vector<std::unique_ptr<TDIBImage>> list) {
  // The form gets bare pointers, so the fixture keeps the pictures.
  pictures = std::move(list);
  std::vector<TPanoramaSource> sources;
  for (size_t i = 0; i < pictures.size(); ++i)
    sources.push_back({"part" + std::to_string(i) + ".png", pictures[i].get()});
  form = std::make_unique<TPanoramaForm>(texts);
  form->resize(kFormWidth, kFormHeight);
  form->SetImages(sources);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
}

QSize PanoramaWindowTest::ViewSize() {
  TFakeTexts texts;
  // A window without pictures is enough to measure the view.
  TPanoramaForm probe(texts);
  probe.resize(kFormWidth, kFormHeight);
  probe.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&probe));
  return probe.CanvasWindow->ClientSize();
}

QWidget* PanoramaWindowTest::Viewport() const { return form->CanvasWindow->viewport(); }

QPoint PanoramaWindowTest::ViewPoint(TPoint p) const {
  const TPoint v = form->View().ImageToWindow(p);
  return {v.X, v.Y};
}

void PanoramaWindowTest::Press(QPoint at) {
  QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void PanoramaWindowTest::MoveTo(QPoint at) {
  // QTest::mouseMove does not carry the held button; the view needs it.
  QMouseEvent move(QEvent::MouseMove, at, Viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(Viewport(), &move);
}

void PanoramaWindowTest::Release(QPoint at) {
  QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void PanoramaWindowTest::Drag(QPoint from, QPoint to) {
  Press(from);
  // The halfway stop gives the view more than one move, as a real drag does.
  MoveTo((from + to) / 2);
  MoveTo(to);
  Release(to);
}

void PanoramaWindowTest::Key(int key, Qt::KeyboardModifiers modifiers) {
  // Keys go to the focused widget, as in real use, or to the form if there is none.
  QTest::keyClick(form->focusWidget() ? form->focusWidget() : form.get(), Qt::Key(key), modifiers);
}
