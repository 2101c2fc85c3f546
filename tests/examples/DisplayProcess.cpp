/*
 * Starts an X server and other programs as child processes, and looks for pictures on the screen
 * they draw. TDisplay keeps its server as a TProcess and reads the display number from a pipe the
 * server writes to; Screenshot then takes that name. Screenshots, DIB images and QImages are all
 * brought to one form, three bytes a pixel without row padding, so that Crop and Find can work on
 * plain byte ranges. A server that does not start leaves an empty name, and a capture that fails
 * gives nullopt.
 */
#include "tests/examples/DisplayProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/support/Pictures.h"

bool HasCommand(const std::string& command) {
  return std::system(("command -v " + command + " >/dev/null 2>&1").c_str()) == 0;
}

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  // A shell ended by a signal, or a failed system call (-1), has no exit status to extract and
  // gives -1; "exit 3" gives 3.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::string& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TProcess::TProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                   const std::string& log, int displayFd) {
  // The pointers refer to the caller's strings and are collected before the fork, so the child has
  // nothing to allocate before exec. Both arrays must end with a null pointer.
  std::vector<char*> argv, envp;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t parent = getpid();
  pid_t child = fork();
  if (child == 0) {
    // The child goes with the test, even when the test crashes or is
    // killed: an X server left behind would run until the machine stops.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that died before prctl took effect sends no signal any more; the changed parent id
    // tells the child to leave by itself.
    if (getppid() != parent) _exit(127);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out < 0 || dup2(out, 1) < 0 || dup2(1, 2) < 0) _exit(127);
    // Descriptor 3 is the number TDisplay names to the server after -displayfd.
    if (displayFd >= 0 && dup2(displayFd, 3) < 0) _exit(127);
    // This returns only on failure; _exit then ends the child without flushing stdio buffers
    // copied from the test.
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  pid_ = child > 0 ? child : -1;
}

TProcess::~TProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

// Zero means that the child has not ended yet. The call that finds it ended also reaps it, and
// later calls get -1, which is false as well.
bool TProcess::Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

TDisplay::TDisplay(int width, int height, const std::string& log) {
  int fds[2];
  if (pipe(fds) != 0) return;
  server_.emplace(
      std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                               std::to_string(width) + "x" + std::to_string(height) + "x24", "-dpi", "96",
                               "-nolisten", "tcp", "-noreset"},
      std::vector<std::string>{"PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "")}, log,
      fds[1]);
  // With the parent's write end closed, a server that dies early ends the pipe, and the read loop
  // stops at once instead of waiting out its 20 seconds.
  close(fds[1]);
  std::string number;
  // The time limit holds for each byte, not for the whole number. "99" and a newline give the name
  // ":99".
  pollfd wait{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&wait, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) Name = ":" + number;
}

TScreenshot PixelsOf(const TDIBImage& picture) {
  TScreenshot pixels;
  pixels.Width = picture.Width();
  pixels.Height = picture.Height();
  pixels.Rgb.reserve(size_t(pixels.Width) * pixels.Height * 3);
  for (int y = 0; y < pixels.Height; ++y)
    for (int x = 0; x < pixels.Width; ++x) {
      const RGBTRIPLE p = PixelAt(picture, x, y);
      // RGBTRIPLE stores blue first, so the bytes are named one by one to get red, green, blue.
      pixels.Rgb.insert(pixels.Rgb.end(), {p.rgbtRed, p.rgbtGreen, p.rgbtBlue});
    }
  return pixels;
}

TScreenshot PixelsOf(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  TScreenshot pixels;
  pixels.Width = rgb.width();
  pixels.Height = rgb.height();
  // QImage pads its scan lines to four bytes: at width 5 a line takes 16 bytes, of which 15 are
  // copied.
  for (int y = 0; y < pixels.Height; ++y)
    pixels.Rgb.insert(pixels.Rgb.end(), rgb.constScanLine(y),
                      rgb.constScanLine(y) + size_t(pixels.Width) * 3);
  return pixels;
}

TScreenshot Crop(const TScreenshot& shot, const QRect& rect) {
  TScreenshot part;
  part.Width = rect.width();
  part.Height = rect.height();
  // QRect::bottom() is the last row inside, hence <=: top 10 and height 5 give rows 10 to 14.
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    part.Rgb.insert(part.Rgb.end(), shot.At(rect.left(), y),
                    shot.At(rect.left(), y) + size_t(part.Width) * 3);
  return part;
}

std::optional<TScreenshot> Screenshot(const std::string& display, const std::filesystem::path& file) {
  const std::string command =
      "import -display " + display + " -window root -depth 8 'ppm:" + file.string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  int max = 0;
  TScreenshot shot;
  in >> magic >> shot.Width >> shot.Height >> max;
  // Exactly one whitespace byte parts the header from the pixels. Skipping more could swallow
  // pixel bytes that happen to look like whitespace.
  in.get();
  if (magic != "P6" || max != 255 || shot.Width <= 0 || shot.Height <= 0) return std::nullopt;
  shot.Rgb.resize(size_t(shot.Width) * shot.Height * 3);
  in.read(reinterpret_cast<char*>(shot.Rgb.data()), std::streamsize(shot.Rgb.size()));
  // A file shorter than its header promises fails the read.
  if (!in) return std::nullopt;
  return shot;
}

std::optional<QPoint> Find(const TScreenshot& shot, const TScreenshot& part) {
  const int w = part.Width, h = part.Height;
  // An empty part would otherwise match at the first place tried.
  if (w <= 0 || h <= 0) return std::nullopt;
  // Rows are tried from the top and each from the left, so the topmost match wins, then the
  // leftmost. A part larger than the screen never enters the loops.
  for (int top = 0; top + h <= shot.Height; ++top)
    for (int left = 0; left + w <= shot.Width; ++left) {
      bool same = true;
      for (int y = 0; y < h && same; ++y)
        same = std::equal(part.At(0, y), part.At(0, y) + size_t(w) * 3, shot.At(left, top + y));
      if (same) return QPoint(left, top);
    }
  return std::nullopt;
}
