#pragma once

#include <cmath>

// Where the models get their chance from: uniform reals in [0, 1). The screen hands in the
// program's source, which reseeds from the clock; tests hand in a scripted one that counts reseeds.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
    // Seeds the generator again from the clock. Some units do this in the middle of a draw.
    virtual void reseed() = 0;
};

// A whole number from m to m + n - 1, each equally likely: floor(r x n) + m.
inline int draw_whole(RandomSource& random, int n, int m)
{
    return static_cast<int>(std::floor(random.next() * n)) + m;
}
