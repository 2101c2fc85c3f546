/*
 * Looks the folder up afresh on each call; Qt's data path has no trailing slash, so one is added.
 */
#include "platform/WritableFolder.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "platform/ProgramFolder.h"

std::string WritableProgramFolder() {
  const std::string program = ProgramFolder();
  if (QFileInfo(QString::fromStdString(program)).isWritable()) return program;
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString() + "/";
}
