/*
 * Turns a kind of change into a display name taken from the caption of the matching command.
 * UndoKindName chooses the text position, LanguageText fetches the caption and Plain strips the
 * menu marks. The three rotations share one caption and differ by the angle added to it.
 */
#include "document/UndoNames.h"

#include "localization/LanguageText.h"

namespace {

// A menu caption as a name: no accelerator marks, no dots of a dialog.
QString Plain(QString caption) {
  // "&Resize..." becomes "Resize". Three separate dots are removed, not a single ellipsis
  // character.
  caption.remove(QLatin1Char('&'));
  if (caption.endsWith(QStringLiteral("..."))) caption.chop(3);
  return caption.trimmed();
}

}  // namespace

QString UndoKindName(const TTextSource& texts, TUndoKind kind) {
  const auto rotation = [&texts](const char* angle) {
    // The angle is appended after Plain has trimmed the caption, so exactly one space separates
    // them.
    return Plain(LanguageText(texts, mmRotate)) + QLatin1Char(' ') + QString::fromUtf8(angle);
  };
  switch (kind) {
    case TUndoKind::CorrectImage:
      return Plain(LanguageText(texts, bpCorrectImage));
    case TUndoKind::CorrectLayer:
      return Plain(LanguageText(texts, bpCorrectLayer));
    case TUndoKind::ReplaceLayerColor:
      return Plain(LanguageText(texts, bpReplaceLayerColor));
    case TUndoKind::FillLayer:
      return Plain(LanguageText(texts, bpFillLayer));
    case TUndoKind::TransferLayer:
      return Plain(LanguageText(texts, bpTransferLayer));
    case TUndoKind::Filter:
      return Plain(LanguageText(texts, bpFilter));
    case TUndoKind::ConvertToGray:
      return Plain(LanguageText(texts, mmConvertToGray));
    case TUndoKind::Rotate90:
      return rotation("90\u00B0");
    case TUndoKind::Rotate180:
      return rotation("180\u00B0");
    case TUndoKind::Rotate270:
      return rotation("270\u00B0");
    case TUndoKind::Resize:
      return Plain(LanguageText(texts, mmImageResize));
    case TUndoKind::CutFragment:
      return Plain(LanguageText(texts, ttCutFragment));
    case TUndoKind::Resolution:
      return Plain(LanguageText(texts, mmResolution));
  }
  // Reached when the value matches no case; the name is then empty.
  return {};
}
