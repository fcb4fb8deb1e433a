#pragma once

#include "base/random_source.h"

#include <QTest>

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

// What the model tests share: QtTest learns to print std::string, and a random source that plays
// back the reals a test scripts, so every draw order is tested exactly.

namespace QTest {
template <>
inline char* toString(const std::string& text)
{
    return qstrdup(("\"" + text + "\"").c_str());
}
} // namespace QTest

// Hands out the scripted reals in order. Once they run out it hands out 0.0 and counts the draws
// that were not scripted, so a test can show that a model drew exactly as often as it should.
class ScriptedDraws final : public RandomSource {
public:
    ScriptedDraws() = default;
    ScriptedDraws(std::initializer_list<double> values) : m_values(values) {}

    void script(std::vector<double> values) { m_values.insert(m_values.end(), values.begin(), values.end()); }
    double next() override
    {
        ++m_draws;
        if (m_values.empty()) {
            ++m_unscripted;
            return 0.0;
        }
        const double value = m_values.front();
        m_values.pop_front();
        return value;
    }
    void reseed() override
    {
        ++m_reseeds;
        m_reseed_marks.push_back(m_draws);
    }

    int draws() const { return m_draws; }
    int reseeds() const { return m_reseeds; }
    // How many draws had been made when each reseed came.
    const std::vector<int>& reseed_marks() const { return m_reseed_marks; }
    int unscripted() const { return m_unscripted; }
    std::size_t left() const { return m_values.size(); }

private:
    std::deque<double> m_values;
    std::vector<int> m_reseed_marks;
    int m_draws = 0;
    int m_reseeds = 0;
    int m_unscripted = 0;
};
