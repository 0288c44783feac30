/*
 * Checks that a material's floats, colours and vectors can be set and read by name or by the
 * integer id that PropertyToID gives for the name. Each kind of value is stored apart from the
 * others, and reading an unset property gives zero.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"

namespace {

using platform::Color;
using platform::Material;
using platform::Vector4;

TEST(MaterialTest, PropertiesReadBackByNameOrIdAndUnsetOnesReadAsZero) {
  Material material("Unit");
  const std::int32_t alpha = Material::PropertyToID("_Alpha");

  // One float goes in by name and comes out by id, the other the reverse, so both routes must
  // reach the same slot.
  material.SetFloat("_LerpValue", 0.25f);
  material.SetFloat(alpha, 0.5f);
  material.SetColor("_Color", Color::red());
  material.SetVector("_AlphaChecker", Vector4{3.0f, -3.0f, 0.0f, 0.0f});

  EXPECT_FLOAT_EQ(material.GetFloat(Material::PropertyToID("_LerpValue")), 0.25f);
  EXPECT_FLOAT_EQ(material.GetFloat("_Alpha"), 0.5f);
  EXPECT_EQ(material.GetColor("_Color").r, 1.0f);
  EXPECT_EQ(material.GetVector("_AlphaChecker").y, -3.0f);
  EXPECT_TRUE(material.HasProperty("_AlphaChecker"));

  EXPECT_FALSE(material.HasProperty("_Glow"));
  EXPECT_EQ(material.GetFloat("_Glow"), 0.0f);
  EXPECT_EQ(material.GetVector("_Glow").x, 0.0f);
  EXPECT_EQ(material.GetColor("_Glow").g, 0.0f);
}

TEST(MaterialTest, SettingAgainReplacesAndKindsAreKeptApart) {
  Material material;
  material.SetFloat("_LerpValue", 0.5f);
  material.SetFloat("_LerpValue", 0.0f);
  // The colour shares the float's name but must not touch it: the float stays 0 while white's blue
  // reads 1.
  material.SetColor("_LerpValue", Color::white());

  EXPECT_EQ(material.GetFloat("_LerpValue"), 0.0f);
  EXPECT_EQ(material.GetColor("_LerpValue").b, 1.0f);
}

TEST(MaterialTest, IdsAreStableAndTellNamesApart) {
  EXPECT_EQ(Material::PropertyToID("_Alpha"), Material::PropertyToID(std::string("_Alpha")));
  EXPECT_NE(Material::PropertyToID("_Alpha"), Material::PropertyToID("_AlphaChecker"));
  EXPECT_NE(Material::PropertyToID("_Alpha"), Material::PropertyToID("_LerpValue"));
}

}  // namespace
