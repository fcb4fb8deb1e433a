#include "test_services.h"
#include "ui/look.h"
#include "ui/production_services.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

// The real services, where a test can use them: a real message box closed by the test, real
// sound with and without its file, the real settings file format.
class TestProductionServices : public QObject {
    Q_OBJECT

private:
    // Presses a button of the next modal box as soon as it is open.
    static void answer_next_box(QMessageBox::StandardButton button, QString* prompt, QString* title)
    {
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, button, prompt, title] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            *prompt = box->text();
            *title = box->windowTitle();
            box->button(button)->click();
            poll->deleteLater();
            poll->stop();
        });
        poll->start();
    }

    struct SeenBox {
        QStringList buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QFont text_font;
        int text_width = 0;
        int width = 0;
    };

    // Looks at the next modal box as it is shown, then presses its No or OK button.
    static void look_at_next_box(SeenBox* seen)
    {
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            for (QAbstractButton* button : box->buttons()) {
                seen->buttons << button->text();
            }
            seen->icon = box->icon();
            const QList<QLabel*> labels = box->findChildren<QLabel*>();
            for (QLabel* label : labels) {
                if (label->text() == box->text()) {
                    seen->text_font = label->font();
                    seen->text_width = label->contentsRect().width();
                }
            }
            seen->width = box->width();
            QAbstractButton* close =
                box->button(QMessageBox::No) != nullptr ? box->button(QMessageBox::No) : box->button(QMessageBox::Ok);
            close->click();
            poll->deleteLater();
            poll->stop();
        });
        poll->start();
    }

    // The user's configuration folder of this run: nothing of the machine's user is read or written.
    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }

    void message_boxes_speak_japanese_in_the_programs_face()
    {
        // As on a school machine that runs in English.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(ui::install_japanese_translations());
        ui::install_font_faces();
        ui::Services services = ui::make_production_services();

        SeenBox seen;
        look_at_next_box(&seen);
        const QString title = QStringLiteral("学習者をすべて削除");
        QVERIFY(!services.messages->yes_no(QStringLiteral("消していいですか。"), title));
        QCOMPARE(seen.buttons.size(), 2);
        QVERIFY2(seen.buttons.join(QLatin1Char('|')).contains(QStringLiteral("はい")),
                 qPrintable(seen.buttons.join(' ')));
        QVERIFY(seen.buttons.join(QLatin1Char('|')).contains(QStringLiteral("いいえ")));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QVERIFY(seen.text_font.pointSizeF() >= 15.75);
        QCOMPARE(QFontInfo(seen.text_font).family(), QFontInfo(ui::make_font(ui::pgothic, 18)).family());
        // Wide enough that a window manager shows the whole title beside its buttons.
        QVERIFY(seen.width > QFontMetrics(seen.text_font).horizontalAdvance(title) + 100);

        // Every line of a prompt stays whole: the large face does not make the box wrap it.
        SeenBox ok_box;
        look_at_next_box(&ok_box);
        const QString first_line = QStringLiteral("成績表を使用するにはMsflxgrd.ocxという");
        services.messages->ok(first_line + QStringLiteral("\rファイルがシステムに必要です。"),
                              QStringLiteral("成績表について"));
        QCOMPARE(ok_box.icon, QMessageBox::NoIcon);
        QVERIFY(ok_box.text_font.pointSizeF() >= 15.75);
        QVERIFY(ok_box.text_width >= QFontMetrics(ok_box.text_font).horizontalAdvance(first_line));

        // A text box's own menu.
        QLineEdit box;
        const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QStringList items;
        for (const QAction* action : menu->actions()) {
            items << action->text();
        }
        QVERIFY2(items.join(QLatin1Char('|')).contains(QStringLiteral("切り取り")), qPrintable(items.join(' ')));
        QLocale::setDefault(QLocale::c());
    }

    void real_message_boxes()
    {
        ui::Services services = ui::make_production_services();
        QString prompt;
        QString title;
        answer_next_box(QMessageBox::Yes, &prompt, &title);
        QVERIFY(services.messages->yes_no(QStringLiteral("一行目\r二行目"), QStringLiteral("題")));
        QCOMPARE(prompt, QStringLiteral("一行目\n二行目"));
        QCOMPARE(title, QStringLiteral("題"));
        answer_next_box(QMessageBox::No, &prompt, &title);
        QVERIFY(!services.messages->yes_no(QStringLiteral("?"), QStringLiteral("t")));
        answer_next_box(QMessageBox::Ok, &prompt, &title);
        services.messages->ok(QStringLiteral("こたえをなおして"), QStringLiteral("ちがうよ"));
        QCOMPARE(prompt, QStringLiteral("こたえをなおして"));
    }

    void the_program_folder_is_the_executables()
    {
        ui::Services services = ui::make_production_services();
        QDir::setCurrent(QDir::rootPath());
        QVERIFY(services.folder->enter());
        QCOMPARE(QDir::currentPath(), QCoreApplication::applicationDirPath());
    }

    void the_settings_file_lives_in_the_users_configuration()
    {
        QVERIFY(ui::production_settings_file().endsWith(QStringLiteral("hanotera/hanotera.ini")));
    }

    // Finding the settings file opens nothing: a pipe in its place once held the program before its
    // first window, waiting for a writer. The setting is read only through the store, which refuses it.
    void the_settings_file_is_found_without_opening_it()
    {
        const QString file = QDir(m_config.path()).filePath(QStringLiteral("hanotera/hanotera.ini"));
        QVERIFY(QDir(m_config.path()).mkpath(QStringLiteral("hanotera")));
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        QCOMPARE(ui::production_settings_file(), file);
        {
            ui::Services services = ui::make_production_services();
            QCOMPARE(services.settings->location(), file);
            QVERIFY(!services.settings->readable());
            QCOMPARE(services.settings->read(QStringLiteral("password"), QStringLiteral("seiseki_siyou")),
                     std::nullopt);
            QVERIFY(!services.settings->write(QStringLiteral("password"), QStringLiteral("seiseki_siyou"),
                                              QStringLiteral("True")));
        }
        QVERIFY(QFile::remove(file));

        // The same file QSettings itself names for the application.
        QCOMPARE(ui::production_settings_file(), QSettings(QSettings::IniFormat, QSettings::UserScope,
                                                           QStringLiteral("hanotera"), QStringLiteral("hanotera"))
                                                     .fileName());
    }
};

QTEST_MAIN(TestProductionServices)
#include "test_production_services.moc"
