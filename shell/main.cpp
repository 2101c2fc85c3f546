// Tintora: start-up of the program. The language object is made first
// (module initialisation) and loaded before the main window exists; the
// files named on the command line open once the window is shown. --help
// and --version are answered before Qt starts, so they need no display.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "docs/manual/ManualTexts.h"

#include "localization/Language.h"
#include "platform/Registry.h"
#include "shell/MDIParent.h"
#include "shell/MainMenu.h"
#include "shell/QtTranslations.h"
#include "shell/ShellText.h"
#include "shell/Startup.h"
#include "shell/ToolIcons.h"

namespace {

// Answers --help or --version when one comes before "--"; false otherwise.
bool AnsweredWithoutWindow(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) return false;
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      const std::string_view help = ProgramHelp("tintora");
      std::fwrite(help.data(), 1, help.size(), stdout);
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs(VersionText("tintora").c_str(), stdout);
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredWithoutWindow(argc, argv)) return 0;
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QString::fromLatin1(Registry::kOrganization));
  QApplication::setApplicationName(QString::fromLatin1(kProductName));
  QApplication::setApplicationVersion(QString::fromLatin1(kVersionText));
  QGuiApplication::setDesktopFileName(QStringLiteral("tintora"));
  QApplication::setWindowIcon(ProgramIcon());

  QCommandLineParser arguments;
  arguments.addPositionalArgument(QStringLiteral("files"), QString(), QStringLiteral("[files...]"));
  // Examples that play at once, as from the Examples menu (kiosks, fairs, tests).
  // Their descriptions are in the manual (docs/manual/Manual.txt), which --help prints.
  const QCommandLineOption play(QStringLiteral("play"), QString(), QStringLiteral("FILE.shw"));
  const QCommandLineOption example(QStringLiteral("example"), QString(), QStringLiteral("N"));
  const QCommandLineOption cycle(QStringLiteral("cycle"), QString());
  const QCommandLineOption results(QStringLiteral("results"), QString(), QStringLiteral("DIR"));
  arguments.addOptions({play, example, cycle, results});
  arguments.process(app);
  int exampleNumber = 0;
  if (arguments.isSet(example)) {
    bool number = false;
    exampleNumber = arguments.value(example).toInt(&number);
    if (!number || exampleNumber < 1 || exampleNumber > TMainMenu::kExampleCount || arguments.isSet(play)) {
      std::fprintf(stderr, "tintora: --example takes a number from 1 to %d, without --play\n",
                   TMainMenu::kExampleCount);
      return 2;
    }
  }

  TLanguage language;
  std::string replacedLanguage;
  if (!LoadStartupLanguage(language, replacedLanguage)) return 1;
  TQtTranslations qtTranslations;
  qtTranslations.Install(language);
  TfrmMDIParent window(language);
  window.WarnLanguageReplaced(replacedLanguage);
  window.OpenAtStartup(arguments.positionalArguments());
  if (arguments.isSet(results)) window.SetExampleResultsFolder(arguments.value(results));
  if (arguments.isSet(play)) window.PlayAtStartup(arguments.values(play), arguments.isSet(cycle));
  if (exampleNumber) window.PlayBuiltInAtStartup(exampleNumber);
  window.show();
  return app.exec();
}
