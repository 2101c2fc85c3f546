// A job through a real CUPS queue: the test starts a cupsd of its own (its
// configuration, socket, spool and log folders in a temporary folder) with
// one queue whose filter notes the job's copies and passes the sheet on to a
// file device. Where cupsd is missing or does not start, the test is skipped
// with the reason.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <memory>

#include "PrintTestSupport.h"
#include "printing/PrintJob.h"
#include "printing/PrintLayout.h"
#include "printing/PrinterReader.h"

namespace {

constexpr char kQueue[] = "tintora-test";

// Looks through PATH first, then the system folders where cupsd and lpadmin usually live and which
// an ordinary user's PATH often leaves out. Empty when neither has the program.
QString FindProgram(const QString& name) {
  QString found = QStandardPaths::findExecutable(name);
  if (found.isEmpty())
    found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
  return found;
}

// Whether the scheduler (CUPS_SERVER) still holds a job it has not completed.
bool JobsPending() {
  // A timeout or a failing lpstat counts as pending, so the caller goes on waiting until its own
  // deadline instead of reading a sheet that may be half written.
  QProcess lpstat;
  lpstat.start(FindProgram(QStringLiteral("lpstat")), {QStringLiteral("-o")});
  return !lpstat.waitForFinished(20000) || lpstat.exitCode() != 0 ||
         !lpstat.readAllStandardOutput().trimmed().isEmpty();
}

// Empty permissions mean that the file keeps those it was created with.
bool WriteText(const QString& path, const QString& text, QFileDevice::Permissions permissions = {}) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(text.toUtf8());
  file.close();
  return permissions == QFileDevice::Permissions{} || file.setPermissions(permissions);
}

// A file that cannot be opened reads as an empty string, so the skip message in SetUp can include
// a log that was never written.
QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// An A4 printer with a printable area of its own; the filter is ours.
QString Ppd(const QString& filter) {
  // The cupsFilter2 line takes PDF in and names the filter's path in place of %1. The imageable
  // area is in points from the lower left corner: 18 on the left, and 842 - 806 = 36 at the top.
  // The test expects these margins as 75 and 150 dots at 300 dpi.
  return QStringLiteral(
             "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
             "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"TINTORA.PPD\"\n"
             "*Manufacturer: \"Tintora\"\n*Product: \"(Tintora test sheet)\"\n"
             "*ModelName: \"Tintora test sheet\"\n*ShortNickName: \"Tintora test sheet\"\n"
             "*NickName: \"Tintora test sheet\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
             "*ColorDevice: True\n*DefaultColorSpace: RGB\n*FileSystem: False\n*Throughput: \"1\"\n"
             "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
             "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 %1\"\n"
             "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
             "*DefaultPageSize: A4\n*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
             "*CloseUI: *PageSize\n*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n"
             "*DefaultPageRegion: A4\n*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
             "*CloseUI: *PageRegion\n*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"18 36 577 806\"\n"
             "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n")
      .arg(filter);
}

// SetUp builds the folder tree, starts the scheduler, adds the queue and only then points this
// process at it. Missing programs or a scheduler that will not run skip the test, while a file
// that cannot be written fails it. A skip returns from SetUp at once, so TearDown has to cope with
// any stage reached.
class CupsQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HavePdftoppm()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const QString cupsd = FindProgram(QStringLiteral("cupsd"));
    const QString lpadmin = FindProgram(QStringLiteral("lpadmin"));
    if (cupsd.isEmpty() || lpadmin.isEmpty() || FindProgram(QStringLiteral("lpstat")).isEmpty())
      GTEST_SKIP() << "cupsd, lpadmin or lpstat is not installed";
    ASSERT_TRUE(Folder.isValid());
    const QDir root(Folder.path());
    // The filter runs as the scheduler's user: it must reach it and write.
    QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
    for (const char* sub : {"spool", "cache", "state", "log", "tmp", "out", "filter"}) root.mkpath(sub);
    // Qt's permissions are hexadecimal, a digit each for owner, user, group and others. All may
    // write here, since the filter runs under another account when the scheduler is started by
    // root.
    QFile::setPermissions(root.filePath("out"), QFileDevice::Permissions(0x7777));
    Socket = root.filePath("cups.sock");
    Out = root.filePath("out");
    // The empty limit on all operations, with no authentication, lets lpadmin add the queue
    // without asking for a password.
    ASSERT_TRUE(
        WriteText(root.filePath("cupsd.conf"),
                  QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\nBrowsing No\n"
                                 "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                 "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                 "  </Limit>\n</Policy>\n")
                      .arg(Socket)));
    // FileDevice must be on, or CUPS refuses the file: address of the queue. Everything written
    // goes below the test's folder, as arg() replaces every %1, while the helper programs and data
    // come from the system's installation.
    ASSERT_TRUE(
        WriteText(root.filePath("cups-files.conf"),
                  QStringLiteral("FileDevice Yes\nServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nTempDir %1/tmp\nErrorLog %1/log/error_log\n"
                                 "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                                 "Printcap %1/printcap\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n")
                      .arg(root.path())));
    const QString filter = root.filePath("filter/tintora-test-filter");
    // CUPS passes a filter the job number, user, title, copies, options and perhaps a file name,
    // so $4 is the copy count and $6 the document; without $6 it comes on standard input. The
    // document goes through unchanged, which keeps the sheet a PDF the test can rasterize. Group
    // and others may not write the script, because CUPS rejects filters with loose permissions.
    ASSERT_TRUE(WriteText(filter,
                          QStringLiteral("#!/bin/sh\necho \"$4\" > %1/copies\n"
                                         "if [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n")
                              .arg(Out),
                          QFileDevice::Permissions(0x7755)));
    ASSERT_TRUE(WriteText(root.filePath("tintora-test.ppd"), Ppd(filter)));

    // Error output is merged in so that the skip message further down shows it too.
    Scheduler.setProcessChannelMode(QProcess::MergedChannels);
    // The scheduler goes with the test, even when the test crashes or is killed.
    Scheduler.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // The -f keeps cupsd in the foreground. Otherwise it would detach itself, and the state checks
    // and terminate() would concern a process that has already ended.
    Scheduler.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath("cupsd.conf"),
                            QStringLiteral("-s"), root.filePath("cups-files.conf")});
    if (!Scheduler.waitForStarted(5000))
      GTEST_SKIP() << "cupsd does not start: " << Scheduler.errorString().toStdString();
    // Up to a minute: a loaded machine starts it slowly.
    for (int i = 0; i < 1200 && !QFile::exists(Socket) && Scheduler.state() == QProcess::Running; ++i)
      QTest::qWait(50);
    // The wait, 1200 rounds of 50 ms, also ends early when cupsd exits, so only the socket's
    // presence tells success.
    if (!QFile::exists(Socket))
      GTEST_SKIP() << "cupsd did not open its socket: " << Scheduler.readAll().toStdString()
                   << ReadText(root.filePath("log/error_log")).right(2000).toStdString();

    // Only lpadmin gets the address at first; if the queue cannot be made, this process's own
    // environment is still unchanged.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), Socket);
    QProcess admin;
    admin.setProcessEnvironment(environment);
    admin.setProcessChannelMode(QProcess::MergedChannels);
    // The place of -E matters: after -p it enables the queue and lets it accept jobs, while before
    // it the option would ask for encryption.
    admin.start(lpadmin, {QStringLiteral("-p"), QString::fromLatin1(kQueue), QStringLiteral("-E"),
                          QStringLiteral("-v"), QStringLiteral("file://") + root.filePath("out/sheet.prn"),
                          QStringLiteral("-P"), root.filePath("tintora-test.ppd")});
    if (!admin.waitForFinished(20000) || admin.exitCode() != 0)
      GTEST_SKIP() << "the test queue could not be made: " << admin.readAll().toStdString();
    // From here on this process sees only the test's scheduler.
    qputenv("CUPS_SERVER", Socket.toLocal8Bit());
  }

  void TearDown() override {
    // Reached after an early skip as well, when there is no process to stop.
    if (Scheduler.state() == QProcess::NotRunning) return;
    Scheduler.terminate();
    // The scheduler gets five seconds to end by itself before it is killed, and is waited for
    // either way, so that it no longer writes when the folder is removed.
    if (!Scheduler.waitForFinished(5000)) {
      Scheduler.kill();
      Scheduler.waitForFinished(2000);
    }
  }

  // Declared before Scheduler, and so destroyed after it: the folder outlasts the process that
  // works in it.
  QTemporaryDir Folder;
  QString Socket;
  QString Out;
  QProcess Scheduler;
};

TEST_F(CupsQueueTest, AJobOfThreeCopiesIsQueuedWithThreeAndTheSheetArrives) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromLatin1(kQueue));
  ASSERT_FALSE(info.isNull()) << "the queue is not listed";
  QPrinter printer(info, QPrinter::HighResolution);
  // The same 300 dpi is used to rasterize the sheet later, so that printer dots and page pixels
  // can be compared directly.
  printer.setResolution(300);
  ASSERT_FALSE(PrintsToPdf(printer));
  const TPrinterMetrics metrics = ReadPrinterMetrics(printer, {});
  EXPECT_EQ(metrics.Name, kQueue);
  EXPECT_EQ(metrics.OffsetX, 75);  // 18 points at 300 dpi
  // The top margin of 36 points: 36 * 300 / 72 = 150.
  EXPECT_EQ(metrics.OffsetY, 150);

  TPrintPictures pictures;
  pictures.Add(600, 400, {0, 0, 255});
  TPrintLayout layout(pictures.List);
  layout.SetMetrics(metrics);
  layout.PlaceImages();
  // Moves the picture to 50 mm from the left, a place the default layout is unlikely to give by
  // chance.
  layout.EditChanged(TPrintLayout::edLeft, 50);
  TLocalSettings local;
  local.Copies = 3;
  ASSERT_EQ(PrintImages(pictures.List, printer, local, EnglishTexts(), "Tintora test"),
            TPrintResult::Printed);

  // The name must match the file address the queue was given in SetUp.
  const QString sheet = Out + QStringLiteral("/sheet.prn");
  const QString copies = Out + QStringLiteral("/copies");
  // Until the scheduler has completed the job: its backend has written the whole sheet.
  const QDeadlineTimer deadline(60000);
  while (!(QFile::exists(copies) && QFileInfo(sheet).size() > 0 && !JobsPending()) && !deadline.hasExpired())
    QTest::qWait(100);
  ASSERT_TRUE(QFile::exists(copies)) << "the queue never ran the job";
  // The count has to arrive as a property of the job, since the filter writes down what the
  // scheduler tells it and does not look into the document.
  EXPECT_EQ(ReadText(copies).trimmed(), "3");
  QString why;
  const QImage page = RasterizePdf(sheet, 300, &why);
  ASSERT_FALSE(page.isNull()) << why.toStdString();
  const QRect red = ColourBounds(page, qRgb(255, 0, 0));
  const TPrintedImage& printed = *pictures.List[0];
  EXPECT_NEAR(red.left(), printed.Left, 1);
  // 50 / 25.4 * 300 = 590.55, so the tolerance of 1 admits both 590 and 591.
  EXPECT_NEAR(red.left(), 590, 1);  // 50 mm
  EXPECT_NEAR(red.top(), printed.Top, 1);
  // The 600 x 400 picture is expected at one pixel per printer dot, that is 2 inches wide at 300
  // dpi.
  EXPECT_NEAR(red.width(), 600, 1);
  EXPECT_NEAR(red.height(), 400, 1);
}

}  // namespace
