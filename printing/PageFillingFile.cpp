/*
 * Passes the filled areas between the list and its file.
 */
#include "printing/PageFillingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/WritableFolder.h"

std::string PageFillingFileName() { return WritableProgramFolder() + "Tintora.prn"; }

bool LoadPageFilling(TPageFilling& filling, const std::string& fileName) {
  return filling.LoadFromFile(fileName);
}

bool SavePageFilling(TPageFilling& filling, const std::string& fileName) {
  // Serialised in memory first, so a failure here leaves the disk untouched.
  TMemoryStream stream;
  if (!filling.SaveToStream(stream)) return false;
  const QString name = QString::fromStdString(fileName);
  // QSaveFile does not create missing folders.
  QDir().mkpath(QFileInfo(name).absolutePath());
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const auto& bytes = stream.Bytes();
  // Returning without commit() discards the temporary file.
  if (file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()))
    return false;
  return file.commit();
}
