// The arithmetic evaluator on any text: it never crashes and never runs away
// (the fuzzer's time limit), and a result it gives is printed as JavaScript
// prints numbers, shortest digits that read back as the very same double.
// The first eight bytes, taken as a double, check the printing alone.
#include "core/text/arithmetic.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace arithmetic = penvox::arithmetic;
using penvox::fuzz::escaped;

std::string show(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

// `text` is formatNumber(value): JavaScript's form, and the value again.
void checkPrinted(double value, const std::string& text) {
    const std::string what = escaped(text) + " for " + show(value);
    if (std::isnan(value)) {
        FUZZ_CHECK(text == "NaN", what);
        return;
    }
    if (std::isinf(value)) {
        FUZZ_CHECK(text == (value < 0 ? "-Infinity" : "Infinity"), what);
        return;
    }
    if (value == 0) {
        FUZZ_CHECK(text == "0", what);  // -0 too
        return;
    }
    // -?digits(.digits)?(e[+-]digits)? with no leading zero but "0." and no
    // trailing zero in a fraction.
    std::string_view rest = text;
    FUZZ_CHECK((value < 0) == rest.starts_with('-'), what);
    if (rest.starts_with('-')) rest.remove_prefix(1);
    const std::size_t e = rest.find('e');
    const std::string_view mantissa = rest.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    FUZZ_CHECK(!whole.empty() && whole.find_first_not_of("0123456789") == std::string_view::npos, what);
    FUZZ_CHECK(whole.size() == 1 || whole.front() != '0', "leading zero: " + what);
    std::string digits(whole);
    if (point != std::string_view::npos) {
        const std::string_view fraction = mantissa.substr(point + 1);
        FUZZ_CHECK(!fraction.empty() && fraction.find_first_not_of("0123456789") == std::string_view::npos, what);
        FUZZ_CHECK(fraction.back() != '0', "trailing zero: " + what);
        digits += fraction;
    }
    const bool exponentForm = e != std::string_view::npos;
    if (exponentForm) {
        const std::string_view exponent = rest.substr(e + 1);
        FUZZ_CHECK(exponent.size() >= 2 && (exponent.front() == '+' || exponent.front() == '-') &&
                       exponent.substr(1).find_first_not_of("0123456789") == std::string_view::npos &&
                       (exponent.size() == 2 || exponent[1] != '0'),
                   what);
        FUZZ_CHECK(whole.size() == 1 && whole != "0", "exponent form with more than one leading digit: " + what);
    }
    // The exponent form exactly from 1e21 on and below 1e-6.
    const double magnitude = std::fabs(value);
    FUZZ_CHECK(exponentForm == (magnitude >= 1e21 || magnitude < 1e-6), "wrong form: " + what);

    // Reads back as the same double, by the C library and by the evaluator.
    FUZZ_CHECK(std::strtod(text.c_str(), nullptr) == value, "does not read back: " + what);
    const std::optional<double> again = arithmetic::evaluate(text);
    FUZZ_CHECK(again && *again == value, "the evaluator does not read it back: " + what);

    // Shortest: one significant digit fewer no longer reads back.
    const std::size_t first = digits.find_first_not_of('0');
    const std::size_t last = digits.find_last_not_of('0');
    FUZZ_CHECK(first != std::string::npos, what);
    const std::size_t significant = last - first + 1;
    FUZZ_CHECK(significant <= 17, "more than 17 significant digits: " + what);
    if (significant > 1) {
        char shorter[64];
        std::snprintf(shorter, sizeof shorter, "%.*e", static_cast<int>(significant) - 2, value);
        FUZZ_CHECK(std::strtod(shorter, nullptr) != value,
                   "not the shortest digits: " + what + ", " + shorter + " reads back too");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view expression(reinterpret_cast<const char*>(data), size);
    const std::optional<double> value = arithmetic::evaluate(expression);
    const std::string result = arithmetic::calculate(expression);
    if (!value) {
        FUZZ_CHECK(result.empty(), "a failed evaluation gives " + escaped(result));
    } else {
        FUZZ_CHECK(result == arithmetic::formatNumber(*value), "calculate differs from the printed value");
        checkPrinted(*value, result);
    }

    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        checkPrinted(raw, arithmetic::formatNumber(raw));
    }
    return 0;
}
