/*
 * Checks the About box through its labels and links, and the rule that decides which web and mail
 * addresses are accepted. The box test puts a catcher in place of the desktop's handlers for https
 * and mailto, fires each link's signal with the address cut from its own text, and compares what
 * the catcher collected, in order. The address test runs a table of inputs against the defaults.
 */
#include <gtest/gtest.h>
#include <QDesktopServices>
#include <QLabel>

#include "FakeTexts.h"
#include "shell/AboutBox.h"
#include "shell/MakerAddresses.h"

namespace {

// Takes the addresses the About box hands to the desktop.
class TUrlCatcher : public QObject {
  Q_OBJECT

 public slots:
  // Has to be a slot, because setUrlHandler finds it by its name.
  void Open(const QUrl& url) { Opened << url; }

 public:
  QList<QUrl> Opened;
};

TEST(AboutBox, ShowsNameVersionAndOpensBothLinks) {
  TFakeTexts texts;
  TUrlCatcher catcher;
  QDesktopServices::setUrlHandler("https", &catcher, "Open");
  QDesktopServices::setUrlHandler("mailto", &catcher, "Open");

  TAboutBox box(texts, DefaultMakerAddresses());
  EXPECT_EQ(box.windowTitle(), "About#0");
  QStringList shown;
  for (const QLabel* label : box.findChildren<QLabel*>()) shown << label->text();
  EXPECT_TRUE(shown.contains("Tintora"));
  EXPECT_TRUE(shown.contains("About#2 3.89"));
  EXPECT_TRUE(shown.contains("About#1"));

  for (QLabel* link : {box.WebLink(), box.MailLink()}) {
    // The part between the first and second quote mark is the href value, so the signal carries
    // what a real click would.
    const QString href = link->text().section('"', 1, 1);
    emit link->linkActivated(href);
  }
  // Handlers are registered for the whole process; left in place they would reach into later
  // tests.
  QDesktopServices::unsetUrlHandler("https");
  QDesktopServices::unsetUrlHandler("mailto");
  EXPECT_EQ(catcher.Opened,
            (QList<QUrl>{QUrl("https://tintora.example/"), QUrl("mailto:support@tintora.example")}));
}

TEST(MakerAddresses, OnlyWebAndMailAddressesAreTaken) {
  const TMakerAddresses defaults = DefaultMakerAddresses();
  const struct {
    QString Web, Mail;
    QUrl ExpectedWeb, ExpectedMail;
  } cases[] = {
      {"https://photo.example/tintora", "mailto:desk@photo.example", QUrl("https://photo.example/tintora"),
       QUrl("mailto:desk@photo.example")},
      {"http://photo.example/", "", QUrl("http://photo.example/"), defaults.Mail},
      {"file:///etc/passwd", "https://not.a.mail/", defaults.WebPage, defaults.Mail},
      {"https://", "mailto:", defaults.WebPage, defaults.Mail},
      {"javascript:alert(1)", "desk@photo.example", defaults.WebPage, defaults.Mail},
  };
  for (const auto& c : cases) {
    const TMakerAddresses read = MakerAddressesFrom(c.Web, c.Mail);
    EXPECT_EQ(read.WebPage, c.ExpectedWeb) << c.Web.toStdString();
    EXPECT_EQ(read.Mail, c.ExpectedMail) << c.Mail.toStdString();
  }
}

}  // namespace

#include "AboutBoxTest.moc"
