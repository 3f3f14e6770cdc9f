#include "engine/audio/Mp3Decoder.h"

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "tests/support/TestFiles.h"

namespace {

using engine::Mp3Decoder;

engine::Bytes tone() {
  return *engine::Assets::readFileAt((testing_support::sourceDir() / "tests/fixtures/audio/tone440.mp3").string());
}

TEST(Mp3Decoder, DecodesGaplessly) {
  // The encoder pads both ends; gapless decoding gives back exactly the second that was encoded.
  const Mp3Decoder::Pcm pcm = Mp3Decoder::decodeMono(tone());
  EXPECT_EQ(pcm.sampleRate, 44100);
  EXPECT_EQ(pcm.samples.size(), 44100u);
}

TEST(Mp3Decoder, RewindStartsTheStreamAgain) {
  Mp3Decoder decoder;
  ASSERT_TRUE(decoder.open(tone(), false));
  EXPECT_EQ(decoder.channels(), 1);
  std::vector<int16_t> first(1000), again(1000), rest(50000);
  ASSERT_EQ(decoder.read(first.data(), first.size()), first.size());
  EXPECT_EQ(decoder.read(rest.data(), rest.size()), 44100u - 1000u);
  EXPECT_EQ(decoder.read(rest.data(), rest.size()), 0u);
  ASSERT_TRUE(decoder.rewind());
  ASSERT_EQ(decoder.read(again.data(), again.size()), again.size());
  EXPECT_EQ(first, again);
}

// From the second half on, the frames of this file claim other sample rates: the stream stops there,
// since its format is pinned. A looped track must still start again from its first sample, not
// somewhere in the middle.
TEST(Mp3Decoder, RewindStartsAgainAfterAFrameThatCannotBeDecoded) {
  const engine::Bytes bytes =
      *engine::Assets::readFileAt((testing_support::sourceDir() / "tests/fixtures/audio/format_change.mp3").string());
  Mp3Decoder decoder;
  ASSERT_TRUE(decoder.open(bytes, false));
  const auto playToTheEnd = [&] {
    std::vector<int16_t> samples(50000);
    samples.resize(decoder.read(samples.data(), samples.size()));
    return samples;
  };
  const std::vector<int16_t> first = playToTheEnd();
  ASSERT_GT(first.size(), 1000u);
  EXPECT_LT(first.size(), 44100u) << "the stream stops at the frame it cannot decode";
  for (int loop = 0; loop < 2; ++loop) {
    ASSERT_TRUE(decoder.rewind());
    EXPECT_EQ(decoder.sampleRate(), 44100);
    EXPECT_EQ(playToTheEnd(), first) << "loop " << loop;
  }
}

TEST(Mp3Decoder, RefusesWhatIsNotAnMp3Stream) {
  for (const engine::Bytes& bytes :
       {engine::Bytes{}, engine::Bytes(4000, 'x'), testing_support::bytes({'I', 'D', '3'})}) {
    Mp3Decoder decoder;
    EXPECT_FALSE(decoder.open(bytes, true));
    EXPECT_EQ(decoder.read(nullptr, 10), 0u);
    EXPECT_TRUE(Mp3Decoder::decodeMono(bytes).samples.empty());
  }
}

}  // namespace
