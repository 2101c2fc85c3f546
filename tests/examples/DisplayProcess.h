// The real program on an X display of a test's own: the X server, child
// processes with their own environment, and screenshots searched for a
// picture. For the tests that record and play examples on a real screen.
#pragma once

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>

#include "core/DIBImage.h"

bool HasCommand(const std::string& command);
// The exit status of a shell command line, or -1.
int Shell(const std::string& command);
std::string ReadAll(const std::string& file);

// A child process with its own environment; killed when it goes.
class TProcess {
 public:
  TProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
           const std::string& log, int displayFd = -1);
  ~TProcess();
  TProcess(const TProcess&) = delete;
  TProcess& operator=(const TProcess&) = delete;
  bool Running() const;

 private:
  pid_t pid_ = -1;
};

// Xvfb on the first free display, which it names itself (-displayfd).
class TDisplay {
 public:
  TDisplay(int width, int height, const std::string& log);
  std::string Name;  // ":N", or empty when the server did not start

 private:
  std::optional<TProcess> server_;
};

// Pixels as red, green, blue bytes, row by row from the top.
struct TScreenshot {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgb;
  const uint8_t* At(int x, int y) const { return &Rgb[(size_t(y) * Width + x) * 3]; }
  bool operator==(const TScreenshot&) const = default;
};

TScreenshot PixelsOf(const TDIBImage& picture);
TScreenshot PixelsOf(const QImage& image);
// The part of the pixels in the rectangle (which must lie inside).
TScreenshot Crop(const TScreenshot& shot, const QRect& rect);

// The whole screen as ImageMagick's import sees it (without the cursor).
std::optional<TScreenshot> Screenshot(const std::string& display, const std::filesystem::path& file);
// Where the part lies on the screen, pixel for pixel: its top-left corner.
std::optional<QPoint> Find(const TScreenshot& shot, const TScreenshot& part);
inline bool Shows(const TScreenshot& shot, const TDIBImage& picture) {
  return Find(shot, PixelsOf(picture)).has_value();
}
