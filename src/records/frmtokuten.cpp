#include "frmtokuten.h"

#include "frmkekka.h"
#include "shell/app.h"
#include "ui/look.h"

#include <cmath>

const QString frmtokuten::caption = QStringLiteral("ハロカズ　３年　得点");

frmtokuten::frmtokuten(App& app) : m_app(app)
{
    setObjectName(QStringLiteral("frmtokuten"));
    setWindowTitle(caption);
    // A fixed border: no maximise and no minimise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    central = new ui::Picture(this, QStringLiteral("central"));
    central->set_back_color(0x00FFFFFF);
    central->set_picture(QStringLiteral(":/art/score_background.svg"));
    setCentralWidget(central);

    Label1 = new ui::Label(central, QStringLiteral("Label1"));
    Label1->set_text_color(0x00FF0000);
    Label2 = new ui::Label(central, QStringLiteral("Label2"));
    Label2->set_text_color(0x000000FF);
    Label3 = new ui::Label(central, QStringLiteral("Label3"));
    Label3->set_text_color(0x0000FF00);

    cmdkekka = new ui::CommandButton(central, QStringLiteral("cmdkekka"), QStringLiteral("せいせきを見る"));
    cmdkekka->set_back_color(0x00FFFF00);
    Command1 = new ui::CommandButton(central, QStringLiteral("Command1"), QStringLiteral("もういちどする"));
    Command1->set_back_color(0x0000FFFF);
    Command2 = new ui::CommandButton(central, QStringLiteral("Command2"), QStringLiteral("ちがうもんだいをする"));
    Command2->set_back_color(0x0000FF00);
    Command3 = new ui::CommandButton(central, QStringLiteral("Command3"), QStringLiteral("おわりにする"));
    Command3->set_back_color(0x00FF00FF);

    connect(central, &ui::Picture::resized, this, &frmtokuten::apply_layout);
    connect(cmdkekka, &QPushButton::clicked, this, &frmtokuten::cmdkekka_Click);
    connect(Command1, &QPushButton::clicked, this, &frmtokuten::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmtokuten::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmtokuten::Command3_Click);

    // Load.
    ui::place_full_screen(this);
    const AppState& state = m_app.state();
    Label1->setText(state.learner_name.isEmpty() ? QStringLiteral("あなたのとくてんは")
                                                 : state.learner_name + QStringLiteral("さんのとくてんは"));
    Label2->setText(QString::number(state.correct_count * 10));
    Label3->setText(QStringLiteral("てん"));
    cmdkekka->hide();
    if (state.seiseki_siyou != 0) {
        // Loading the book records the round: it is appended once, here, and saved.
        m_book = new frmkekka(m_app, this, state.from_drill == vb_true);
        cmdkekka->show();
    }
}

void frmtokuten::closeEvent(QCloseEvent* event)
{
    if (m_book) {
        m_book->close();
    }
    QMainWindow::closeEvent(event);
}

void frmtokuten::apply_layout(QSize inner)
{
    const int sw = inner.width();
    const int sh = inner.height();
    const double h = std::floor(sh / 5.0);
    const double a = std::floor(h / 5.0);

    ui::place(Label1, 0, 0, sw, 2 * h);
    Label1->setFont(ui::make_font(ui::gothic, ui::scaled_points(60, sh, 579)));
    ui::place(Label2, 2 * h, 2 * h, 2 * h, 2 * h);
    Label2->setFont(ui::make_font(QString(), ui::scaled_points(120, sh, 579), true));
    ui::place(Label3, 4 * h, 3 * h, h, 3 * a);
    Label3->setFont(ui::make_font(QString(), ui::scaled_points(40, sh, 579)));

    ui::place(cmdkekka, sw - 2 * h, 3.75 * h, 2 * h, 0.25 * h);
    cmdkekka->setFont(ui::make_font(QString(), 13.5, true));
    const QFont button_font = ui::make_font(QString(), ui::scaled_points(14, sh));
    ui::place(Command1, sw - 2 * h, 4 * h, 2 * h, 0.25 * h);
    Command1->setFont(button_font);
    ui::place(Command2, sw - 2 * h, 4.25 * h, 2 * h, 0.25 * h);
    Command2->setFont(button_font);
    ui::place(Command3, sw - 2 * h, 4.5 * h, 2 * h, 0.25 * h);
    Command3->setFont(button_font);
}

void frmtokuten::cmdkekka_Click()
{
    if (!m_book) {
        // Closed meanwhile (by erasing, or by its close control): read anew, the round already in.
        m_book = new frmkekka(m_app, this, false);
    }
    m_book->show_book();
}

void frmtokuten::Command1_Click()
{
    AppState& state = m_app.state();
    state.unit_choice = state.unit_index;
    // The values the title screen set for the unit still hold from its start.
    m_app.show_drill(state.unit_index);
}

void frmtokuten::Command2_Click()
{
    m_app.show_title();
}

void frmtokuten::Command3_Click()
{
    m_app.end_program();
}

frmkekka* frmtokuten::grade_book() const
{
    return m_book;
}
