// The maker's web page and mail address, shown in the About box and opened
// through the desktop. Both are settings (section "Maker", values "WebPage"
// and "Mail") with built-in defaults.
#pragma once

#include <QString>
#include <QUrl>

struct TMakerAddresses {
  QUrl WebPage;
  QUrl Mail;  // a mailto: address
};

TMakerAddresses DefaultMakerAddresses();
// The two addresses as given, each replaced by its default when it is empty
// or not of its kind (web page: http or https with a host; mail: mailto).
TMakerAddresses MakerAddressesFrom(const QString& webPage, const QString& mail);
// The addresses stored in the settings.
TMakerAddresses ReadMakerAddresses();
