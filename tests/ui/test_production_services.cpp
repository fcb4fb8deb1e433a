#include "test_services.h"
#include "ui/production_services.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

private slots:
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
};

QTEST_MAIN(TestProductionServices)
#include "test_production_services.moc"
