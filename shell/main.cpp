// Tintora: start-up of the program. The language object is made first
// (module initialisation) and loaded before the main window exists; the
// files named on the command line open once the window is shown.
#include <QApplication>
#include <QCommandLineParser>

#include "localization/Language.h"
#include "platform/Registry.h"
#include "shell/MDIParent.h"
#include "shell/ShellText.h"
#include "shell/Startup.h"
#include "shell/ToolIcons.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QString::fromLatin1(Registry::kOrganization));
  QApplication::setApplicationName(QString::fromLatin1(kProductName));
  QApplication::setApplicationVersion(QString::fromLatin1(kVersionText));
  QGuiApplication::setDesktopFileName(QStringLiteral("tintora"));
  QApplication::setWindowIcon(ProgramIcon());

  QCommandLineParser arguments;
  arguments.addHelpOption();
  arguments.addVersionOption();
  arguments.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Pictures to open."),
                                  QStringLiteral("[files...]"));
  arguments.process(app);

  TLanguage language;
  if (!LoadStartupLanguage(language)) return 1;
  TfrmMDIParent window(language);
  window.OpenAtStartup(arguments.positionalArguments());
  window.show();
  return app.exec();
}
