#include "shell/HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/HelpTopics.h"
#include "shell/ShellText.h"

namespace {

QToolButton* MakeButton(const QString& themeIcon, QStyle::StandardPixmap fallback, const QString& text,
                        QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setIcon(QIcon::fromTheme(themeIcon, parent->style()->standardIcon(fallback)));
  button->setText(text);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  return button;
}

QString PageName(std::string_view page) { return QString::fromUtf8(page.data(), qsizetype(page.size())); }

}  // namespace

THelpWindow::THelpWindow(const QString& helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window),
      Folder(helpFolder),
      Viewer(new QTextBrowser(this)),
      btBack(MakeButton("go-previous", QStyle::SP_ArrowBack, "Back", this)),
      btForward(MakeButton("go-next", QStyle::SP_ArrowForward, "Forward", this)),
      btContents(MakeButton("go-home", QStyle::SP_DirHomeIcon, "Contents", this)) {
  setObjectName("HelpWindow");
  Viewer->setObjectName("HelpBrowser");
  // Links between topics stay in the window; web and mail addresses go to the
  // desktop's browser and mail program.
  Viewer->setOpenLinks(true);
  Viewer->setOpenExternalLinks(true);
  Viewer->setSearchPaths({Folder});

  btBack->setEnabled(false);
  btForward->setEnabled(false);
  connect(btBack, &QToolButton::clicked, Viewer, &QTextBrowser::backward);
  connect(btForward, &QToolButton::clicked, Viewer, &QTextBrowser::forward);
  connect(btContents, &QToolButton::clicked, this, &THelpWindow::ShowContents);
  connect(Viewer, &QTextBrowser::backwardAvailable, btBack, &QToolButton::setEnabled);
  connect(Viewer, &QTextBrowser::forwardAvailable, btForward, &QToolButton::setEnabled);
  connect(Viewer, &QTextBrowser::sourceChanged, this, &THelpWindow::UpdateTitle);

  auto* bar = new QHBoxLayout;
  bar->addWidget(btBack);
  bar->addWidget(btForward);
  bar->addWidget(btContents);
  bar->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(bar);
  layout->addWidget(Viewer);
  resize(720, 560);
  UpdateTitle();
}

void THelpWindow::ShowTopic(int context) { Open(PageName(HelpTopicPage(context))); }

void THelpWindow::ShowContents() { Open(PageName(kHelpContentsPage)); }

void THelpWindow::Open(const QString& page) {
  const QFileInfo file(QDir(Folder), page);
  if (file.isFile()) {
    Viewer->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
  } else {
    Viewer->setHtml(QStringLiteral("<h2>Help page missing</h2><p>The page <b>%1</b> is not in the folder %2. "
                                   "Installing %3 again puts the help pages back.</p>")
                        .arg(page.toHtmlEscaped(), QDir::toNativeSeparators(Folder).toHtmlEscaped(),
                             QString(kProductName)));
  }
  // Asked from a modal dialog (Options, the print layout), the help window
  // would be blocked by that dialog; it is then modal itself until closed.
  const QWidget* modal = QApplication::activeModalWidget();
  const Qt::WindowModality modality = modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
  if (windowModality() != modality) {
    hide();
    setWindowModality(modality);
  }
  show();
  raise();
  activateWindow();
}

void THelpWindow::UpdateTitle() {
  const QString title = Viewer->documentTitle();
  setWindowTitle(title.isEmpty() ? QStringLiteral("%1 Help").arg(kProductName)
                                 : QStringLiteral("%1 Help - %2").arg(kProductName, title));
}
