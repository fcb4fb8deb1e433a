/*
 * Keeps the answer cells and the writing position. The owner's timer calls tick, which blinks the
 * writing cell or reports it filled; on filled the owner calls advance, which hands the position
 * to the rule given at construction, as built by the factories at the end.
 */
#include "writing_grid.h"

#include "answer_reading.h"

WritingGrid::WritingGrid(int cell_count, Advance advance)
    : m_cells(static_cast<std::size_t>(cell_count)), m_advance(std::move(advance))
{
}

void WritingGrid::set_text(int index, std::string text)
{
    m_cells.at(static_cast<std::size_t>(index)).text = std::move(text);
}

void WritingGrid::set_open(int index, bool open)
{
    m_cells.at(static_cast<std::size_t>(index)).open = open;
}

void WritingGrid::set_frame(int index, bool on)
{
    m_cells.at(static_cast<std::size_t>(index)).frame = on;
}

void WritingGrid::clear_texts()
{
    for (auto& cell : m_cells) {
        cell.text.clear();
    }
}

void WritingGrid::close_all()
{
    for (auto& cell : m_cells) {
        cell.open = false;
    }
}

void WritingGrid::set_all_frames(bool on)
{
    for (auto& cell : m_cells) {
        cell.frame = on;
    }
}

void WritingGrid::write(const std::string& digit)
{
    if (contains(m_writing)) {
        set_text(m_writing, digit);
    }
}

bool WritingGrid::click(int index)
{
    if (!is_open(index)) {
        return false;
    }
    m_writing = index;
    set_text(index, {});
    return true;
}

WritingGrid::Tick WritingGrid::tick()
{
    if (!contains(m_writing)) {
        return Tick::resting;
    }
    GridCell& cell = m_cells[static_cast<std::size_t>(m_writing)];
    if (character_count(cell.text) == 1) {
        cell.frame = true;
        m_phase = 0;
        return Tick::filled;
    }
    // Example: at phase 0 the frame goes off and the phase becomes 1; the next tick turns the
    // frame on and sets the phase back to 0.
    cell.frame = m_phase == 1;
    m_phase = (m_phase + 1) % 2;
    return Tick::blinked;
}

void WritingGrid::advance()
{
    if (m_advance) {
        m_writing = m_advance(*this, m_writing);
    }
}

WritingGrid::Advance advance_up_to(int limit)
{
    return [limit](const WritingGrid& grid, int from) {
        // Example, limit 5 with cells 2 and 4 open and cell 3 closed: from 2 the first test fails
        // on 3, then the loop reaches 4 and returns it.
        if (from >= limit) {
            return from;
        }
        int cell = from + 1;
        if (grid.is_open(cell)) {
            return cell;
        }
        for (;;) {
            ++cell;
            if (cell >= limit || grid.is_open(cell)) {
                return cell;
            }
        }
    };
}

WritingGrid::Advance advance_wrapping()
{
    return [](const WritingGrid& grid, int from) {
        const int size = grid.size();
        // Example, five cells with only cell 1 open: from 1 the scan runs 2, 3, 4 and stops at 5,
        // one past the last; from 4 it wraps to 0 and scans on to 1.
        int cell = (from + 1) % size;
        if (grid.is_open(cell)) {
            return cell;
        }
        while (cell < size && !grid.is_open(cell)) {
            ++cell;
        }
        return cell;
    };
}
