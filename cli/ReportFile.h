// The correction reports of a run written as one CSV file.
#pragma once

#include <string>
#include <vector>

#include "engine/CorrectionReport.h"

// False after the message was printed.
bool WriteReportFile(const std::string& fileName, const std::vector<TCorrectionReport>& reports);
