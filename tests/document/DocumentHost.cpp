/*
 * Builds the surroundings of the document window tests and drives the windows as a mouse would.
 * The host shows an MDI area with a known client size and opens windows on its own mode, settings
 * and texts, so a test steers an open window by changing the host. The picture makers supply
 * content whose pixels can be predicted. Click and Drag are put together from Press, Move and
 * Release, which send their events to the viewport.
 */
#include "tests/document/DocumentHost.h"

#include <QApplication>
#include <QTest>
#include <cstring>

#include "platform/DibLayout.h"
#include "tests/support/Pictures.h"

std::string TFakeTexts::GetText(std::string_view section, int position) const {
  const auto found = texts_.find({std::string(section), position});
  if (found != texts_.end()) return found->second;
  return std::string(section) + " #" + std::to_string(position);
}

TDocumentHost::TDocumentHost(QSize clientArea) {
  Area.show();
  // The client area is the area's viewport: allow for its frame.
  Area.resize(clientArea + (Area.size() - Area.viewport()->size()));
  // Lets the pending show and resize events take effect before a window is opened in the area.
  QApplication::processEvents();
}

TfrmMDIChild* TDocumentHost::Open(std::unique_ptr<TDIBImage> picture, const std::string& name, QPoint at) {
  return TfrmMDIChild::Create(Area, at, std::move(picture), name, Mode, Config, Texts);
}

std::unique_ptr<TDIBImage> MakeCoordinatePicture(int32_t width, int32_t height) {
  return MakePicture(width, height, [](int32_t x, int32_t y) {
    return RGBTRIPLE{.rgbtBlue = 77, .rgbtGreen = uint8_t(10 * y), .rgbtRed = uint8_t(10 * x)};
  });
}

std::unique_ptr<TDIBImage> MakeLargePicture(int32_t width, int32_t height, uint8_t grey) {
  auto picture = std::make_unique<TDIBImage>();
  if (!picture->CreateFromHeader(MakeHeader24(width, height))) return nullptr;
  // One value fills all three colour bytes of a pixel, which makes it grey, and row padding can be
  // overwritten without harm.
  std::memset(picture->Bits, grey, picture->ImageSize());
  return picture;
}

void Press(TfrmMDIChild* window, QPoint p, Qt::KeyboardModifiers modifiers) {
  QTest::mousePress(window->viewport(), Qt::LeftButton, modifiers, p);
}

void Move(TfrmMDIChild* window, QPoint p, Qt::KeyboardModifiers modifiers) {
  // QTest::mouseMove carries no modifiers; send the event itself.
  QWidget* target = window->viewport();
  // A real move during a drag reports the held button, so it is derived from the window's state:
  // after a Press that began a drag the move carries the left button.
  const Qt::MouseButtons buttons = window->Dragging() ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent event(QEvent::MouseMove, QPointF(p), QPointF(target->mapToGlobal(p)), Qt::NoButton, buttons,
                    modifiers);
  QApplication::sendEvent(target, &event);
}

void Release(TfrmMDIChild* window, QPoint p, Qt::KeyboardModifiers modifiers) {
  QTest::mouseRelease(window->viewport(), Qt::LeftButton, modifiers, p);
}

void Click(TfrmMDIChild* window, QPoint p, Qt::KeyboardModifiers modifiers) {
  Press(window, p, modifiers);
  Release(window, p, modifiers);
}

void Drag(TfrmMDIChild* window, QPoint from, std::initializer_list<QPoint> through,
          Qt::KeyboardModifiers modifiers) {
  Press(window, from, modifiers);
  // With an empty list of points the release happens where the press was, as in a click.
  QPoint last = from;
  for (const QPoint& p : through) {
    Move(window, p, modifiers);
    last = p;
  }
  Release(window, last, modifiers);
}
