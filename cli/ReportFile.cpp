#include "cli/ReportFile.h"

#include "cli/CliMessages.h"
#include "imaging/AtomicFile.h"
#include "imaging/ImportExport.h"

bool WriteReportFile(const std::string& fileName, const std::vector<TCorrectionReport>& reports) {
  std::string text = ReportCsvHeader();
  for (const TCorrectionReport& report : reports) text += ReportCsvRows(report);
  // As the pictures: a full disk or a killed run leaves an old report whole.
  if (imaging::WriteFileAtomically(fileName, text.data(), text.size()) == ipOk) return true;
  PrintMessage(fileName + ": the report cannot be written");
  return false;
}
