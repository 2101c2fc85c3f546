/*
 * Builds the dialog once, in its constructor, from the language texts and the two addresses. The
 * widgets are children of the dialog, which deletes them with itself, and a click on a link is
 * handed to the desktop.
 */
#include "shell/AboutBox.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ShellText.h"
#include "shell/ToolIcons.h"

namespace {

// The address is percent-encoded for the link while the shown text may be a more readable form.
// Both are HTML-escaped, so an ampersand or angle bracket in them stays text and cannot break the
// markup.
QLabel* MakeLink(const QUrl& url, const QString& shown, QWidget* parent) {
  auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                               .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), shown.toHtmlEscaped()),
                           parent);
  label->setTextFormat(Qt::RichText);
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // The label is also the context object, so the connection ends with it. Strict parsing leaves a
  // malformed address invalid instead of repairing it.
  QObject::connect(label, &QLabel::linkActivated, label,
                   [](const QString& link) { QDesktopServices::openUrl(QUrl(link, QUrl::StrictMode)); });
  return label;
}

// Plain text is set explicitly, because a QLabel otherwise guesses the format and would take
// tag-like text for markup.
QLabel* MakeWrappedLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

// The mail link shows just the path of its address, which for a mailto URL is the recipient
// without the scheme.
TAboutBox::TAboutBox(const TTextSource& texts, const TMakerAddresses& addresses, QWidget* parent)
    : QDialog(parent),
      lbWebLink(MakeLink(addresses.WebPage, addresses.WebPage.toDisplayString(), this)),
      lbMailLink(MakeLink(addresses.Mail, addresses.Mail.path(), this)) {
  setObjectName("AboutBox");
  setWindowTitle(LanguageText(texts, atCaption));
  lbWebLink->setObjectName("lbWebLink");
  lbMailLink->setObjectName("lbMailLink");

  auto* logo = new QLabel(this);
  logo->setPixmap(ProgramIcon().pixmap(64, 64));
  logo->setAlignment(Qt::AlignTop);

  auto* name = new QLabel(kProductName, this);
  QFont nameFont = name->font();
  nameFont.setBold(true);
  // Relative to the default font, so the heading follows the desktop's setting: 10 points become
  // 16.
  nameFont.setPointSizeF(nameFont.pointSizeF() * 1.6);
  name->setFont(nameFont);

  auto* links = new QGridLayout;
  links->addWidget(new QLabel(LanguageText(texts, atWebPage), this), 0, 0);
  links->addWidget(lbWebLink, 0, 1);
  links->addWidget(new QLabel(LanguageText(texts, atMail), this), 1, 0);
  links->addWidget(lbMailLink, 1, 1);
  links->setColumnStretch(1, 1);

  auto* details = new QVBoxLayout;
  details->addWidget(name);
  details->addWidget(new QLabel(LanguageText(texts, atVersion) + ' ' + kVersionText, this));
  details->addSpacing(6);
  details->addWidget(MakeWrappedLabel(LanguageText(texts, atDescription), this));
  details->addWidget(MakeWrappedLabel(LanguageText(texts, atCopyright), this));
  details->addSpacing(6);
  details->addLayout(links);

  auto* top = new QHBoxLayout;
  top->addWidget(logo);
  top->addSpacing(12);
  top->addLayout(details, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  const QString ok = LanguageText(texts, atOk);
  // With no text for OK in the language, the button keeps Qt's own caption.
  if (!ok.isEmpty()) buttons->button(QDialogButtonBox::Ok)->setText(ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
  // The dialog follows its layout's size hint and cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setMinimumWidth(360);
}
