/*
 * Checks the help pages on disk and the window that shows them. The topic tests read the real help
 * folder: each context has its own page, links lead to existing files, and the German folder
 * matches the English one. The window tests open topics and look at the browser's source, text and
 * title, then at language fallback, going back, modality and placement on the screen. Temporary
 * folders stand in for the help where pages have to be absent or foreign.
 */
#include <gtest/gtest.h>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QWindow>

#include "FakeTexts.h"
#include "ModalAnswer.h"
#include "shell/HelpTopics.h"
#include "shell/HelpWindow.h"

namespace {

const QString kHelpFolder = QStringLiteral(TINTORA_HELP_SOURCE_DIR);

// A string_view need not end in a zero byte, so its length is passed along.
QString Page(std::string_view name) { return QString::fromUtf8(name.data(), qsizetype(name.size())); }

// The help window's texts, with the English pages only unless a test says.
struct THelpTexts : TFakeTexts {
  THelpTexts() {
    // Gives the window title a known start; the default answer would be "Help Window#3".
    Set("Help Window", 3, "%s Help");
    Set("Locale", 1, "");
  }
};

TEST(HelpTopics, EveryContextTheProgramOpensHasItsOwnPage) {
  const std::vector<int> expected = {1, 2, 3, 7, 8, 9, 10, 12, 13, 14};
  EXPECT_EQ(HelpContexts(), expected);
  QStringList pages;
  for (const int context : HelpContexts()) {
    const QString page = Page(HelpTopicPage(context));
    EXPECT_NE(page, Page(kHelpContentsPage)) << context;
    EXPECT_TRUE(QFile::exists(QDir(kHelpFolder).filePath(page))) << page.toStdString();
    pages << page;
  }
  // Two contexts sharing a page would shrink the list below the number of contexts.
  pages.removeDuplicates();
  EXPECT_EQ(pages.size(), qsizetype(expected.size()));
  EXPECT_TRUE(QFile::exists(QDir(kHelpFolder).filePath(Page(kHelpContentsPage))));
  // An unknown context leads to the contents page instead of failing.
  EXPECT_EQ(Page(HelpTopicPage(99)), Page(kHelpContentsPage));
}

// A page that links to another page of the help that is not there shows the
// user an empty window.
TEST(HelpTopics, LinksBetweenPagesLeadToPages) {
  // Group 1 is the file name without its anchor: "options.html#top" gives "options.html". Links
  // inside the same page and addresses with a scheme do not match, because the name may hold
  // neither # nor a colon.
  const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)(#[^\"]*)?\""));
  for (const QString& folder : {kHelpFolder, kHelpFolder + "/de"}) {
    const QStringList pages = QDir(folder).entryList({"*.html"}, QDir::Files);
    ASSERT_FALSE(pages.isEmpty()) << folder.toStdString();
    for (const QString& page : pages) {
      QFile file(QDir(folder).filePath(page));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QString html = QString::fromUtf8(file.readAll());
      EXPECT_TRUE(html.contains("<title>")) << page.toStdString();
      for (auto match = link.globalMatch(html); match.hasNext();) {
        const QString target = match.next().captured(1);
        // The target is looked up in the page's own folder, so a German page needs a German target
        // here, although the window could fall back to English.
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(target)))
            << folder.toStdString() << "/" << page.toStdString() << " links to " << target.toStdString();
      }
    }
  }
}

// Every English page has its German page.
TEST(HelpTopics, TheGermanHelpHasEveryPage) {
  const QStringList english = QDir(kHelpFolder).entryList({"*.html"}, QDir::Files);
  // entryList sorts by name by default, so the two lists can be compared directly.
  EXPECT_EQ(QDir(kHelpFolder + "/de").entryList({"*.html"}, QDir::Files), english);
}

// The language's pages where it has them, the English ones where not, also
// through the links; a folder name that is not a bare name is not used.
TEST(HelpWindow, PagesOfTheLanguageWithEnglishInTheirPlace) {
  QTemporaryDir help;
  ASSERT_TRUE(QDir(help.path()).mkdir("xx"));
  const auto write = [&](const QString& name, const QString& body) {
    QFile file(QDir(help.path()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("<html><head><title>" + name + "</title></head><body>" + body + "</body></html>").toUtf8());
  };
  write("index.html", "English contents");
  write("first-step.html", "English first step");
  // The language folder gets this page but no index.html, so its link leads to a page that exists
  // only in English.
  write("xx/first-step.html", "Erster Schritt <a href=\"index.html\">Inhalt</a>");
  THelpTexts texts;
  texts.Set("Locale", 1, "xx");
  THelpWindow window(help.path(), texts);
  window.ShowTopic(kHelpFirstStep);
  EXPECT_TRUE(window.Browser()->source().path().endsWith("/xx/first-step.html"));
  EXPECT_TRUE(window.Browser()->toPlainText().contains("Erster Schritt"));
  // The relative address would mean xx/index.html from here; as that is absent, the window has to
  // go one folder up.
  emit window.Browser()->anchorClicked(QUrl("index.html"));
  EXPECT_EQ(window.Browser()->source().path(), QDir(help.path()).filePath("index.html"));
  EXPECT_TRUE(window.Browser()->toPlainText().contains("English contents"));

  texts.Set("Locale", 1, "../xx");
  // From this help folder "../xx" leads back to the folder itself, so the page would be found
  // either way. Only the exact path, without "..", shows that the name was not used.
  THelpWindow outside(QDir(help.path()).filePath("xx"), texts);
  outside.ShowTopic(kHelpFirstStep);
  EXPECT_EQ(outside.Browser()->source().path(), QDir(help.path()).filePath("xx/first-step.html"));
}

TEST(HelpWindow, OpensTopicsByContextAndGoesBack) {
  THelpTexts texts;
  THelpWindow window(kHelpFolder, texts);
  window.ShowTopic(kHelpFirstStep);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.Browser()->source().path().endsWith("/first-step.html"));
  EXPECT_FALSE(window.Browser()->toPlainText().isEmpty());
  EXPECT_TRUE(window.windowTitle().startsWith("Tintora Help - "));

  window.ShowContents();
  EXPECT_TRUE(window.Browser()->source().path().endsWith("/index.html"));
  auto buttons = window.findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 3);
  QToolButton* back = buttons[0];
  // Two pages have been shown by now, so there is one to go back to.
  EXPECT_TRUE(back->isEnabled());
  back->click();
  EXPECT_TRUE(window.Browser()->source().path().endsWith("/first-step.html"));
}

TEST(HelpWindow, AskedFromAModalDialogItCanStillBeReadInFront) {
  THelpTexts texts;
  QWidget main;
  main.show();
  THelpWindow window(kHelpFolder, texts, &main);
  QDialog options(&main);
  bool helpModal = false;
  bool overTheDialog = false;
  // Runs while exec() below blocks. The results are kept in flags because the help window is
  // closed again before exec() returns.
  WhenModal([&](QWidget* modal) {
    window.ShowTopic(kHelpOptions);
    helpModal = window.isModal();
    overTheDialog = window.windowHandle()->transientParent() == modal->windowHandle();
    window.close();
    modal->close();
  });
  options.exec();
  EXPECT_TRUE(helpModal);
  EXPECT_TRUE(overTheDialog);
  // Modality and parent are chosen anew at each showing: the same window now belongs to the main
  // window and no longer blocks it.
  window.ShowTopic(kHelpOptions);  // from the main window again
  EXPECT_FALSE(window.isModal());
  EXPECT_EQ(window.windowHandle()->transientParent(), main.windowHandle());
}

// Asked from a window at the edge of the screen, or larger than the screen,
// the help window still lies wholly on it.
TEST(HelpWindow, OpensWhollyOnTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  THelpTexts texts;
  QWidget main;
  // The main window starts 100 pixels from the right edge and is 300 wide, so about 200 hang over;
  // at the bottom about 120 do.
  main.setGeometry(area.right() - 100, area.bottom() - 80, 300, 200);
  main.show();
  THelpWindow window(kHelpFolder, texts, &main);
  window.ShowTopic(kHelpOptions);
  EXPECT_TRUE(area.contains(window.frameGeometry()))
      << window.frameGeometry().x() << "," << window.frameGeometry().y();
  // Hidden first, so that the next ShowTopic has to place the window afresh; being 300 pixels too
  // large each way, it must be shrunk as well as moved.
  window.hide();
  window.resize(area.width() + 300, area.height() + 300);
  window.ShowTopic(kHelpOptions);
  EXPECT_TRUE(area.contains(window.frameGeometry()));
}

TEST(HelpWindow, MissingPagesAreSaidSo) {
  QTemporaryDir empty;
  THelpTexts texts;
  // The first %s takes the page's file name, which the check below relies on.
  texts.Set("Help Window", 5, "%s is not in %s; install %s again");
  THelpWindow window(empty.path(), texts);
  window.ShowTopic(kHelpOptions);
  EXPECT_TRUE(window.Browser()->toPlainText().contains("options.html is not in"))
      << window.Browser()->toPlainText().toStdString();
}

}  // namespace
