// A main window stand-in for the document window tests: a QMdiArea with a
// client area of a known size, the shared tool mode, the settings record and
// a small text source; plus mouse helpers in window (viewport) coordinates.
#pragma once

#include <QMdiArea>
#include <QPoint>
#include <map>
#include <memory>
#include <string>

#include "core/SettingsRecords.h"
#include "core/TextSource.h"
#include "document/MDIChild.h"

class TFakeTexts : public TTextSource {
 public:
  // "Section #n" unless set.
  std::string GetText(std::string_view section, int position) const override;
  void Set(const std::string& section, int position, const std::string& text) {
    texts_[{section, position}] = text;
  }

 private:
  std::map<std::pair<std::string, int>, std::string> texts_;
};

struct TDocumentHost {
  QMdiArea Area;
  TToolMode Mode = tmNone;
  TConfigRecord Config;
  TFakeTexts Texts;

  explicit TDocumentHost(QSize clientArea = QSize(1000, 700));
  TfrmMDIChild* Open(std::unique_ptr<TDIBImage> picture, const std::string& name = "/pictures/test.bmp",
                     QPoint at = QPoint(0, 0));
};

// A picture whose pixel (x, y) has the colour (red 10 x, green 10 y, blue 77)
// modulo 256, so that every pixel of a small picture tells where it is.
std::unique_ptr<TDIBImage> MakeCoordinatePicture(int32_t width, int32_t height);
// A large picture filled fast with one grey value.
std::unique_ptr<TDIBImage> MakeLargePicture(int32_t width, int32_t height, uint8_t grey = 128);

void Press(TfrmMDIChild* window, QPoint p, Qt::KeyboardModifiers modifiers = {});
void Move(TfrmMDIChild* window, QPoint p, Qt::KeyboardModifiers modifiers = {});
void Release(TfrmMDIChild* window, QPoint p, Qt::KeyboardModifiers modifiers = {});
void Click(TfrmMDIChild* window, QPoint p, Qt::KeyboardModifiers modifiers = {});
// Press at `from`, move through every point given, release at the last.
void Drag(TfrmMDIChild* window, QPoint from, std::initializer_list<QPoint> through,
          Qt::KeyboardModifiers modifiers = {});
