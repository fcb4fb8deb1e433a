#include "answer_reading.h"

#include <charconv>
#include <limits>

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

long long leading_number(const std::string& text)
{
    constexpr long long limit = std::numeric_limits<long long>::max() / 10 - 9;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        if (value > limit) {
            return std::numeric_limits<long long>::max();
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

long long text_value(const std::string& text)
{
    if (!text.empty() && text.front() == '-') {
        return -leading_number(text.substr(1));
    }
    return leading_number(text);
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
