// tintora-cli correct | correct-layer | replace-color | fill | transfer | filter
// IN OUT [marks] [parameters] [answers] [output] [--save-params FILE]: one
// image operation on IN, as Start runs it on a document with those marks.
#include "cli/EngineCommand.h"
#include "engine/SavedParameters.h"

namespace {

constexpr unsigned kGroups = cgMarks | cgParameters | cgAnswers | cgOutput | cgSaveParams;

template <int Operation>
int RunImageOperation(const TCommandArgs& args) {
  static constexpr const char* kNames[] = {"correct", "correct-layer", "replace-color",
                                           "fill",    "transfer",      "filter"};
  return RunEngineCommand(kNames[Operation], args, kGroups, Operation, 0, nullptr,
                          [](TOperationRunner& runner, TDocument& document, const std::vector<std::string>&) {
                            return runner.Start(&document, false);
                          });
}

// Marks, parameters, answers and output options as listed under "correct".
#define TINTORA_IMAGE_OPERATION_USAGE(name, what) \
  "  " name " IN OUT [marks] [parameters] [answers] [output] [--save-params FILE]\n      " what

}  // namespace

TINTORA_CLI_COMMAND("correct",
                    TINTORA_IMAGE_OPERATION_USAGE("correct", "correct the picture by its reference colours")
                        TINTORA_ENGINE_OPTIONS_USAGE,
                    RunImageOperation<opCorrectImage>);
TINTORA_CLI_COMMAND("correct-layer",
                    TINTORA_IMAGE_OPERATION_USAGE(
                        "correct-layer", "correct only the layer of the colours of the --color regions"),
                    RunImageOperation<opCorrectLayer>);
TINTORA_CLI_COMMAND("replace-color",
                    TINTORA_IMAGE_OPERATION_USAGE("replace-color",
                                                  "give the layer the --target colour at its own brightness"),
                    RunImageOperation<opReplaceLayerColor>);
TINTORA_CLI_COMMAND("fill", TINTORA_IMAGE_OPERATION_USAGE("fill", "fill the layer with the --target colour"),
                    RunImageOperation<opFillLayer>);
TINTORA_CLI_COMMAND("transfer",
                    TINTORA_IMAGE_OPERATION_USAGE("transfer", "keep only the layer, the rest white"),
                    RunImageOperation<opTransferLayer>);
TINTORA_CLI_COMMAND("filter",
                    TINTORA_IMAGE_OPERATION_USAGE(
                        "filter", "gray stray pixels of the colours sampled in the --color regions"),
                    RunImageOperation<opFilter>);
