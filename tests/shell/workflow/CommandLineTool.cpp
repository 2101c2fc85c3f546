/*
 * Turns the state of a document window into words for tintora-cli, runs the tool and loads the
 * picture it wrote for comparison. Callers join the lists of the argument functions and pass them
 * to CliPicture, which runs them through CliSucceeds and RunCli and reads the file with
 * ReadPictureFile; AppliedPicture does the same for the apply command. SamePicture and
 * MeanDifference step three bytes per pixel and so rely on the 24-bit check in ReadPictureFile. No
 * state is kept between calls.
 */
#include "tests/shell/workflow/CommandLineTool.h"

#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace {

// Two minutes, as QProcess counts in milliseconds; a run that takes longer is killed so that it
// cannot hold up the tests.
constexpr int kCliTimeoutMs = 120000;

QString RectText(const TRect& r) {
  return QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

// Two digits per channel with leading zeros: 255, 8, 0 gives FF0800.
QString ColourText(uint8_t red, uint8_t green, uint8_t blue) {
  return QString::asprintf("%02X%02X%02X", red, green, blue);
}

// A COLORREF holds red in its lowest byte, so printing the number itself would swap red and blue:
// 0x0008FF has to become FF0800.
QString ColourText(COLORREF colour) {
  return ColourText(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

QString Switch(uint8_t flag) { return flag ? QStringLiteral("on") : QStringLiteral("off"); }

const char* KindOption(TRegionKind kind) {
  switch (kind) {
    case rkWhite:
      return "--white";
    case rkBlack:
      return "--black";
    case rkGray:
      return "--gray";
    case rkColor:
      return "--color";
    case rkInternal:
      return "--internal";
    // Every kind not named above ends up here, so a new kind needs a case of its own or it is
    // passed as external.
    default:
      return "--external";
  }
}

}  // namespace

TCliResult RunCli(const QStringList& arguments) {
  QProcess cli;
  cli.setProcessChannelMode(QProcess::MergedChannels);
  cli.start(QStringLiteral(TINTORA_CLI), arguments);
  TCliResult result;
  // False after the time limit and also when the program could not be started; errorString tells
  // the two apart. ExitCode keeps its initial -1 in both cases.
  if (!cli.waitForFinished(kCliTimeoutMs)) {
    cli.kill();
    // Waits for the killed process to end before the QProcess is destroyed.
    cli.waitForFinished();
    result.Output = QStringLiteral("tintora-cli did not finish: ") + cli.errorString();
    return result;
  }
  result.Output = QString::fromLocal8Bit(cli.readAll());
  // exitCode means something only after a normal exit; a crash is reported as -1 so that it cannot
  // pass for success.
  result.ExitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
  return result;
}

::testing::AssertionResult CliSucceeds(const QStringList& arguments) {
  const TCliResult result = RunCli(arguments);
  if (result.ExitCode == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "tintora-cli " << arguments.join(' ').toStdString() << " exited with " << result.ExitCode << ":\n"
         << result.Output.toStdString();
}

// Takes the list by value because it overwrites the placeholder. OUT must be a word of its own,
// and the first one is replaced.
std::unique_ptr<TDIBImage> CliPicture(QStringList arguments, const std::string& out) {
  const qsizetype at = arguments.indexOf(QStringLiteral("OUT"));
  EXPECT_GE(at, 0) << "no OUT in " << arguments.join(' ').toStdString();
  if (at < 0) return nullptr;
  arguments[at] = QString::fromStdString(out);
  EXPECT_TRUE(CliSucceeds(arguments));
  auto picture = ReadPictureFile(out);
  EXPECT_NE(picture, nullptr) << out;
  return picture;
}

// The folder and its missing parents are created first. For the input a/photo.bmp and the folder b
// the result is read from b/photo.bmp.
std::unique_ptr<TDIBImage> AppliedPicture(const std::string& params, const std::string& in,
                                          const std::string& folder) {
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(CliSucceeds({"apply", QString::fromStdString(params), QString::fromStdString(in), "--out-dir",
                           QString::fromStdString(folder)}));
  // The result keeps the name of its input.
  const std::string out = (std::filesystem::path(folder) / std::filesystem::path(in).filename()).string();
  auto picture = ReadPictureFile(out);
  EXPECT_NE(picture, nullptr) << out;
  return picture;
}

QStringList MarkArguments(const TDocument& document) {
  // A reference mark goes to the front of the list where the window and the
  // tool both put it, a colour region to the end: the references are given
  // last first so that both lists come out in the same order.
  QStringList words;
  // For the regions white, black, colour 1, colour 2 the words come as black, white, colour 1,
  // colour 2. The tool puts black in front, then white before it, and appends the colours, which
  // restores the order of the list.
  const TRefRegionList& regions = document.Regions;
  for (int i = regions.Count() - 1; i >= 0; --i)
    if (regions[i]->Kind != rkColor) words << KindOption(regions[i]->Kind) << RectText(regions[i]->Rect);
  for (int i = 0; i < regions.Count(); ++i)
    if (regions[i]->Kind == rkColor)
      words << "--color" << RectText(regions[i]->Rect) + ":" + ColourText(regions[i]->TargetColor);
  // Areas need no reversal and are given in list order.
  for (int i = 0; i < document.Areas.Count(); ++i)
    words << KindOption(document.Areas[i]->Kind) << RectText(document.Areas[i]->Rect);
  return words;
}

QStringList ParameterArguments(const TConfigRecord& c) {
  const std::pair<const char*, QString> options[] = {
      {"--target", ColourText(c.CollectionRed, c.CollectionGreen, c.CollectionBlue)},
      {"--white-level", QString::number(c.WhiteLevel)},
      {"--black-level", QString::number(c.BlackLevel)},
      {"--white-contrast", Switch(c.WhiteContrast)},
      {"--black-contrast", Switch(c.BlackContrast)},
      {"--white-sheet", Switch(c.WhiteSheet)},
      {"--black-paint", Switch(c.BlackPaint)},
      // Nine digits give the single-precision value back exactly.
      {"--gamma", QString::asprintf("%.9g", double(c.Gamma))},
      {"--mode", c.FromReferenceMode ? "color-brightness" : "color"},
      {"--auto", Switch(c.Auto)},
      {"--layer-range", QString::number(c.LayerRange)},
      {"--filter-range", QString::number(c.FilterRange)},
      {"--passes", QString::number(c.FilterPasses)},
      {"--suppression", QString::asprintf("%.17g", double(c.Suppression()))},
  };
  // Option and value become separate words, since QProcess passes each list entry as one argument
  // without a shell to split it.
  QStringList words;
  for (const auto& [option, value] : options) words << option << value;
  return words;
}

QStringList ScriptedAnswerArguments() { return {"--warnings", "yes", "--background", "usual"}; }

// An uncorrected picture gives an empty list, which a caller can append without a condition.
QStringList PictureArguments(const TDIBImage& picture) {
  return picture.Corrected ? QStringList{"--corrected"} : QStringList{};
}

// LoadFromFile reports success as 0. Other depths are refused because the comparisons below read
// three bytes per pixel.
std::unique_ptr<TDIBImage> ReadPictureFile(const std::string& path) {
  auto picture = std::make_unique<TDIBImage>();
  if (picture->LoadFromFile(path) != 0 || picture->BitCount() != 24) return nullptr;
  return picture;
}

::testing::AssertionResult SamePicture(const TDIBImage& expected, const TDIBImage& actual) {
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height() ||
      expected.BitCount() != actual.BitCount())
    return ::testing::AssertionFailure()
           << "expected " << expected.Width() << " x " << expected.Height() << " at " << expected.BitCount()
           << " bits, got " << actual.Width() << " x " << actual.Height() << " at " << actual.BitCount();
  int64_t differing = 0;
  int32_t firstX = -1, firstY = -1;
  // Goes row by row and compares just the three bytes of each pixel, so padding at the end of a
  // row cannot count as a difference.
  for (int32_t y = 0; y < expected.Height(); ++y) {
    const uint8_t* e = expected.PictureRow(y);
    const uint8_t* a = actual.PictureRow(y);
    for (int32_t x = 0; x < expected.Width(); ++x, e += 3, a += 3) {
      if (e[0] == a[0] && e[1] == a[1] && e[2] == a[2]) continue;
      // The position is kept for the first difference only; later ones just raise the count.
      if (differing++ == 0) firstX = x, firstY = y;
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  const uint8_t* e = expected.PictureRow(firstY) + 3 * firstX;
  const uint8_t* a = actual.PictureRow(firstY) + 3 * firstX;
  return ::testing::AssertionFailure()
         << differing << " pixels differ; the first at (" << firstX << ", " << firstY << "): expected BGR "
         << int(e[0]) << "," << int(e[1]) << "," << int(e[2]) << ", got " << int(a[0]) << "," << int(a[1])
         << "," << int(a[2]);
}

// A mean of absolute values cannot be negative, so -1 is free to mark pictures that do not
// compare; zero width is included because it would make the divisor 0. In a 2 x 1 picture with one
// channel off by 12 the result is 12 / 6 = 2.
double MeanDifference(const TDIBImage& a, const TDIBImage& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Width() == 0) return -1;
  // 64 bits are needed: 3000 x 2000 pixels with every channel off by 255 add up to 4590000000.
  int64_t sum = 0;
  for (int32_t y = 0; y < a.Height(); ++y) {
    const uint8_t* p = a.PictureRow(y);
    const uint8_t* q = b.PictureRow(y);
    for (int32_t i = 0; i < 3 * a.Width(); ++i) sum += std::abs(int(p[i]) - int(q[i]));
  }
  // Starting with 3.0 makes the whole product floating point, so large sizes cannot overflow an
  // integer.
  return double(sum) / (3.0 * a.Width() * a.Height());
}
