// Kernel tests run at every level the processor has and must give the same
// bytes at each.
#pragma once

#include <gtest/gtest.h>

#include "core/KernelLevel.h"

// Puts back the level in force when it was made.
class TKernelLevelGuard {
 public:
  TKernelLevelGuard() : level_(ActiveKernelLevel()) {}
  ~TKernelLevelGuard() { SetKernelLevel(level_); }
  TKernelLevelGuard(const TKernelLevelGuard&) = delete;
  TKernelLevelGuard& operator=(const TKernelLevelGuard&) = delete;

 private:
  TKernelLevel level_;
};

// Runs body(level) with each level of the processor set in turn, under a
// trace that names it.
template <class Body>
void ForEachKernelLevel(Body&& body) {
  const TKernelLevelGuard guard;
  for (const TKernelLevel level : ProcessorKernelLevels()) {
    SetKernelLevel(level);
    SCOPED_TRACE(testing::Message() << "kernel level " << KernelLevelName(level));
    body(level);
  }
}
