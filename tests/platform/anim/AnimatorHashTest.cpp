#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Animator.h"

namespace platform {
namespace {

// Pinned to FNV-1a: ids kept in data or computed elsewhere must keep matching.
static_assert(Animator::StringToHash("") == static_cast<int>(0x811C9DC5u));
static_assert(Animator::StringToHash("a") == static_cast<int>(0xE40C292Cu));
static_assert(Animator::StringToHash("foobar") == static_cast<int>(0xBF9CF968u));

TEST(AnimatorHashTest, NamesBuiltAtRunTimeHashAsConstants) {
  const std::string name = std::string("foo") + "bar";
  EXPECT_EQ(Animator::StringToHash(name), static_cast<int>(0xBF9CF968u));
  EXPECT_NE(Animator::StringToHash("HitImpact"), Animator::StringToHash("HitTrigger"));
}

}  // namespace
}  // namespace platform
