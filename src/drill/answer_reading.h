#pragma once

#include <cstddef>
#include <string>

// How the drill screens read their answer texts as numbers. Texts are UTF-8; every rule that speaks
// of characters counts characters (code points), never bytes.

// The number of characters of a UTF-8 text.
std::size_t character_count(const std::string& utf8);

// The number spelled by the leading decimal digits of a text; reading stops at the first character
// that is not a digit, and the empty text is 0. Every value a long long holds reads exactly; a number
// beyond them reads as the largest, never as a wrapped or shortened one.
long long leading_number(const std::string& text);

// As leading_number, with an optional leading hyphen-minus: "-5" reads -5, "-" and "" read 0. The
// smallest long long reads exactly; a negative number beyond it reads as it.
long long text_value(const std::string& text);

// A decimal number from the first character: digits, then optionally "." and more digits; reading
// stops at the first character that cannot continue the number (a second point, say). The empty
// text and a lone point read 0. "8.30", "08.3" and "8.3." all read 8.3.
double answer_value(const std::string& text);
