// The single-instance claim: one name per user and display, and a second claim on the same
// name finding the first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "shell/single_instance_linux.h"

namespace tavik {
namespace {

TEST(SingleInstanceTest, OneNamePerUserAndDisplay) {
  std::string x0 = InstanceSocketName(1000, ":0", nullptr);
  EXPECT_EQ(InstanceSocketName(1000, ":0.0", "wayland-0"), x0);
  EXPECT_NE(InstanceSocketName(1000, ":1", nullptr), x0);
  EXPECT_NE(InstanceSocketName(1001, ":0", nullptr), x0);
  EXPECT_NE(InstanceSocketName(1000, nullptr, "wayland-0"), x0);
  EXPECT_NE(InstanceSocketName(1000, "", nullptr), InstanceSocketName(1000, ":0", nullptr));
}

TEST(SingleInstanceTest, ASecondClaimFindsTheFirst) {
  std::string display = ":test-" + std::to_string(getpid());
  setenv("DISPLAY", display.c_str(), 1);
  ASSERT_EQ(ClaimSingleInstance(), InstanceClaim::First);
  EXPECT_EQ(ClaimSingleInstance(), InstanceClaim::OtherRunning);
  StopInstanceListener();
  // Released with its holder: the next claim is first again.
  EXPECT_EQ(ClaimSingleInstance(), InstanceClaim::First);
  StopInstanceListener();
}

}  // namespace
}  // namespace tavik
