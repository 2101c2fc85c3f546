#include "shell/MakerAddresses.h"

#include <QStringList>

#include "platform/Registry.h"

namespace {

constexpr char kSection[] = "Maker";

// Only addresses the About box means to open: a stored "file:" URL or the
// address of another program would be handed to the desktop as it stands.
QUrl Checked(const QString& text, const QStringList& schemes, const QUrl& fallback) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || !schemes.contains(url.scheme().toLower())) return fallback;
  const bool mail = url.scheme().compare("mailto", Qt::CaseInsensitive) == 0;
  if (mail ? url.path().isEmpty() : url.host().isEmpty()) return fallback;
  return url;
}

}  // namespace

TMakerAddresses DefaultMakerAddresses() {
  return {QUrl("https://tintora.example/"), QUrl("mailto:support@tintora.example")};
}

TMakerAddresses MakerAddressesFrom(const QString& webPage, const QString& mail) {
  const TMakerAddresses defaults = DefaultMakerAddresses();
  return {Checked(webPage, {"http", "https"}, defaults.WebPage), Checked(mail, {"mailto"}, defaults.Mail)};
}

TMakerAddresses ReadMakerAddresses() {
  const TMakerAddresses defaults = DefaultMakerAddresses();
  return MakerAddressesFrom(
      QString::fromStdString(
          Registry::ReadString(kSection, "WebPage", defaults.WebPage.toString().toStdString())),
      QString::fromStdString(Registry::ReadString(kSection, "Mail", defaults.Mail.toString().toStdString())));
}
