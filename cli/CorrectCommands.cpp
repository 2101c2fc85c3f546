// tintora-cli correct | correct-layer | replace-color | fill | transfer | filter
// IN OUT [marks] [parameters] [answers] [output] [--save-params FILE]: one
// image operation on IN, as Start runs it on a document with those marks.
// correct and correct-layer also take --report FILE, and IN... --out-dir DIR
// in place of IN OUT.
#include "cli/EngineCommand.h"
#include "engine/SavedParameters.h"

namespace {

constexpr unsigned kGroups = cgMarks | cgParameters | cgAnswers | cgOutput | cgSaveParams;

// Correct image and Correct layer also report how close they came and
// correct a batch of pictures.
constexpr unsigned GroupsOf(int operation) {
  return operation == opCorrectImage || operation == opCorrectLayer ? kGroups | cgReport | cgOutDir : kGroups;
}

template <int Operation>
int RunImageOperation(const TCommandArgs& args) {
  static constexpr const char* kNames[] = {"correct", "correct-layer", "replace-color",
                                           "fill",    "transfer",      "filter"};
  return RunEngineCommand(kNames[Operation], args, GroupsOf(Operation), Operation, 0, nullptr,
                          [](TOperationRunner& runner, TDocument& document, const std::vector<std::string>&) {
                            return runner.Start(&document, false);
                          });
}

}  // namespace

TINTORA_CLI_COMMAND("correct", RunImageOperation<opCorrectImage>);
TINTORA_CLI_COMMAND("correct-layer", RunImageOperation<opCorrectLayer>);
TINTORA_CLI_COMMAND("replace-color", RunImageOperation<opReplaceLayerColor>);
TINTORA_CLI_COMMAND("fill", RunImageOperation<opFillLayer>);
TINTORA_CLI_COMMAND("transfer", RunImageOperation<opTransferLayer>);
TINTORA_CLI_COMMAND("filter", RunImageOperation<opFilter>);
