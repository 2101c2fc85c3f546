#include <gtest/gtest.h>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>

#include "ModalAnswer.h"
#include "shell/HelpTopics.h"
#include "shell/HelpWindow.h"

namespace {

const QString kHelpFolder = QStringLiteral(TINTORA_HELP_SOURCE_DIR);

QString Page(std::string_view name) { return QString::fromUtf8(name.data(), qsizetype(name.size())); }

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
  pages.removeDuplicates();
  EXPECT_EQ(pages.size(), qsizetype(expected.size()));
  EXPECT_TRUE(QFile::exists(QDir(kHelpFolder).filePath(Page(kHelpContentsPage))));
  EXPECT_EQ(Page(HelpTopicPage(99)), Page(kHelpContentsPage));
}

// A page that links to another page of the help that is not there shows the
// user an empty window.
TEST(HelpTopics, LinksBetweenPagesLeadToPages) {
  const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)(#[^\"]*)?\""));
  const QStringList pages = QDir(kHelpFolder).entryList({"*.html"}, QDir::Files);
  ASSERT_FALSE(pages.isEmpty());
  for (const QString& page : pages) {
    QFile file(QDir(kHelpFolder).filePath(page));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains("<title>")) << page.toStdString();
    for (auto match = link.globalMatch(html); match.hasNext();) {
      const QString target = match.next().captured(1);
      EXPECT_TRUE(QFile::exists(QDir(kHelpFolder).filePath(target)))
          << page.toStdString() << " links to " << target.toStdString();
    }
  }
}

TEST(HelpWindow, OpensTopicsByContextAndGoesBack) {
  THelpWindow window(kHelpFolder);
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
  EXPECT_TRUE(back->isEnabled());
  back->click();
  EXPECT_TRUE(window.Browser()->source().path().endsWith("/first-step.html"));
}

TEST(HelpWindow, AskedFromAModalDialogItCanStillBeRead) {
  THelpWindow window(kHelpFolder);
  QDialog options;
  bool helpModal = false;
  WhenModal([&](QWidget* modal) {
    window.ShowTopic(kHelpOptions);
    helpModal = window.isModal();
    window.close();
    modal->close();
  });
  options.exec();
  EXPECT_TRUE(helpModal);
  window.ShowTopic(kHelpOptions);  // from the main window again
  EXPECT_FALSE(window.isModal());
}

TEST(HelpWindow, MissingPagesAreSaidSo) {
  QTemporaryDir empty;
  THelpWindow window(empty.path());
  window.ShowTopic(kHelpOptions);
  EXPECT_TRUE(window.Browser()->toPlainText().contains("options.html"));
}

}  // namespace
