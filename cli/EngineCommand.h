// The frame of the commands that run the engine on one picture: options,
// the document with its marks, the runner, and the result written out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/CommandRegistry.h"
#include "cli/EngineOptions.h"
#include "engine/OperationRunner.h"

// Runs `action` on the document of IN and writes the result to OUT. The
// words before IN OUT (`leading` of them) go to `action`, which answers
// false when the operation did not run. `operation` (0..5, or -1) becomes the
// image operation of the settings and names the saved copy --save-params
// writes. Exit codes as the registry says.
using TEngineAction = std::function<bool(TOperationRunner& runner, TDocument& document,
                                         const std::vector<std::string>& leading)>;
// Checks the leading words before anything is read; false: usage error.
using TLeadingCheck = std::function<bool(const std::vector<std::string>& leading, std::string& error)>;

int RunEngineCommand(const char* name, const TCommandArgs& args, unsigned groups, int operation,
                     size_t leading, const TLeadingCheck& check, const TEngineAction& action);
