#pragma once

#include <functional>
#include <string>
#include <vector>

// Answer cells written one digit at a time, as the column methods are written: the writing cell
// blinks its frame while it is empty, and at the tick after a digit lands in it the writing moves
// on by a rule that each unit hands in. A digit only replaces the writing cell's text; it never
// moves the writing itself, so two digits between ticks land in the same cell.
struct GridCell {
    std::string text;
    bool open = false; // open cells are shown and can be clicked; closed ones keep their text
    bool frame = true; // the cell's single-line border
};

class WritingGrid {
public:
    // Where the writing goes from the cell `from`; the result may lie outside the grid, where the
    // writing rests and nothing blinks.
    using Advance = std::function<int(const WritingGrid& grid, int from)>;

    enum class Tick {
        resting, // the writing cell lies outside the grid: nothing changes
        blinked, // an empty (or over-full) writing cell turned its frame off or on
        filled,  // the writing cell holds one character: its frame is on and the writing may move on
    };

    WritingGrid(int cell_count, Advance advance);

    int size() const { return static_cast<int>(m_cells.size()); }
    bool contains(int index) const { return index >= 0 && index < size(); }
    const GridCell& cell(int index) const { return m_cells.at(static_cast<std::size_t>(index)); }
    const std::string& text(int index) const { return cell(index).text; }
    bool is_open(int index) const { return contains(index) && cell(index).open; }
    bool frame(int index) const { return cell(index).frame; }

    void set_text(int index, std::string text);
    void set_open(int index, bool open);
    void set_frame(int index, bool on);
    void clear_texts();
    void close_all();
    void set_all_frames(bool on);

    int writing_cell() const { return m_writing; }
    void set_writing_cell(int index) { m_writing = index; }
    int blink_phase() const { return m_phase; }
    void set_blink_phase(int phase) { m_phase = phase; }

    // The digit goes into the writing cell, replacing its text; dropped while the writing rests
    // outside the grid.
    void write(const std::string& digit);
    // An open cell becomes the writing cell and is emptied. False (nothing changes) for a closed
    // cell or one outside the grid.
    bool click(int index);
    // One step of the blink: a writing cell holding exactly one character gets its frame on and the
    // phase goes back to 0 (filled); otherwise the frame goes off in phase 0 and on in phase 1, and
    // the phase turns over. The writing does not move here: the owner calls advance() on filled.
    Tick tick();
    void advance();

private:
    std::vector<GridCell> m_cells;
    Advance m_advance;
    int m_writing = 0;
    int m_phase = 0;
};

// Column multiplication: on to the next open cell, never at or past `limit`, where the writing rests
// on the cell it reached (closed, so nothing shows).
WritingGrid::Advance advance_up_to(int limit);

// Long division: on to the next open cell, wrapping from the last cell to the first; when no open
// cell lies ahead before the end, the writing rests one past the last cell.
WritingGrid::Advance advance_wrapping();
