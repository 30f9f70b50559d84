/*
 * Pictures are encoded in memory by the testpics helpers and handed to PictureDecoder, so no
 * picture files are needed. The tests compare pixels exactly for PNG and within bounds for JPEG,
 * then expect rt::Error for bad input and for pictures over a pixel limit.
 */
#include <gtest/gtest.h>

#include "runtime/kernel/Error.h"
#include "runtime/package/Picture.h"
#include "tests/runtime/package/TestPictures.h"

namespace {

using rt::PictureDecoder;
using rt::PictureFormat;

// Splits at 4, so an 8x8 picture gets four equal blocks; only the bottom right one is see-through.
uint32_t quadrants(int x, int y) {
    if (y < 4) return x < 4 ? 0xffff0000 : 0xff00ff00;
    return x < 4 ? 0xff0000ff : 0x80ffffff;
}

TEST(PictureDecoder, DecodesPngPixelsWithAlpha) {
    auto png = testpics::makePng(8, 8, quadrants);
    ASSERT_EQ(PictureDecoder::sniff(png), PictureFormat::Png);
    rt::PixelBuffer px = PictureDecoder::decode(png);
    ASSERT_EQ(px.width, 8);
    ASSERT_EQ(px.height, 8);
    EXPECT_EQ(px.at(0, 0), 0xffff0000u);
    EXPECT_EQ(px.at(7, 0), 0xff00ff00u);
    EXPECT_EQ(px.at(0, 7), 0xff0000ffu);
    EXPECT_EQ(px.at(7, 7), 0x80ffffffu);  // straight alpha, colour kept
}

TEST(PictureDecoder, DecodesJpegCloseToItsColours) {
    auto jpg =
        testpics::makeJpeg(16, 16, [](int x, int) { return x < 8 ? 0xffff0000 : 0xff0000ff; });
    ASSERT_EQ(PictureDecoder::sniff(jpg), PictureFormat::Jpeg);
    rt::PixelBuffer px = PictureDecoder::decode(jpg);
    ASSERT_EQ(px.width, 16);
    // Both samples lie well away from the colour edge at x = 8, where lossy coding may blend red
    // and blue.
    uint32_t left = px.at(2, 8), right = px.at(13, 8);
    EXPECT_EQ(left >> 24, 0xffu);
    EXPECT_GT((left >> 16) & 0xff, 200u);
    EXPECT_LT(left & 0xff, 60u);
    EXPECT_GT(right & 0xff, 200u);
    EXPECT_LT((right >> 16) & 0xff, 60u);
}

TEST(PictureDecoder, RefusesWhatIsNoPictureOrIsDamaged) {
    auto png = testpics::makePng(8, 8, quadrants);
    auto jpg = testpics::makeJpeg(8, 8, quadrants);
    // The PNG signature and header chunk take 33 bytes, so 40 keep the size but lose the pixel
    // data.
    std::vector<uint8_t> truncatedPng(png.begin(), png.begin() + 40);
    std::vector<uint8_t> truncatedJpg(jpg.begin(), jpg.begin() + 30);
    std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
    std::vector<uint8_t> zipHead = {'P', 'K', 3, 4, 0, 0};
    const std::vector<std::vector<uint8_t>> cases = {{}, gif, zipHead, truncatedPng, truncatedJpg};
    for (const auto& bytes : cases) {
        try {
            PictureDecoder::decode(bytes);
            ADD_FAILURE() << "decoded " << bytes.size() << " bytes";
        } catch (const rt::Error& e) {
            // Empty, foreign and cut-off input must all give the same error number.
            EXPECT_EQ(e.errorID(), 2124);
        }
    }
    EXPECT_FALSE(PictureDecoder::isPicture(gif));
}

TEST(PictureDecoder, PixelLimitIsCheckedFromTheHeader) {
    auto png = testpics::makePng(20, 10, quadrants);
    auto jpg = testpics::makeJpeg(20, 10, quadrants);
    for (const auto* bytes : {&png, &jpg}) {
        // 20 x 10 is 200 pixels: a limit of exactly 200 passes, 199 is refused.
        EXPECT_NO_THROW(PictureDecoder::decode(*bytes, 200));
        try {
            PictureDecoder::decode(*bytes, 199);
            ADD_FAILURE() << "limit not applied";
        } catch (const rt::Error& e) {
            EXPECT_NE(e.message().find("too large"), std::string::npos) << e.message();
        }
    }
}

}  // namespace
