// Loads the engine's tables once for every test that links the engine modules directly.
#include <gtest/gtest.h>

#include "engine/library/lifecycle.h"

namespace {

class EngineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { zentu::InitializeLibrary(); }
  void TearDown() override { zentu::FinalizeLibrary(); }
};

[[maybe_unused]] ::testing::Environment* const kEngineEnvironment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace
