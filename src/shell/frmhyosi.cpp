/*
 * Builds the title screen, where the pupil picks a unit and the sound choice, and the teacher
 * switches the grade book on or off; every choice lands in the shared AppState owned by App. A
 * click in the list only records unit_choice, and start_unit turns that into unit_index and the
 * unit's own fields before handing over to App. The grade-book switch sets seiseki_siyou,
 * refreshes the dependent buttons and menu items, then writes the choice through save_settings. A
 * key preview passes every key to credit_key and turns ENTER into a button press.
 */
#include "frmhyosi.h"

#include "app.h"
#include "settings.h"
#include "ui/key_preview.h"
#include "ui/look.h"
#include "ui/menu_shortcuts.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>

const QString frmhyosi::caption = QStringLiteral("ハロカズ　３年生 Ver 2.21");
const QString frmhyosi::credit_text = QStringLiteral("ハロカズ　３年生 Ver 2.21　３年生のさんすうれんしゅうプログラム");

namespace {
const QString credit_word = QStringLiteral("tobiku");
}

// Order matters: build_menus must run before show_grade_book_state, which enables the menu actions
// it creates, and the signals are connected before Load, so setCurrentRow(0) already reaches
// List1_Click.
frmhyosi::frmhyosi(App& app, QWidget* parent) : ui::Screen(parent), m_app(app)
{
    setObjectName(QStringLiteral("frmhyosi"));
    setWindowTitle(caption);

    central = new ui::Picture(this, QStringLiteral("central"));
    central->set_back_color(0x000080FF);
    setCentralWidget(central);

    lbl1 = new ui::Label(central, QStringLiteral("lbl1"));
    lbl1->setText(QStringLiteral("がくしゅうすることをえらんでね"));
    lbl1->set_text_color(0x00FF0000);

    List1 = new QListWidget(central);
    List1->setObjectName(QStringLiteral("List1"));
    for (int row = 0; row < unit_count; ++row) {
        List1->addItem(unit_title(row));
    }

    imghyosi = new ui::Picture(central, QStringLiteral("imghyosi"));
    imghyosi->set_picture(QStringLiteral(":/art/title.svg"));

    picerabu = new ui::Picture(central, QStringLiteral("picerabu"));
    picerabu->set_back_color(0x000080FF);
    op1 = new ui::OptionButton(picerabu, QStringLiteral("op1"), QStringLiteral("おとがなる"));
    op1->set_back_color(0x00C0C000);
    op1->set_text_color(0x000000FF);
    op2 = new ui::OptionButton(picerabu, QStringLiteral("op2"), QStringLiteral("おとがならない"));
    op2->set_back_color(0x00C0C000);
    op2->set_text_color(0x00FF0000);

    cmdgakusyusya = new ui::CommandButton(central, QStringLiteral("cmdgakusyusya"), QStringLiteral("がくしゅうする人"));
    cmdgakusyusya->set_back_color(0x00FFFFFF);
    cmdok = new ui::CommandButton(central, QStringLiteral("cmdok"), QStringLiteral("がくしゅうをはじめる"));
    cmdok->set_back_color(0x0000FF00);
    cmdok->setDefault(true);
    cmdseiseki = new ui::CommandButton(central, QStringLiteral("cmdseiseki"), QStringLiteral("成績を見る"));
    cmdseiseki->set_back_color(0x0000FFFF);
    cmdseiseki->setToolTip(QStringLiteral("今までの成績が見られるよ"));

    // Never shown: it holds the pointer picture that the other screens give their clickable labels.
    Image1 = new ui::Picture(central, QStringLiteral("Image1"));
    Image1->set_picture(QStringLiteral(":/art/pointer.svg"));
    Image1->hide();

    build_menus();

    // Layout is redone on every resize of the central picture, so no element keeps a fixed size.
    connect(central, &ui::Picture::resized, this, &frmhyosi::apply_layout);
    connect(List1, &QListWidget::currentRowChanged, this, &frmhyosi::List1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmhyosi::List1_DblClick);
    connect(cmdok, &QPushButton::clicked, this, &frmhyosi::cmdok_Click);
    connect(op1, &QPushButton::clicked, this, &frmhyosi::op1_Click);
    connect(op2, &QPushButton::clicked, this, &frmhyosi::op2_Click);
    connect(cmdgakusyusya, &QPushButton::clicked, this, &frmhyosi::cmdgakusyusya_Click);
    connect(cmdseiseki, &QPushButton::clicked, this, &frmhyosi::cmdseiseki_Click);
    ui::let_menu_shortcuts_win(this);
    // Form_KeyDown sees each key through the preview, and its result is handed back to it.
    m_keys = new ui::KeyPreview(this, [this](QKeyEvent* event) { return Form_KeyDown(event); });

    // Load.
    AppState& state = m_app.state();
    // Since the screen is built anew each time it is shown, every return here resets the sound to
    // on, clears from_drill and selects the first unit.
    state.sound_off = 0;
    op1->setChecked(true);
    state.from_drill = 0;
    state.unit_choice = 0;
    List1->setCurrentRow(0);
    // Reflects seiseki_siyou, the one field start-up sets, so the grade-book buttons match the
    // stored choice.
    show_grade_book_state();
    List1->setFocus();
}

void frmhyosi::build_menus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("えらぶ(&F)"));
    file->setObjectName(QStringLiteral("mnuerabu"));
    mnuowaru = ui::add_item(file, QStringLiteral("おわる(&X)"), QStringLiteral("mnuowaru"),
                            QKeySequence(Qt::CTRL | Qt::Key_X));
    QMenu* book = menuBar()->addMenu(QStringLiteral("成績表の使用について"));
    book->setObjectName(QStringLiteral("mnuseisekihyo"));
    mnusiyou = ui::add_item(book, QStringLiteral("使用する"), QStringLiteral("mnusiyou"));
    mnusiyousinai = ui::add_item(book, QStringLiteral("使用しない"), QStringLiteral("mnusiyousinai"));

    connect(mnuowaru, &QAction::triggered, this, &frmhyosi::mnuowaru_Click);
    connect(mnusiyou, &QAction::triggered, this, &frmhyosi::mnusiyou_Click);
    connect(mnusiyousinai, &QAction::triggered, this, &frmhyosi::mnusiyousinai_Click);
}

void frmhyosi::show_grade_book_state()
{
    // Any nonzero value counts as in use, not only vb_true.
    const bool in_use = m_app.state().seiseki_siyou != 0;
    // Only the menu item that would change the state is enabled.
    mnusiyou->setEnabled(!in_use);
    mnusiyousinai->setEnabled(in_use);
    cmdseiseki->setVisible(in_use);
    cmdgakusyusya->setVisible(in_use);
}

void frmhyosi::apply_layout(QSize inner)
{
    // Design coordinates assume an inner height of 569; at a height of 1138, u = 2, so lbl1 goes
    // to (200, 80), sized 1200 by 80, with a 48-point font. Width plays no part, so a wider window
    // only leaves room on the right.
    const double u = inner.height() / 569.0;
    auto at = [u](QWidget* widget, double left, double top, double width, double height) {
        ui::place(widget, left * u, top * u, width * u, height * u);
    };
    at(lbl1, 100, 40, 600, 40);
    lbl1->setFont(ui::make_font(QString(), 24 * u, true));
    at(List1, 50, 100, 300, 250);
    List1->setFont(ui::make_font(ui::gothic, 18 * u));
    at(imghyosi, 400, 100, 280, 350);
    at(picerabu, 50, 360, 180, 75);
    at(op1, 10, 5, 160, 30);
    op1->setFont(ui::make_font(QString(), 13 * u, true));
    at(op2, 10, 37, 160, 30);
    op2->setFont(ui::make_font(QString(), 13 * u, true));
    at(cmdgakusyusya, 50, 450, 150, 50);
    cmdgakusyusya->setFont(ui::make_font(QString(), 16 * u));
    at(cmdok, 250, 450, 300, 50);
    cmdok->setFont(ui::make_font(QString(), 20 * u, true));
    at(cmdseiseki, 600, 450, 150, 50);
    cmdseiseki->setFont(ui::make_font(QString(), 20 * u));
}

void frmhyosi::List1_Click()
{
    // The row is -1 when nothing is selected; the last valid choice is then kept.
    if (List1->currentRow() >= 0) {
        m_app.state().unit_choice = static_cast<std::int16_t>(List1->currentRow());
    }
}

void frmhyosi::List1_DblClick()
{
    start_unit();
}

void frmhyosi::cmdok_Click()
{
    start_unit();
}

void frmhyosi::start_unit()
{
    AppState& state = m_app.state();
    // Works from unit_choice rather than the list's current row, so it follows the last valid
    // selection.
    const int unit = state.unit_choice;
    // Nothing in the state changes when the unit has no drill.
    if (!m_app.has_drill(unit)) {
        // A unit whose screen is not built yet: the pupil stays here.
        m_app.beeper().beep();
        return;
    }
    state.from_drill = vb_true;
    // Falls back to the unit's title when the list has no current item.
    state.unit_name = List1->currentItem() != nullptr ? List1->currentItem()->text() : unit_title(unit);
    state.unit_index = state.unit_choice;
    // Only units 2 and 6 set extra fields; for other units divisor_max, divisor_min, op_sign and
    // font_scale keep whatever an earlier unit left in them during this run.
    if (unit == 2) {
        state.divisor_max = 9;
        state.divisor_min = 1;
        state.op_sign = QStringLiteral("÷");
    } else if (unit == 6) {
        state.font_scale = 100;
    }
    // The hand-over shows the unit's screen, then closes this one.
    m_app.show_drill(state.unit_index);
}

void frmhyosi::op1_Click()
{
    // sound_off is a 0/1 flag, not a vb_true/vb_false boolean.
    m_app.state().sound_off = 0;
}

void frmhyosi::op2_Click()
{
    m_app.state().sound_off = 1;
}

void frmhyosi::cmdgakusyusya_Click()
{
    m_app.open_roster(this);
}

void frmhyosi::cmdseiseki_Click()
{
    // The grade book is opened with from_drill at 0, whatever a drill left there.
    m_app.state().from_drill = 0;
    m_app.open_grade_book(this);
}

void frmhyosi::mnusiyou_Click()
{
    enable_grade_book();
}

void frmhyosi::mnusiyousinai_Click()
{
    disable_grade_book();
}

void frmhyosi::mnuowaru_Click()
{
    m_app.end_program();
}

void frmhyosi::enable_grade_book()
{
    // A No answer leaves the state and the menus untouched; switching off, by contrast, asks
    // nothing.
    const bool yes = m_app.messages().yes_no(QStringLiteral("成績表を使用するにはMsflxgrd.ocxという\r"
                                                            "ファイルがシステムに必要です。\r"
                                                            "成績表を使用しますか。"),
                                             QStringLiteral("成績表について"));
    if (!yes) {
        return;
    }
    m_app.state().seiseki_siyou = vb_true;
    show_grade_book_state();
    keep_grade_book_choice();
}

void frmhyosi::disable_grade_book()
{
    m_app.state().seiseki_siyou = vb_false;
    show_grade_book_state();
    keep_grade_book_choice();
}

void frmhyosi::keep_grade_book_choice()
{
    // A store that cannot be written keeps the choice for this run only, and the teacher hears so.
    if (!save_settings(m_app.state(), m_app.settings())) {
        // The switch has already taken effect for this run before the message is shown.
        m_app.messages().ok(setting_not_kept_text(m_app.settings()), settings_title);
    }
}

// Letters that occur in the word are added to the buffer, and the buffer is trimmed to the word's
// length, so a match means the last keys typed spell the word. Any other key, a letter not in the
// word or a non-letter, clears the buffer.
bool frmhyosi::credit_key(int key)
{
    static const QString letters = credit_word;
    int index = -1;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Qt's letter key codes run A to Z in order whatever the shift state, so the offset gives
        // the lowercase letter; indexOf finds its first occurrence in the word.
        index = letters.indexOf(QChar(u'a' + (key - Qt::Key_A)));
    }
    if (index < 0) {
        m_credit.clear();
        return false;
    }
    m_credit += letters.at(index);
    if (m_credit.size() > credit_word.size()) {
        m_credit = m_credit.right(credit_word.size());
    }
    if (m_credit == credit_word) {
        // The buffer keeps the word, so typing it again right away shows the box again.
        m_app.messages().ok(credit_text, QStringLiteral("制作"));
        return true;
    }
    return false;
}

bool frmhyosi::Form_KeyDown(QKeyEvent* event)
{
    // Its result is ignored; ENTER and every other key not in the word also clear the buffer.
    credit_key(event->key());
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // ENTER presses the default button, or the command button that has the focus.
        auto* focused = qobject_cast<ui::CommandButton*>(focusWidget());
        // An option button with the focus does not take ENTER; cmdok gets it instead.
        if (focused != nullptr && qobject_cast<ui::OptionButton*>(focused) == nullptr) {
            focused->click();
        } else {
            cmdok->click();
        }
        // ENTER is consumed here; other keys go on as usual.
        return true;
    }
    return false;
}
