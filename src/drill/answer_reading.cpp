#include "answer_reading.h"

#include <charconv>
#include <limits>
#include <string_view>

std::size_t character_count(const std::string& utf8)
{
    std::size_t count = 0;
    for (const char c : utf8) {
        // Continuation bytes (10xxxxxx) do not start a character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

namespace {

// The number spelled by the leading digits, exact up to `limit`; a longer number reads as `limit`.
unsigned long long leading_magnitude(std::string_view text, unsigned long long limit)
{
    unsigned long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        const auto digit = static_cast<unsigned long long>(c - '0');
        if (value > (limit - digit) / 10) {
            return limit;
        }
        value = value * 10 + digit;
    }
    return value;
}

constexpr auto largest = static_cast<unsigned long long>(std::numeric_limits<long long>::max());

} // namespace

long long leading_number(const std::string& text)
{
    return static_cast<long long>(leading_magnitude(text, largest));
}

long long text_value(const std::string& text)
{
    if (text.empty() || text.front() != '-') {
        return leading_number(text);
    }
    // The negative side holds one more than the positive: the smallest value is read exactly too.
    const unsigned long long magnitude = leading_magnitude(std::string_view(text).substr(1), largest + 1);
    return magnitude == largest + 1 ? std::numeric_limits<long long>::min() : -static_cast<long long>(magnitude);
}

double answer_value(const std::string& text)
{
    std::size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            ++end;
        }
    }
    std::string number = text.substr(0, end);
    if (number.empty() || number == ".") {
        return 0.0;
    }
    if (number.front() == '.') {
        number.insert(number.begin(), '0');
    }
    double value = 0.0;
    // A run of digits too long for a double reads as infinity, which equals no expected answer.
    const auto [ptr, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        return std::numeric_limits<double>::infinity();
    }
    return value;
}
