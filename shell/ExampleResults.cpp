/*
 * Writes what an example left open: a PNG for each window and a text line describing it, and
 * separately a log of message boxes. A failure in one picture does not stop the others; it only
 * turns the final answer to false.
 */
#include "shell/ExampleResults.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/DIBImage.h"
#include "core/Document.h"
#include "document/MDIChild.h"

namespace {

const char* KindName(TRegionKind kind) {
  switch (kind) {
    case rkBlack:
      return "black";
    case rkWhite:
      return "white";
    case rkGray:
      return "gray";
    case rkColor:
      return "color";
    case rkInternal:
      return "internal";
    case rkExternal:
      return "external";
  }
  // Reached only by a value outside the cases above.
  return "?";
}

// Each mark brings its own leading space, so two lists can follow each other on one line and an
// empty list adds nothing.
void WriteMarks(std::ostream& out, const TRefRegionList& marks) {
  for (int i = 0; i < marks.Count(); ++i) {
    const TRefRegion& mark = *marks[i];
    const TRect& r = mark.Rect;
    out << ' ' << KindName(mark.Kind) << ' ' << r.Left << ',' << r.Top << ',' << r.Right << ',' << r.Bottom;
    if (mark.Kind == rkColor) {
      // Six digits and the closing null fit. The lowest byte is written first: 0x3C8C5A gives
      // 5A8C3C.
      char colour[8];
      std::snprintf(colour, sizeof colour, "%02X%02X%02X", unsigned(mark.TargetColor & 0xFF),
                    unsigned(mark.TargetColor >> 8 & 0xFF), unsigned(mark.TargetColor >> 16 & 0xFF));
      out << ' ' << colour;
    }
  }
}

}  // namespace

bool WriteExampleResults(const std::vector<TfrmMDIChild*>& windows, const std::string& folder) {
  std::error_code error;
  // The error is not read here: if the folder is missing, opening the list fails and written
  // starts as false.
  std::filesystem::create_directories(folder, error);
  std::ofstream list(std::filesystem::path(folder) / "windows.txt");
  bool written = bool(list);
  TSaveOptions options;
  options.PngInterlaced = false;
  for (TfrmMDIChild* window : windows) {
    const TDocument& document = window->Document();
    const TDIBImage& picture = *document.Image;
    const std::string number = std::to_string(document.DocumentNumber);
    const std::string file = (std::filesystem::path(folder) / ("window-" + number + ".png")).string();
    // The save stands left of && so that it still runs after an earlier failure.
    written = picture.SaveToFile(file, nullptr, nullptr, options) == 0 && written;
    list << "window " << number << " \"" << std::filesystem::path(document.FileName).filename().string()
         << "\" " << picture.Width() << ' ' << picture.Height();
    WriteMarks(list, document.Regions);
    WriteMarks(list, document.Areas);
    list << '\n';
  }
  // Flushed before the test, so that a failed write of buffered text counts too.
  list.flush();
  return written && bool(list);
}

std::function<void(const QString& caption, const QString& text)> ExampleBoxesWriter(
    const std::string& folder) {
  // The folder is copied, since the returned function outlives this call.
  return [folder](const QString& caption, const QString& text) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Opened for appending and closed again for each box, so the line is written out at once. Line
    // breaks become spaces to keep one box to a line.
    std::ofstream(std::filesystem::path(folder) / "boxes.txt", std::ios::app)
        << caption.toStdString() << ": "
        << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString() << '\n';
  };
}
