#pragma once

#include "grade_file.h"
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
    void open_grade_book(bool append_round);
    void read_records();
    void append_record();
    void save_records();
    void erase_records();
    void set_row(int row, const GradeRecord& record);
    GradeRecord row_record(int row) const;
    bool write_file(const QString& text);
    // ENTER presses "OK" from anywhere in the book, as a default button does.
    bool Form_KeyDown(QKeyEvent* event);

    App& m_app;
    bool m_keep_backup = false;
    // Something stood at the record file's place that could not be read: it is never saved over.
    bool m_unreadable = false;
};
