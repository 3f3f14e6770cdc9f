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
