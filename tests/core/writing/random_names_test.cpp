// Random names: the counter random and parity pick on a table of counter
// values, the surname list, the characters drawn, and the two generators.
#include "core/writing/random_names.h"

#include "core/text/gbk_codec.h"

#include <gtest/gtest.h>

#include <set>

namespace penvox {
namespace {

TEST(RandomNames, CounterRandomAndParityPick) {
    const struct {
        int a, b;
        std::uint64_t counter;
        std::uint32_t random, odd, even;
    } cases[] = {
        // 0 × 23 + 7 = 7; 7 mod 814 = 7 → 8: odd stays, even moves up.
        {1, 814, 0, 8, 9, 8},
        // (1 × 23 + 7) mod 814 = 30 → 31.
        {1, 814, 1, 31, 31, 32},
        // Only the low 32 bits count: 2^32 + 1 behaves as 1.
        {1, 814, (std::uint64_t{1} << 32) + 1, 31, 31, 32},
        // 35 × 23 + 7 = 812 → 813 (odd); the even pick at 813 goes up to 814 = b.
        {1, 814, 35, 813, 813, 814},
        // 35.04…: 36 × 23 + 7 = 835 mod 814 = 21 → 22.
        {1, 814, 36, 22, 23, 22},
        // At b an odd number that must be even moves down: 2 + (7 mod 2) = 3 = b.
        {2, 3, 0, 3, 3, 2},
        // The multiplication wraps in 32 bits: 0xFFFFFFFF × 23 + 7 = 2^32 × 23 − 16 ≡ 2^32 − 16.
        {0, 9, 0xFFFFFFFFu, (0xFFFFFFFFu - 15u) % 10u, 1, 0},
        // b < a gives 0, and the parity pick starts from that 0.
        {5, 4, 12345, 0, 1, 0},
        {38, 80, 0, 38 + 7, 45, 46},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b << " at " << c.counter);
        EXPECT_EQ(names::counterRandom(c.a, c.b, c.counter), c.random);
        EXPECT_EQ(names::parityPick(c.a, c.b, true, c.counter), c.odd);
        EXPECT_EQ(names::parityPick(c.a, c.b, false, c.counter), c.even);
    }
}

TEST(RandomNames, TheListsAreAsGiven) {
    ASSERT_EQ(names::surnames().size(), 814u);
    EXPECT_EQ(gbk::toUtf8(names::surnames().substr(0, 8)), "赵钱孙李");
    EXPECT_EQ(gbk::toUtf8(names::surnames().substr(808)), "益桓公");
    const auto& suffixes = names::placeSuffixes();
    ASSERT_EQ(suffixes.size(), 57u);
    EXPECT_EQ(gbk::toUtf8(suffixes.front()), "山");
    EXPECT_EQ(gbk::toUtf8(suffixes[41]), "里 ");
    EXPECT_EQ(gbk::toUtf8(suffixes[55]), "坡");
    EXPECT_TRUE(suffixes.back().empty());
}

// Every pair of bytes from B0 to DA, as the counter can draw them.
TEST(RandomNames, EveryDrawnCharacterIsAGb2312Character) {
    std::set<std::string> drawn;
    for (std::uint64_t first = 0; first < 43; ++first) {
        for (std::uint64_t second = 0; second < 43; ++second) {
            int call = 0;
            const names::CycleCounter cycles = [&] { return call++ == 0 ? first : second; };
            drawn.insert(names::randomCharacter(cycles));
        }
    }
    EXPECT_EQ(drawn.size(), 43u * 43u);
    for (const std::string& c : drawn) {
        ASSERT_EQ(c.size(), 2u);
        const auto lead = static_cast<unsigned char>(c[0]), trail = static_cast<unsigned char>(c[1]);
        EXPECT_GE(lead, 0xB0);
        EXPECT_LE(lead, 0xDA);
        EXPECT_GE(trail, 0xB0);
        EXPECT_LE(trail, 0xDA);
        const std::u16string unicode = gbk::toUtf16(c);
        ASSERT_EQ(unicode.size(), 1u);
        EXPECT_GE(unicode[0], u'\u4E00') << "not a Chinese character";
        EXPECT_LE(unicode[0], u'\u9FA5');
    }
}

TEST(RandomNames, TheSurnameAlwaysStartsACharacter) {
    const std::string list(names::surnames());
    std::set<std::string> surnames;
    for (std::size_t i = 0; i < list.size(); i += 2) surnames.insert(list.substr(i, 2));
    const names::RandomInt one = [](int low, int) { return low; };
    const names::RandomInt most = [](int, int high) { return high; };
    for (std::uint64_t counter = 0; counter < 3000; ++counter) {
        std::uint64_t next = counter;
        const names::CycleCounter cycles = [&next] { return next++; };
        const std::string name = names::personName(cycles, counter % 2 ? one : most);
        ASSERT_EQ(name.size(), counter % 2 ? 4u : 6u);
        ASSERT_TRUE(surnames.count(name.substr(0, 2))) << counter;
    }
}

TEST(RandomNames, PlaceNamesTakeTheirSuffixAsItIs) {
    std::uint64_t counter = 7;
    const names::CycleCounter cycles = [&counter] { return counter++; };
    int length = 0;
    const names::RandomInt lengths = [&length](int low, int high) {
        EXPECT_EQ(low, 1);
        EXPECT_EQ(high, 3);
        return length;
    };
    for (length = 1; length <= 3; ++length) {
        const std::string lake = names::placeName(cycles, lengths, gbk::fromUtf8("湖"));
        EXPECT_EQ(lake.size(), 2u * length + 2);
        EXPECT_EQ(gbk::toUtf8(lake.substr(lake.size() - 2)), "湖");
    }
    length = 2;
    EXPECT_EQ(names::placeName(cycles, lengths, "").size(), 4u);  // the empty entry
    const std::string lane = names::placeName(cycles, lengths, names::placeSuffixes()[41]);
    EXPECT_EQ(lane.back(), ' ');  // "里 " keeps its blank
}

}  // namespace
}  // namespace penvox
