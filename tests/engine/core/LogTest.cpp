/*
 * Checks logging through LogCapture, which collects formatted lines while it is alive. Captures
 * nest, and lines logged from several threads at once must each arrive unbroken.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <thread>

TEST(Log, CaptureCollectsFormattedLines) {
  engine::LogCapture capture;
  const std::string path = "Scene/%s.sc";  // text from a file is an argument, never the format
  engine::log("LoadFile :%s Failed!", path.c_str());
  engine::log("%d-%s", 7, "x");
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"LoadFile :Scene/%s.sc Failed!", "7-x"}));
  EXPECT_TRUE(capture.contains("Failed"));
  capture.clear();
  EXPECT_TRUE(capture.lines().empty());
}

TEST(Log, NestedCapturesRestoreTheOuterOne) {
  engine::LogCapture outer;
  {
    // While inner lives it takes the lines, and its destruction puts outer back, so outer never
    // sees "inner".
    engine::LogCapture inner;
    engine::log("inner");
    EXPECT_EQ(inner.lines().size(), 1u);
  }
  engine::log("outer");
  EXPECT_EQ(outer.lines(), (std::vector<std::string>{"outer"}));
}

TEST(Log, LinesFromOtherThreadsArriveWhole) {
  engine::LogCapture capture;
  std::thread worker([] {
    for (int i = 0; i < 100; ++i) engine::log("worker %d", i);
  });
  for (int i = 0; i < 100; ++i) engine::log("main %d", i);
  worker.join();
  // Counted only after the join, when both loops of 100 are surely done.
  EXPECT_EQ(capture.lines().size(), 200u);
  EXPECT_TRUE(capture.contains("worker 99"));
}
