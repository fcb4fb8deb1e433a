#pragma once

#include "grade_file.h"
#include "ui/text_file.h"
#include "ui/widgets.h"

#include <QMainWindow>

class App;
class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableWidget;

// The grade record book: one row per finished round, up to 100 a file. Loaded hidden by the score
// screen (which appends and saves the round) or shown modally to look at the rows, name the newest
// one, or erase them all.
class frmkekka : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int grid_rows = 104;
    static constexpr int grid_columns = 6;
    static const QString grid_format;

    // `append_round`: the round just finished becomes a new row, and the file is saved.
    frmkekka(App& app, QWidget* over, bool append_round);

    ui::Picture* central = nullptr;
    QLabel* lblnamae = nullptr;
    QLineEdit* txtnamae = nullptr;
    QTableWidget* Grid1 = nullptr;
    ui::CommandButton* cmdkesu = nullptr;
    ui::CommandButton* cmdok = nullptr;
    QAction* mnukesu = nullptr;
    QAction* mnuowaru = nullptr;
    QAction* mnuhelp = nullptr;

    void cmdok_Click();
    void cmdkesu_Click();
    void mnuowaru_Click();
    void mnuhelp_Click();

    // The text of a grid cell; row 0 is the header row and column 0 the fixed column.
    QString cell(int row, int column) const;
    // Empty when the learner's name makes no file of its own.
    QString record_file() const;
    // Shows the book modally over whatever opened it; the message of a full book comes each time.
    void show_book();

signals:
    // The book has closed for good (not merely hidden).
    void book_closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What the record file holds now, and what is wrong with it.
    struct Book {
        GradeRead rows;
        ui::TextRead file;
        bool unreadable = false;
        bool keep_backup = false;
    };

    void open_grade_book(bool append_round);
    Book read_book() const;
    // Says what read_book found wrong with the file.
    void tell_about_file(const Book& book);
    void append_record();
    void save_records();
    void erase_records();
    void set_row(int row, const GradeRecord& record);
    GradeRecord row_record(int row) const;
    // Replaces the file with `rows`; the message for the teacher when it could not, else empty. The
    // caller holds the records lock.
    QString write_rows(const Book& book, const std::vector<GradeRecord>& rows);
    // The book's newest row, as its name box leaves it, brought into the file as it stands now: a row
    // another machine added meanwhile stays. The message when it could not be saved, else empty.
    QString save_newest_row();
    // ENTER presses "OK" from anywhere in the book, as a default button does.
    bool Form_KeyDown(QKeyEvent* event);

    App& m_app;
    // Something stood at the record file's place that could not be read: it is never saved over.
    bool m_unreadable = false;
    // The rows as this book last read or wrote them, to find its own row again in the file.
    std::vector<GradeRecord> m_known_rows;
};
