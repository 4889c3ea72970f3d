#pragma once

// The characters of code page 936 and GB18030, learned at build time from
// the build machine's converters (see tools/codepages), 0 where a sequence
// stands for no character.
namespace rules::codepages {

constexpr int kSingles = 0x80;              // bytes 0x80 to 0xFF
constexpr int kPairs = 126 * 191;           // lead 0x81-0xFE, trail 0x40-0xFE
constexpr int kFourByteBmp = 39420;         // 0x81308130 to 0x8431A439, in order

constexpr int PairIndex(unsigned char lead, unsigned char trail)
{
    return (lead - 0x81) * 191 + (trail - 0x40);
}

extern const char16_t kCp936Singles[kSingles];
extern const char16_t kCp936Pairs[kPairs];
extern const char16_t kGb18030Pairs[kPairs];
extern const char16_t kGb18030FourByteBmp[kFourByteBmp];

} // namespace rules::codepages
