#pragma once
// Random names for characters and places: a surname from the fixed list and
// characters drawn straight from the GB 2312 rows B0–DA, so most names are
// strange on purpose. Texts are the program's GBK bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace penvox::names {

// The processor's cycle counter (or any fast-changing counter).
using CycleCounter = std::function<std::uint64_t()>;
// The general random source: an integer from low to high, both included.
using RandomInt = std::function<int(int low, int high)>;

// a + ((T × 23 + 7) mod 2^32) mod (b − a + 1) in unsigned 32-bit arithmetic,
// T the counter's low 32 bits; 0 when b < a.
std::uint32_t counterRandom(int a, int b, std::uint64_t counter);
// counterRandom(a, b) made odd (or even): a number of the wrong parity moves
// up by one, or down by one when it is b.
std::uint32_t parityPick(int a, int b, bool odd, std::uint64_t counter);

// The 407 surnames, 814 GBK bytes (于, 柯 and 郁 occur twice).
std::string_view surnames();
// The 57 place suffixes of the list, in GBK ("里 " keeps its blank; the last is empty).
const std::vector<std::string>& placeSuffixes();

// Two bytes, each 256 − counterRandom(38, 80): a character of rows B0–DA.
std::string randomCharacter(const CycleCounter& cycles);
// A surname (the two bytes at the odd byte position parityPick(1, 814))
// and one or two random characters.
std::string personName(const CycleCounter& cycles, const RandomInt& random);
// One to three random characters and the suffix.
std::string placeName(const CycleCounter& cycles, const RandomInt& random, std::string_view suffix);

}  // namespace penvox::names
