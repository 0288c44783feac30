/*
 * Checks Vector4 on a vector of whole length: 1 + 4 + 4 + 16 is 25, so its magnitude is 5.
 */
#include "platform/core/Vector4.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Vector4Test, ComponentWiseAndLength) {
  const Vector4 v{1.0f, 2.0f, 2.0f, 4.0f};
  EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
  EXPECT_FLOAT_EQ(Vector4::Dot(v, Vector4::one()), 9.0f);
  EXPECT_EQ(Vector4::Lerp(Vector4::zero(), v, 0.5f), v / 2.0f);
  EXPECT_FLOAT_EQ(Vector4::Distance(v, Vector4::zero()), 5.0f);
  EXPECT_EQ(Vector4::MoveTowards(Vector4::zero(), v, 10.0f), v);
}

}  // namespace
}  // namespace platform
