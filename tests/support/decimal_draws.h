#pragma once

// The reals that make the decimal unit's problems. Three draws make one: the operation (below a
// half is minus), the first operand, the second.

inline constexpr double minus_draw = 0.0;
inline constexpr double plus_draw = 0.5;

// The draw that gives a first operand, or a second one of a sum, in the middle of its step.
inline double operand_draw(int tenths)
{
    return (tenths - 10 + 0.5) / 90;
}

// The draw that gives the second operand of a difference.
inline double subtrahend_draw(int first_tenths, int second_tenths)
{
    return (second_tenths - 10 + 0.5) / (first_tenths - 10);
}
