// tintora-cli correct IN... --out-dir DIR: the same marks and parameters on
// every IN, each picture measured anew, side by side on the worker threads.
#pragma once

#include "cli/EngineOptions.h"

// `operation` 0 or 1. Each result goes to DIR under the name of its input; a
// picture that cannot be read or whose marks fall outside it is skipped with
// a message naming it. --report collects the reports of all pictures, in the
// order of the inputs. Exit codes as the registry says.
int RunBatchCorrection(const char* name, const TEngineOptions& options, int operation);
