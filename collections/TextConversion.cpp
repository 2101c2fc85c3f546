/*
 * Converts comments between stored bytes and widget text, changing encoding and line breaks
 * together.
 */
#include "collections/TextConversion.h"

#include <QStringDecoder>

QString CommentToText(const std::string& comment) {
  const QByteArray bytes = QByteArray::fromStdString(comment);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

std::string TextToComment(const QString& text) {
  QString stored = text;
  // Joined first; otherwise an existing CR LF would become CR CR LF below.
  stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return stored.toStdString();
}

QString CommentLabelText(const std::string& comment, int maxCharacters) {
  const size_t lineEnd = comment.find("\r\n");
  // Without a CR LF, find returns npos and substr takes the whole comment.
  return CommentToText(comment.substr(0, lineEnd)).left(maxCharacters);
}
