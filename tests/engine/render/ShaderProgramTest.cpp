/*
 * Checks how shader programs are made from files, from source text and from the built-ins, and how
 * they relate to the renderer that holds them. Equal sources share one renderer program, while
 * each ShaderProgram keeps its own uniforms. An id is valid only for the renderer it was made in,
 * except for built-in ids, which are constants.
 */
#include "engine/render/ShaderProgram.h"

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "tests/engine/render/RecordingScene.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace engine;

class ShaderProgramTest : public recording::RecordingScene {
 protected:
  // The search paths are shared by the whole process, so they are reset here to keep them from
  // reaching later tests.
  void TearDown() override {
    Assets::shared().reset();
    RecordingScene::TearDown();
  }
};

TEST_F(ShaderProgramTest, ProgramsFromTheSameSourcesShareOneRendererProgramButNotUniforms) {
  testing_support::TempDir content;
  content.write("shader/blur.fsh", std::string("precision mediump float; void main() { gl_FragColor = vec4(1.0); }"));
  Assets::shared().setSearchPaths({content.str()});
  auto first = ShaderProgram::blur();
  auto second = ShaderProgram::blur();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->id(), second->id());
  EXPECT_GE(first->id(), programs::kFirstCustom);
  EXPECT_EQ(recorder().programCount(), 1u);

  first->setUniform("blurRadius", 4.0f);
  first->setUniform("resolution", Vec2(854, 480));
  first->setUniform("blurRadius", 2.0f);  // replaces, keeps its place
  // Three calls leave two entries, because a uniform is identified by its name.
  ASSERT_EQ(first->uniforms().size(), 2u);
  EXPECT_EQ(first->uniforms()[0].name, "blurRadius");
  EXPECT_EQ(first->uniforms()[0].values[0], 2.0f);
  EXPECT_EQ(first->uniform("resolution")->count, 2);
  EXPECT_TRUE(second->uniforms().empty());
}

TEST_F(ShaderProgramTest, MissingFilesAreLoggedAndTheBlurFallsBackToTheBuiltIn) {
  // The capture must exist before the calls whose messages it is to collect.
  LogCapture log;
  EXPECT_FALSE(ShaderProgram::fromFiles("", "shader/none.fsh"));
  EXPECT_TRUE(log.contains("cannot read shader/none.fsh"));
  auto blur = ShaderProgram::blur();
  ASSERT_TRUE(blur);
  EXPECT_NE(blur->id(), 0u);
  EXPECT_TRUE(log.contains("using the built-in blur in place of shader/blur.fsh"));
}

TEST_F(ShaderProgramTest, ProgramsOfAGoneRendererReportNoId) {
  auto custom = ShaderProgram::fromFragmentSource("void main() {}", "test");
  auto builtin = ShaderProgram::alphaTest(0.5f);
  ASSERT_TRUE(custom);
  // From here on recorder() refers to the new renderer, which starts with no programs.
  app_.setRenderer(std::make_unique<RecordingRenderer>());
  EXPECT_EQ(custom->id(), 0u);
  EXPECT_EQ(builtin->id(), programs::kAlphaTest);
  // The same source and name as before: a program remembered from the former renderer must not be
  // handed out again.
  auto again = ShaderProgram::fromFragmentSource("void main() {}", "test");
  ASSERT_TRUE(again);
  EXPECT_NE(again->id(), 0u);
  EXPECT_EQ(recorder().programCount(), 1u);  // made anew in the new renderer
}

}  // namespace
