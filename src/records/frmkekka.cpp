/*
 * Shows the grade record book in a grid and keeps it in step with its record file, which is the
 * shared file or the learner's own, as personal_records says. Opening reads the file into the grid
 * and keeps those rows in m_known_rows. With append_round it also adds the finished round and
 * saves it, all under the records lock. OK writes the name box into the newest row, and
 * save_newest_row merges that row into the file as it stands at that moment, finding it by its
 * last known contents. Every write goes through write_rows, which refuses an unreadable file and
 * updates m_known_rows only when the save succeeds.
 */
#include "frmkekka.h"

#include "file_messages.h"
#include "learner_name.h"
#include "records_lock.h"
#include "roster_file.h"
#include "shell/app.h"
#include "shell/settings.h"
#include "ui/key_preview.h"
#include "ui/look.h"
#include "ui/menu_shortcuts.h"
#include "ui/text_file.h"
#include "ui/window_placement.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QTableWidget>

#include <algorithm>
#include <optional>

// Each '|'-separated section is one column. A leading '>' aligns it right, and the rest of the
// section is the header text, whose padding blanks also set the column's width. The first section
// belongs to the fixed row-header column.
const QString frmkekka::grid_format = QStringLiteral(
    "^回　数　|^　　名　　　　前　　　|^学習した日 |^学  年  |^    学 習 し た 内 容 　　   |>得　点   ");

namespace {

struct GridColumn {
    Qt::Alignment alignment;
    QString header;
};

std::vector<GridColumn> format_columns()
{
    std::vector<GridColumn> columns;
    for (const QString& section : frmkekka::grid_format.split(QLatin1Char('|'))) {
        // Only '>' aligns right; any other first character centres the column. The first character
        // is always dropped from the header.
        const Qt::Alignment horizontal = section.startsWith(QLatin1Char('>')) ? Qt::AlignRight : Qt::AlignHCenter;
        columns.push_back({horizontal | Qt::AlignVCenter, section.mid(1)});
    }
    return columns;
}

// The grid's top-left cell: the header of the fixed column.
class CornerLabel final : public QObject {
public:
    // The filter is a child of the corner button, so Qt deletes it along with the button.
    CornerLabel(QAbstractButton* corner, QString text) : QObject(corner), m_text(std::move(text))
    {
        corner->installEventFilter(this);
    }

protected:
    // Returning true for a paint event stops the button's own painting, so only the filled,
    // outlined rectangle and its text appear. Every other event passes through unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) {
            return false;
        }
        auto* corner = static_cast<QWidget*>(watched);
        QPainter painter(corner);
        painter.fillRect(corner->rect(), ui::vb_color(0x00FFFF00));
        painter.setPen(Qt::gray);
        painter.drawRect(corner->rect().adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        painter.setFont(corner->font());
        painter.drawText(corner->rect(), Qt::AlignCenter, m_text);
        return true;
    }

private:
    QString m_text;
};

const QString save_failed = QStringLiteral("成績を保存できませんでした。");
const QString backup_failed = QStringLiteral("成績のファイルのひかえ（%1）が作れないので、保存しませんでした。\r"
                                             "元のファイルはそのままです。");
const QString save_failed_title = QStringLiteral("成績表");
const QString record_file_kind = QStringLiteral("成績のファイル");

} // namespace

// open_grade_book runs last because it fills the grid and the name box built above.
frmkekka::frmkekka(App& app, QWidget* over, bool append_round) : QMainWindow(over), m_app(app)
{
    setObjectName(QStringLiteral("frmkekka"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    // Closing deletes the window and emits book_closed, while hide keeps it alive for a later
    // show_book.
    setAttribute(Qt::WA_DeleteOnClose);
    // A hidden book never keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, false);

    QMenu* file = menuBar()->addMenu(QStringLiteral("えらぶ(&F)"));
    mnukesu = ui::add_item(file, QStringLiteral("せいせきをけす(&K)"), QStringLiteral("mnukesu"),
                           QKeySequence(Qt::CTRL | Qt::Key_K));
    mnuowaru = ui::add_item(file, QStringLiteral("おわる(&X)"), QStringLiteral("mnuowaru"),
                            QKeySequence(Qt::CTRL | Qt::Key_X));
    // A menu-bar item that acts on a click of its own, without opening a menu.
    mnuhelp = menuBar()->addAction(QStringLiteral("つかいかた(&H)"));
    mnuhelp->setObjectName(QStringLiteral("mnuhelp"));

    central = new ui::Picture(this, QStringLiteral("central"));
    setCentralWidget(central);
    const QFont text_font = ui::make_font(ui::pgothic, 9);

    lblnamae = new QLabel(QStringLiteral("あなたの名前をかいてね。"), central);
    lblnamae->setObjectName(QStringLiteral("lblnamae"));
    lblnamae->setFont(text_font);
    lblnamae->setGeometry(50, 20, 200, 20);
    txtnamae = new QLineEdit(central);
    txtnamae->setObjectName(QStringLiteral("txtnamae"));
    txtnamae->setFont(text_font);
    txtnamae->setGeometry(300, 20, 150, 20);

    // grid_rows and grid_columns count the fixed header row and column, so the table has one row
    // and one column fewer. cell(), set_row and row_record all translate with that offset of one.
    Grid1 = new QTableWidget(grid_rows - 1, grid_columns - 1, central);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(30, 60, 580, 280);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the buttons rather than from cell to cell.
    Grid1->setTabKeyNavigation(false);
    const QFont grid_font = ui::make_font(ui::gothic, 9);
    Grid1->setFont(grid_font);
    Grid1->horizontalHeader()->setFont(grid_font);
    Grid1->verticalHeader()->setFont(grid_font);
    Grid1->setStyleSheet(QStringLiteral("QHeaderView::section{background-color:%1;border:1px solid gray;}")
                             .arg(ui::vb_color(0x00FFFF00).name()));
    const QFontMetrics metrics(grid_font);
    const auto columns = format_columns();
    QStringList headers;
    // columns[0] is left out here because it belongs to the vertical header.
    for (std::size_t c = 1; c < columns.size(); ++c) {
        headers << columns[c].header;
    }
    Grid1->setHorizontalHeaderLabels(headers);
    Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // This relies on grid_format having at least grid_columns sections, and the six sections above
    // meet that.
    for (int c = 1; c < grid_columns; ++c) {
        const GridColumn& column = columns[static_cast<std::size_t>(c)];
        Grid1->horizontalHeaderItem(c - 1)->setTextAlignment(column.alignment);
        // Each column is as wide as its header text, which is padded with blanks for the purpose.
        Grid1->setColumnWidth(c - 1, metrics.horizontalAdvance(column.header) + 4);
    }
    QStringList labels;
    for (int r = 1; r < grid_rows; ++r) {
        // Data rows 1 to 101 are labelled with their number. The rows after that stay blank.
        labels << (r <= 101 ? QStringLiteral("%1回目").arg(r) : QString());
    }
    Grid1->setVerticalHeaderLabels(labels);
    for (int r = 0; r < grid_rows - 1; ++r) {
        Grid1->verticalHeaderItem(r)->setTextAlignment(columns[0].alignment);
    }
    Grid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows and the header are the font's height plus 6 pixels, so each text line fits with some
    // margin.
    Grid1->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    Grid1->horizontalHeader()->setFixedHeight(metrics.height() + 6);
    Grid1->verticalHeader()->setDefaultAlignment(columns[0].alignment);
    Grid1->verticalHeader()->setFixedWidth(metrics.horizontalAdvance(columns[0].header) + 4);
    // The corner button is disabled so that a click on it does not select the whole table. Its
    // header is painted by CornerLabel instead.
    if (auto* corner = Grid1->findChild<QAbstractButton*>()) {
        corner->setEnabled(false);
        new CornerLabel(corner, columns[0].header);
    }

    cmdkesu = new ui::CommandButton(central, QStringLiteral("cmdkesu"), QStringLiteral("消す"));
    cmdkesu->set_back_color(0x0000FFFF);
    cmdkesu->setFont(text_font);
    cmdkesu->setGeometry(250, 360, 100, 40);
    cmdok = new ui::CommandButton(central, QStringLiteral("cmdok"), QStringLiteral("OK"));
    cmdok->set_back_color(0x0000FF00);
    cmdok->setFont(text_font);
    cmdok->setDefault(true);
    cmdok->setGeometry(400, 360, 100, 40);

    ui::hold_cp932_forms(txtnamae);
    connect(cmdok, &QPushButton::clicked, this, &frmkekka::cmdok_Click);
    connect(cmdkesu, &QPushButton::clicked, this, &frmkekka::cmdkesu_Click);
    connect(mnukesu, &QAction::triggered, this, &frmkekka::cmdkesu_Click);
    connect(mnuowaru, &QAction::triggered, this, &frmkekka::mnuowaru_Click);
    connect(mnuhelp, &QAction::triggered, this, &frmkekka::mnuhelp_Click);
    ui::let_menu_shortcuts_win(this);
    new ui::KeyPreview(this, [this](QKeyEvent* event) { return Form_KeyDown(event); });

    open_grade_book(append_round);
}

void frmkekka::open_grade_book(bool append_round)
{
    m_app.enter_program_folder();
    resize(640, 480);
    ui::centre_on_display(this);
    QString problem;
    Book book;
    {
        // Reading, adding the round and writing are one step under the records lock, so that a
        // round saved on another machine in the meantime is in the file read here.
        std::optional<RecordsLock> lock;
        // Only an append takes the lock, because a book that is merely opened writes nothing here.
        // The optional lock is released when this block ends.
        if (append_round) {
            lock.emplace(m_app.records_folder(), lock_timing(m_app.clock()));
        }
        book = read_book();
        m_unreadable = book.unreadable;
        for (std::size_t i = 0; i < book.rows.rows.size(); ++i) {
            set_row(static_cast<int>(i) + 1, book.rows.rows[i]);
        }
        m_known_rows = book.rows.rows;
        // record_count mirrors the rows that were read. append_record then raises it, so
        // afterwards it is the new row's 1-based number.
        m_app.state().record_count = static_cast<std::int16_t>(book.rows.rows.size());
        txtnamae->setText(book.rows.rows.empty() ? QString() : book.rows.rows.back().name);
        if (append_round) {
            append_record();
            // A file that could not be read is named below: the round stays on the screen only.
            const int count = m_app.state().record_count;
            // A round beyond max_grade_rows stays on the screen only, and showEvent tells that the
            // book is full. The lock is checked only here, after the file has already been read.
            if (!m_unreadable && count <= max_grade_rows) {
                if (!lock->held()) {
                    problem = lock_problem_message(lock->state(), m_app.records_folder());
                } else {
                    // The new row is saved on top of the rows just read rather than taken from the
                    // whole grid. On success write_rows makes it part of m_known_rows, so
                    // save_newest_row can find it again later.
                    std::vector<GradeRecord> rows = m_known_rows;
                    rows.push_back(row_record(count));
                    problem = write_rows(book, rows);
                }
            }
        }
    }
    // No message box opens while the lock is held: the class would wait for this one pupil.
    tell_about_file(book);
    if (!problem.isEmpty()) {
        m_app.messages().ok(problem, save_failed_title);
    }
    const AppState& state = m_app.state();
    // For a learner with records of their own, the name box shows that learner instead of the last
    // row's name.
    if (state.personal_records != 0) {
        txtnamae->setText(state.learner_name);
    }
    setWindowTitle(state.learner_name.isEmpty() ? QStringLiteral("みんなのせいせきだよ。")
                                                : state.learner_name + QStringLiteral("さんのせいせきだよ。"));
}

// The shared file is used when personal_records is 0. A learner name that learner_record_file
// turns down gives an empty name, and write_rows refuses to save under it.
QString frmkekka::record_file() const
{
    const AppState& state = m_app.state();
    if (state.personal_records == 0) {
        return shared_record_file();
    }
    return learner_record_file(state.learner_name).value_or(QString());
}

frmkekka::Book frmkekka::read_book() const
{
    Book book;
    const QString file_name = record_file();
    if (!file_name.isEmpty()) {
        // With no file name nothing is read, and the rows come from the default, empty text.
        book.file = ui::read_text_file(m_app.records_file(file_name), ui::Utf8::recognised);
    }
    book.rows = read_grade_records(ui::mend_unreadable(book.file.text));
    book.unreadable = book.file.trouble != ui::FileTrouble::none;
    // The next write keeps a backup when an existing file either read uncleanly or held rows that
    // read_grade_records could not take cleanly.
    book.keep_backup = book.file.exists && (!book.file.clean || !book.rows.clean);
    return book;
}

void frmkekka::tell_about_file(const Book& book)
{
    const QString file_name = record_file();
    if (book.unreadable) {
        m_app.messages().ok(unreadable_file_message(record_file_kind, file_name, book.file.trouble) +
                                QStringLiteral("\rこのままでは、成績を保存できません。"),
                            save_failed_title);
    } else if (book.file.utf8) {
        m_app.messages().ok(utf8_file_message(record_file_kind, file_name), save_failed_title);
    }
}

// The row is 1-based, and fresh items replace whatever the cells held. The order of the texts
// matches columns 1 to 5 of grid_format.
void frmkekka::set_row(int row, const GradeRecord& record)
{
    const auto columns = format_columns();
    const QString texts[] = {record.name, record.date, record.year, record.unit, record.score};
    for (int c = 1; c < grid_columns; ++c) {
        auto* item = new QTableWidgetItem(texts[c - 1]);
        item->setTextAlignment(columns[static_cast<std::size_t>(c)].alignment);
        Grid1->setItem(row - 1, c - 1, item);
    }
}

// The cells are read back in the same order set_row writes them, so a row comes back as it went
// in.
GradeRecord frmkekka::row_record(int row) const
{
    return {cell(row, 1), cell(row, 2), cell(row, 3), cell(row, 4), cell(row, 5)};
}

QString frmkekka::cell(int row, int column) const
{
    if (row == 0 && column == 0) {
        // The corner is painted, not stored, so its text comes from the format.
        return format_columns()[0].header;
    }
    if (row == 0) {
        return Grid1->horizontalHeaderItem(column - 1)->text();
    }
    if (column == 0) {
        return Grid1->verticalHeaderItem(row - 1)->text();
    }
    const QTableWidgetItem* item = Grid1->item(row - 1, column - 1);
    // A cell that was never set reads as empty.
    return item != nullptr ? item->text() : QString();
}

// For example, 12 rows read and 7 correct answers give grid row 13 with the score 70 followed by
// the points suffix. The year text is fixed.
void frmkekka::append_record()
{
    AppState& state = m_app.state();
    ++state.record_count;
    GradeRecord record;
    record.name = state.learner_name;
    record.date = grade_date(m_app.clock().today());
    record.year = QStringLiteral("３年");
    record.unit = state.unit_name;
    record.score = QString::number(state.correct_count * 10) + QStringLiteral("点");
    // A full book shows the round as row 101, which is never saved.
    set_row(state.record_count, record);
}

// An unreadable file is refused before an empty file name is looked at. m_known_rows changes only
// on success, so after a failed save merging still works against what the file last held.
QString frmkekka::write_rows(const Book& book, const std::vector<GradeRecord>& rows)
{
    const QString file_name = record_file();
    if (book.unreadable) {
        return refused_save_message(record_file_kind, file_name);
    }
    if (file_name.isEmpty()) {
        return save_failed;
    }
    QString problem =
        replace_records_file(m_app.records_folder(), file_name, write_grade_records(rows), book.keep_backup,
                             {.backup_failed = backup_failed, .save_failed = save_failed});
    if (problem.isEmpty()) {
        m_known_rows = rows;
    }
    return problem;
}

// A round beyond max_grade_rows was never saved, so it returns empty: no write and no message.
QString frmkekka::save_newest_row()
{
    const int count = m_app.state().record_count;
    if (count > max_grade_rows) {
        return {};
    }
    // The lock is taken before the read so that the merge and the write see the same file.
    const RecordsLock lock(m_app.records_folder(), lock_timing(m_app.clock()));
    if (!lock.held()) {
        return lock_problem_message(lock.state(), m_app.records_folder());
    }
    const Book book = read_book();
    if (book.unreadable) {
        return refused_save_message(record_file_kind, record_file());
    }
    std::vector<GradeRecord> rows = book.rows.rows;
    // With no rows there is nothing to merge, and the file is still written below when it needs a
    // backup or does not exist yet.
    if (count > 0) {
        const auto index = static_cast<std::size_t>(count - 1);
        const GradeRecord newest = row_record(count);
        // An index inside m_known_rows means the row came from the file or was saved to it by this
        // book.
        if (index < m_known_rows.size()) {
            // The row as this book last saw it in the file: at its place, or wherever rows that
            // another machine erased or added have moved it.
            const GradeRecord& before = m_known_rows[index];
            // For example, suppose this book knew X at index 3, but another machine erased rows,
            // so X now stands at index 1. The backward search finds it there and replaces it. If X
            // is gone from the file, nothing is saved. Searching from the back picks the last of
            // any duplicates.
            if (index < rows.size() && rows[index] == before) {
                rows[index] = newest;
            } else {
                const auto found = std::find(rows.rbegin(), rows.rend(), before);
                if (found == rows.rend()) {
                    return {};
                }
                *found = newest;
            }
        } else if (rows.size() < static_cast<std::size_t>(max_grade_rows)) {
            // The round never reached the file: it is added now.
            rows.push_back(newest);
        }
    }
    // With unchanged rows, no backup needed and the file present, nothing is written and only
    // m_known_rows is brought up to date. A missing file is always written, which creates it.
    if (rows == book.rows.rows && !book.keep_backup && book.file.exists) {
        m_known_rows = rows;
        return {};
    }
    return write_rows(book, rows);
}

// The book is hidden whether or not the save worked; the message comes first.
void frmkekka::save_records()
{
    const QString problem = save_newest_row();
    if (!problem.isEmpty()) {
        m_app.messages().ok(problem, save_failed_title);
    }
    hide();
}

void frmkekka::show_book()
{
    show();
    raise();
    activateWindow();
}

// The message comes each time an over-full book is shown.
void frmkekka::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_app.state().record_count > max_grade_rows) {
        m_app.messages().ok(QStringLiteral("これ以上成績を保存できません。\r今までの成績を消してね。"),
                            QStringLiteral("いっぱいだよ"));
    }
}

// The name is checked and written into the newest row only when there is a row. A grid row without
// items gets empty ones first. When from_drill is 0 the hidden book is also closed, which deletes
// it.
void frmkekka::cmdok_Click()
{
    const int count = m_app.state().record_count;
    if (count > 0) {
        if (const auto problem = grade_name_problem(txtnamae->text())) {
            m_app.messages().ok(*problem, QStringLiteral("名前を変える。"));
            txtnamae->setFocus();
            return;
        }
        auto* item = Grid1->item(count - 1, 0);
        if (item == nullptr) {
            set_row(count, GradeRecord{});
            item = Grid1->item(count - 1, 0);
        }
        item->setText(txtnamae->text());
    }
    save_records();
    if (m_app.state().from_drill == 0) {
        close();
    }
}

// Returning true consumes ENTER so that no other widget acts on it.
bool frmkekka::Form_KeyDown(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        return false;
    }
    // As in a dialog with a default button: a focused button is pressed, and from anywhere else "OK".
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    (focused != nullptr ? focused : cmdok)->click();
    // (Only a focused push button is pressed; a focused name box or grid leads to OK.)
    return true;
}

void frmkekka::cmdkesu_Click()
{
    erase_records();
}

void frmkekka::mnuowaru_Click()
{
    hide();
}

void frmkekka::mnuhelp_Click()
{
    m_app.messages().ok(QStringLiteral("成績は１００回まで記録できます\r成績を部分的に消すことはできません。"),
                        QStringLiteral("成績について"));
}

// The file is read again under the lock, so an unreadable file is still refused. Only after a
// successful write are the count and from_drill reset and the book closed; on failure it stays
// open.
void frmkekka::erase_records()
{
    if (!m_app.messages().yes_no(QStringLiteral("せいせきをけしていいですか。"), QStringLiteral("ハロカズ３ねん"))) {
        return;
    }
    QString problem;
    {
        const RecordsLock lock(m_app.records_folder(), lock_timing(m_app.clock()));
        problem =
            lock.held() ? write_rows(read_book(), {}) : lock_problem_message(lock.state(), m_app.records_folder());
    }
    if (!problem.isEmpty()) {
        m_app.messages().ok(problem, save_failed_title);
        return;
    }
    AppState& state = m_app.state();
    state.record_count = 0;
    state.from_drill = 0;
    close();
}

// Only a real close emits book_closed; hide() does not reach here.
void frmkekka::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    emit book_closed();
}
