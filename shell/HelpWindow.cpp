/*
 * Shows help pages in a text browser and brings the window up over whichever window asked for it.
 * Topics, the contents page and links between pages all go through Open, which looks the file up
 * with PagePath, loads it or a message in its place, and then calls BringToFront. Back and Forward
 * go straight to the browser's own history, so the buttons and the title follow the browser's
 * signals and not Open.
 */
#include "shell/HelpWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "localization/LocaleChoice.h"
#include "shell/HelpTopics.h"
#include "shell/ShellText.h"
#include "shell/TextFormat.h"

namespace {

// Takes the desktop theme's icon where there is one, otherwise the style's standard icon, so the
// button has a picture on platforms without icon themes too.
QToolButton* MakeButton(const QString& themeIcon, QStyle::StandardPixmap fallback, const QString& text,
                        QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setIcon(QIcon::fromTheme(themeIcon, parent->style()->standardIcon(fallback)));
  button->setText(text);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  return button;
}

// The length is passed along because a string_view need not end in a null character.
QString PageName(std::string_view page) { return QString::fromUtf8(page.data(), qsizetype(page.size())); }

}  // namespace

THelpWindow::THelpWindow(const QString& helpFolder, const TTextSource& texts, QWidget* parent)
    : QWidget(parent, Qt::Window),
      Texts(texts),
      Folder(helpFolder),
      Viewer(new QTextBrowser(this)),
      btBack(MakeButton("go-previous", QStyle::SP_ArrowBack, LanguageText(texts, hwBack), this)),
      btForward(MakeButton("go-next", QStyle::SP_ArrowForward, LanguageText(texts, hwForward), this)),
      btContents(MakeButton("go-home", QStyle::SP_DirHomeIcon, LanguageText(texts, hwContents), this)) {
  setObjectName("HelpWindow");
  Viewer->setObjectName("HelpBrowser");
  // Without a folder name in the language file LanguageFolder stays empty, and PagePath then
  // passes over it.
  if (const std::string folder = LocaleChoice(texts, lcHelpFolder); !folder.empty())
    LanguageFolder = QDir(Folder).filePath(QString::fromStdString(folder));
  // Links between topics stay in the window, each page in the language or
  // else in English; web and mail addresses go to the desktop's browser and
  // mail program.
  Viewer->setOpenLinks(false);
  connect(Viewer, &QTextBrowser::anchorClicked, this, &THelpWindow::LinkClicked);

  // The history is empty at first; from here on the browser's two availability signals switch the
  // buttons.
  btBack->setEnabled(false);
  btForward->setEnabled(false);
  connect(btBack, &QToolButton::clicked, Viewer, &QTextBrowser::backward);
  connect(btForward, &QToolButton::clicked, Viewer, &QTextBrowser::forward);
  connect(btContents, &QToolButton::clicked, this, &THelpWindow::ShowContents);
  connect(Viewer, &QTextBrowser::backwardAvailable, btBack, &QToolButton::setEnabled);
  connect(Viewer, &QTextBrowser::forwardAvailable, btForward, &QToolButton::setEnabled);
  // The signal also comes after Back and Forward, so the title changes with the page on those ways
  // too.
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
  // No page is loaded yet, so this sets the plain help title.
  UpdateTitle();
}

void THelpWindow::ShowTopic(int context) { Open(PageName(HelpTopicPage(context))); }

void THelpWindow::ShowContents() { Open(PageName(kHelpContentsPage)); }

// The language's folder is tried before the English one, page by page, so a partly translated help
// mixes both.
QString THelpWindow::PagePath(const QString& page) const {
  for (const QString& folder : {LanguageFolder, Folder}) {
    // An empty name must be skipped: QDir would take it for the current directory and could find
    // an unrelated file there.
    if (folder.isEmpty()) continue;
    const QFileInfo file(QDir(folder), page);
    if (file.isFile()) return file.absoluteFilePath();
  }
  return {};
}

void THelpWindow::Open(const QString& page) {
  if (const QString path = PagePath(page); !path.isEmpty()) {
    Viewer->setSource(QUrl::fromLocalFile(path));
  } else {
    // The message is inserted as HTML so that the page name can be bold. The page name and the
    // folder are therefore escaped first; otherwise a "<" or "&" in a path would be read as
    // markup.
    const QString text =
        FormatText(LanguageText(Texts, hwPageMissingText),
                   {QStringLiteral("<b>%1</b>").arg(page.toHtmlEscaped()),
                    QDir::toNativeSeparators(Folder).toHtmlEscaped(), QString(kProductName)});
    Viewer->setHtml(
        QStringLiteral("<h2>%1</h2><p>%2</p>").arg(LanguageText(Texts, hwPageMissing).toHtmlEscaped(), text));
  }
  BringToFront();
}

void THelpWindow::LinkClicked(const QUrl& link) {
  // A relative link or a file address is a help page; other addresses leave the window here.
  if (!link.isRelative() && !link.isLocalFile()) {
    QDesktopServices::openUrl(link);
    return;
  }
  // Every page lies in one folder, so the file name says which page.
  const QString page = QFileInfo(link.isLocalFile() ? link.toLocalFile() : link.path()).fileName();
  // A link such as "#top" has no file name, so the page shown stays and only the scrolling below
  // happens.
  if (!page.isEmpty()) Open(page);
  // Open gets the bare file name without the fragment, so the jump to the anchor has to follow
  // once the page is loaded.
  if (link.hasFragment()) Viewer->scrollToAnchor(link.fragment());
}

void THelpWindow::BringToFront() {
  // Asked from a modal dialog (Options, the print layout), the help window
  // would be blocked by that dialog; it is then modal itself until closed,
  // and stands over the dialog, which the window system learns from its
  // transient parent.
  QWidget* modal = QApplication::activeModalWidget();
  // When the help window is itself the modal one, it must not count as the window that asked, or
  // it would become its own transient parent.
  if (modal == this) modal = nullptr;
  const Qt::WindowModality modality = modal ? Qt::ApplicationModal : Qt::NonModal;
  // Qt applies a changed modality only when a window is shown anew, so it is hidden first and the
  // show below brings it back.
  if (windowModality() != modality) {
    hide();
    setWindowModality(modality);
  }
  // The window to stand over: the modal dialog if there is one, else the parent's top-level
  // window, else none.
  const QWidget* asking = modal ? modal : (parentWidget() ? parentWidget()->window() : nullptr);
  winId();  // the native window, to name its transient parent
  if (QWindow* window = windowHandle())
    window->setTransientParent(asking && asking->windowHandle() ? asking->windowHandle() : nullptr);
  const QScreen* screen = asking && asking->screen() ? asking->screen() : QGuiApplication::primaryScreen();
  // Centred over the asking window the first time only. Later calls leave the window where the
  // user put it, even when the change of modality has just hidden it.
  if (!isVisible() && !placed_ && asking) {
    move(asking->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    placed_ = true;
  }
  show();
  // Fitting comes after show, because the frame's size is not known before the window has been
  // shown.
  if (screen) FitOnScreen(screen->availableGeometry());
  raise();
  activateWindow();
}

void THelpWindow::FitOnScreen(const QRect& area) {
  // Wholly on the screen: no larger than its free area, frame included, and
  // moved in where it stands out.
  const QSize frame = frameGeometry().size() - size();
  // The free area less the frame is the most the contents may take. On an area of 800 x 500 with a
  // frame adding 2 x 30, the limit is 798 x 470, so 720 x 560 becomes 720 x 470.
  const QSize fitting = size().boundedTo(area.size() - frame);
  if (fitting != size()) resize(fitting);
  const QRect outer = frameGeometry();
  // QRect's right edge is left + width - 1, hence the + 1. On an area from 0 to 1279, a window 730
  // wide may start at 550 at most. The max keeps the upper limit from falling below the lower one,
  // which std::clamp requires, when the window is wider than the area.
  const int x = std::clamp(outer.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
  const int y = std::clamp(outer.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
  if (QPoint(x, y) != outer.topLeft()) move(x, y);
}

// A page without a title, or no page at all, leaves the help title alone; otherwise the page's
// title follows it after a dash.
void THelpWindow::UpdateTitle() {
  const QString help = FormatText(LanguageText(Texts, hwTitle), {QString(kProductName)});
  const QString title = Viewer->documentTitle();
  setWindowTitle(title.isEmpty() ? help : QStringLiteral("%1 - %2").arg(help, title));
}
