/*
 * Checks that encoded frames survive being cut at odd places and that the decoder stops at a frame
 * above its cap, then that payload fields read back as written. The decoder is fed with Append and
 * drained with Next; the reader walks one payload field by field and stays failed after a refused
 * read.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kvb/src/remote/net/FrameDecoder.h"
#include "kvb/src/remote/net/PayloadReader.h"
#include "kvb/src/remote/net/PayloadWriter.h"
#include "kvb/src/remote/net/SessionFrame.h"

namespace {

// Drains the decoder until Next has nothing to give, which happens both when a frame is still
// incomplete and when the decoder has failed.
std::vector<SessionFrame> DecodeAll(FrameDecoder& decoder) {
  std::vector<SessionFrame> frames;
  while (std::optional<SessionFrame> frame = decoder.Next()) frames.push_back(*frame);
  return frames;
}

TEST(FrameDecoder, FramesComeOutWholeHoweverTheBytesAreCut) {
  const std::string stream = EncodeFrame(FrameKind::Text, "first") + EncodeFrame(FrameKind::Hello, "") +
                             EncodeFrame(FrameKind::Text, std::string(300, 'z'));
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{7}, stream.size()}) {
    FrameDecoder decoder(1024);
    std::vector<SessionFrame> frames;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      // The last piece may be shorter than the others: substr stops at the end of the stream.
      decoder.Append(std::string_view(stream).substr(at, piece));
      for (SessionFrame& frame : DecodeAll(decoder)) frames.push_back(frame);
    }
    EXPECT_FALSE(decoder.MidFrame());
    ASSERT_EQ(frames.size(), 3u) << piece;
    EXPECT_EQ(frames[0].payload, "first");
    EXPECT_EQ(frames[1].kind, FrameKind::Hello);
    EXPECT_EQ(frames[2].payload, std::string(300, 'z'));
    EXPECT_FALSE(decoder.Failed());
  }
}

TEST(FrameDecoder, AFrameAtTheCapPassesAndOneAboveFailsBeforeItsBytesArrive) {
  // The cap counts one byte beyond the payload: 9 bytes make 10 and pass, 10 make 11 and fail.
  FrameDecoder atCap(10);
  atCap.Append(EncodeFrame(FrameKind::Text, std::string(9, 'a')));
  EXPECT_EQ(DecodeAll(atCap).size(), 1u);

  FrameDecoder aboveCap(10);
  // Hands over the length field alone, so the refusal cannot depend on the payload.
  aboveCap.Append(EncodeFrame(FrameKind::Text, std::string(10, 'a')).substr(0, kFrameLengthBytes));
  EXPECT_TRUE(DecodeAll(aboveCap).empty());
  EXPECT_TRUE(aboveCap.Failed());
  EXPECT_NE(aboveCap.Error().find("above the cap"), std::string::npos) << aboveCap.Error();
  // Nothing after a bad frame is read.
  aboveCap.Append(EncodeFrame(FrameKind::Text, "later"));
  EXPECT_TRUE(DecodeAll(aboveCap).empty());
}

TEST(PayloadReader, ReadsWhatTheWriterWroteAndRefusesShortOrOverlongFields) {
  // The number's four bytes are above 0x7F, so a sign-extended byte would change the value.
  const std::string payload = PayloadWriter().Number(0xA1B2C3D4u).String("name").Bytes();
  PayloadReader reader(payload);
  EXPECT_EQ(reader.Number(), 0xA1B2C3D4u);
  EXPECT_EQ(reader.String(4), "name");
  EXPECT_TRUE(reader.Finished());

  PayloadReader overlong(payload);
  overlong.Number();
  // "name" has 4 bytes, one more than the limit of 3.
  EXPECT_FALSE(overlong.String(3).has_value());
  EXPECT_FALSE(overlong.Finished());

  // Without its last byte the string has 3 of its 4 bytes; the limit of 10 would have let it
  // through.
  const std::string shortPayload = payload.substr(0, payload.size() - 1);
  PayloadReader truncated(shortPayload);
  truncated.Number();
  EXPECT_FALSE(truncated.String(10).has_value());
  EXPECT_FALSE(truncated.Number().has_value()) << "no read succeeds after a failed one";
}

}  // namespace
