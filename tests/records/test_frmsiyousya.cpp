#include "records/frmsiyousya.h"
#include "records_fixtures.h"
#include "shell/frmhyosi.h"
#include "test_services.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

class TestFrmsiyousya : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestRig> rig;

    QString folder() const { return rig->folder_path(); }

    // Opens the roster the way the title screen does.
    frmsiyousya* open_roster()
    {
        rig->app().settings().write(QStringLiteral("password"), QStringLiteral("seiseki_siyou"),
                                    QStringLiteral("True"));
        rig->app().start_up();
        auto* title = current<frmhyosi>(rig->app());
        Q_ASSERT(title->cmdgakusyusya->isVisible());
        QTest::mouseClick(title->cmdgakusyusya, Qt::LeftButton);
        for (auto* roster : title->findChildren<frmsiyousya*>()) {
            if (roster->isVisible()) {
                return roster;
            }
        }
        qFatal("the roster did not open");
    }

    void add_learner(frmsiyousya* roster, const QString& name)
    {
        QTest::mouseClick(roster->Option3, Qt::LeftButton);
        roster->Text1->setText(name);
        QTest::mouseClick(roster->Command2, Qt::LeftButton);
    }

private slots:
    void init()
    {
        rig = std::make_unique<TestRig>();
        rig->install_screens();
    }
    void cleanup() { rig.reset(); }

    void first_use_offers_everybody_and_a_new_learner_data()
    {
        QTest::addColumn<bool>("file");
        QTest::newRow("roster holding the count 0") << true;
        QTest::newRow("no roster file") << false;
    }

    void first_use_offers_everybody_and_a_new_learner()
    {
        QFETCH(bool, file);
        if (file) {
            write_bytes(folder(), QStringLiteral("s3siyou.dat"), " 0 \r\n");
        }
        rig->state().learner_name = QStringLiteral("たろう");
        rig->state().personal_records = -1;
        auto* roster = open_roster();
        QCOMPARE(roster->windowTitle(), QStringLiteral("学習者を決めよう"));
        QVERIFY(roster->Option1->isVisible() && roster->Option1->isChecked());
        QVERIFY(!roster->Option2->isVisible());
        QVERIFY(roster->Option3->isVisible());
        QVERIFY(!roster->cmddel->isVisible());
        QVERIFY(!roster->mnuzenbu->isEnabled());
        QVERIFY(!roster->List1->isVisible() && !roster->Text1->isVisible());
        QCOMPARE(int(rig->state().personal_records), 0);
        QCOMPARE(rig->state().learner_name, QString()); // opening forgets the learner
        QCOMPARE(roster->Option3->toolTip(), QStringLiteral("学習者が新しくなるとき"));
    }

    void a_roster_with_names_opens_on_choosing()
    {
        write_bytes(folder(), QStringLiteral("s3siyou.dat"),
                    cp932(QStringLiteral(" 3 \r\nたろう\r\nはなこ\r\nじろう\r\n")));
        auto* roster = open_roster();
        QVERIFY(roster->Option2->isChecked());
        QCOMPARE(roster->roster_mode(), frmsiyousya::RosterMode::choose);
        QVERIFY(roster->List1->isVisible());
        QCOMPARE(roster->names(),
                 (QStringList{QStringLiteral("たろう"), QStringLiteral("はなこ"), QStringLiteral("じろう")}));
        QCOMPARE(roster->List1->currentRow(), 0);
        QCOMPARE(int(rig->state().personal_records), -1);
        roster->List1->setCurrentRow(1);
        QTest::mouseClick(roster->Command2, Qt::LeftButton);
        QCOMPARE(rig->state().learner_name, QStringLiteral("はなこ"));
        QCOMPARE(int(rig->state().personal_records), -1);
        QVERIFY(!roster->isVisible());
    }

    void a_new_learner_gets_a_record_file_and_the_last_line()
    {
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(QStringLiteral(" 1 \r\nたろう\r\n")));
        auto* roster = open_roster();
        add_learner(roster, QStringLiteral("はなこ"));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3はなこ.dat")), QByteArray(" 0 \r\n"));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")),
                 cp932(QStringLiteral(" 2 \r\nたろう\r\nはなこ\r\n")));
        QCOMPARE(rig->state().learner_name, QStringLiteral("はなこ"));
        QCOMPARE(int(rig->state().personal_records), -1);
        QVERIFY(!roster->isVisible());
    }

    void the_same_name_twice_is_refused()
    {
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(QStringLiteral(" 1 \r\nはなこ\r\n")));
        auto* roster = open_roster();
        add_learner(roster, QStringLiteral("はなこ"));
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QCOMPARE(rig->messages->shown[0].prompt, QStringLiteral("同じ名前はだめです。"));
        QCOMPARE(rig->messages->shown[0].title, QStringLiteral("名前を変える。"));
        QCOMPARE(roster->Text1->text(), QString());
        QVERIFY(!roster->Command2->isEnabled());
        QCOMPARE(rig->state().learner_name, QString());
        QVERIFY(roster->isVisible());
        roster->Text1->setText(QStringLiteral("x"));
        QVERIFY(roster->Command2->isEnabled());
    }

    void deciding_a_new_learner_with_an_empty_box_does_nothing()
    {
        auto* roster = open_roster();
        QTest::mouseClick(roster->Option3, Qt::LeftButton);
        roster->decide_learner();
        roster->mnugakusyu->trigger();
        QVERIFY(roster->isVisible());
        QVERIFY(rig->messages->shown.empty());
        QVERIFY(!exists(folder(), QStringLiteral("s3siyou.dat")));
    }

    void names_that_cannot_be_kept_are_refused_before_anything_is_written_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a slash") << QStringLiteral("a/b");
        QTest::newRow("a backslash") << QStringLiteral("a\\b");
        QTest::newRow("dot dot") << QStringLiteral("..");
        QTest::newRow("dot") << QStringLiteral(".");
        QTest::newRow("a comma") << QStringLiteral("た,ろう");
        QTest::newRow("a double quote") << QStringLiteral("た\"ろう");
        QTest::newRow("a leading blank") << QStringLiteral(" たろう");
        QTest::newRow("a trailing ideographic blank") << QStringLiteral("たろう　");
        QTest::newRow("a control character") << QStringLiteral("た\tろう");
        QTest::newRow("outside code page 932") << QStringLiteral("𠮷田");
        QTest::newRow("too long for a file name") << QString(100, QChar(u'あ'));
    }

    void names_that_cannot_be_kept_are_refused_before_anything_is_written()
    {
        QFETCH(QString, name);
        const QByteArray before = cp932(QStringLiteral(" 1 \r\nたろう\r\n"));
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), before);
        const QStringList files_before = QDir(folder()).entryList(QDir::Files);
        auto* roster = open_roster();
        add_learner(roster, name);
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QVERIFY(!rig->messages->shown[0].prompt.isEmpty());
        QVERIFY(roster->isVisible());
        QCOMPARE(rig->state().learner_name, QString());
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")), before);
        QCOMPARE(QDir(folder()).entryList(QDir::Files), files_before);
        QCOMPARE(QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }

    void input_method_forms_become_what_code_page_932_holds()
    {
        auto* roster = open_roster();
        QTest::mouseClick(roster->Option3, Qt::LeftButton);
        roster->Text1->setText(QStringLiteral("〜はな−こ‖"));
        QCOMPARE(roster->Text1->text(), QStringLiteral("～はな－こ∥")); // shown as it will be kept
        QTest::mouseClick(roster->Command2, Qt::LeftButton);
        const QString stored = QStringLiteral("～はな－こ∥");
        QCOMPARE(rig->state().learner_name, stored);
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")),
                 cp932(QStringLiteral(" 1 \r\n") + stored + QStringLiteral("\r\n")));
        QVERIFY(exists(folder(), QStringLiteral("s3") + stored + QStringLiteral(".dat")));
    }

    void extension_characters_round_trip()
    {
        const QString name = QStringLiteral("髙①－");
        auto* roster = open_roster();
        add_learner(roster, name);
        QVERIFY(rig->messages->shown.empty());
        QVERIFY(exists(folder(), QStringLiteral("s3") + name + QStringLiteral(".dat")));
        auto* again = open_roster();
        QCOMPARE(again->names(), QStringList{name});
    }

    void deleting_the_middle_of_three_selects_the_last()
    {
        write_bytes(folder(), QStringLiteral("s3siyou.dat"),
                    cp932(QStringLiteral(" 3 \r\nたろう\r\nはなこ\r\nじろう\r\n")));
        for (const QString& name : {QStringLiteral("たろう"), QStringLiteral("はなこ"), QStringLiteral("じろう")}) {
            write_bytes(folder(), QStringLiteral("s3") + name + QStringLiteral(".dat"), "1\r\n");
        }
        auto* roster = open_roster();
        roster->List1->setCurrentRow(1);
        rig->messages->answer_yes = false;
        QTest::mouseClick(roster->cmddel, Qt::LeftButton);
        QCOMPARE(roster->names().size(), 3);
        rig->messages->answer_yes = true;
        QTest::mouseClick(roster->cmddel, Qt::LeftButton);
        QCOMPARE(rig->messages->shown.back().title, QStringLiteral("学習者の削除"));
        QCOMPARE(rig->messages->shown.back().prompt, QStringLiteral("消していいですか。"));
        QCOMPARE(roster->names(), (QStringList{QStringLiteral("たろう"), QStringLiteral("じろう")}));
        QCOMPARE(roster->List1->currentRow(), 1);
        QVERIFY(!exists(folder(), QStringLiteral("s3はなこ.dat")));
        QVERIFY(exists(folder(), QStringLiteral("s3たろう.dat")));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")),
                 cp932(QStringLiteral(" 2 \r\nたろう\r\nじろう\r\n")));
    }

    void deleting_the_last_learner_falls_back_to_everybody()
    {
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(QStringLiteral(" 1 \r\nたろう\r\n")));
        auto* roster = open_roster();
        rig->messages->answer_yes = true;
        QTest::mouseClick(roster->cmddel, Qt::LeftButton); // its record file is already missing
        QVERIFY(roster->Option1->isChecked());
        QVERIFY(!roster->Option2->isVisible());
        QVERIFY(!roster->List1->isVisible());
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")), QByteArray(" 0 \r\n"));
    }

    void deleting_everybody()
    {
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(QStringLiteral(" 2 \r\nたろう\r\nはなこ\r\n")));
        write_bytes(folder(), QStringLiteral("s3たろう.dat"), "0\r\n");
        write_bytes(folder(), QStringLiteral("s3seiseki.dat"), "0\r\n");
        auto* roster = open_roster();
        rig->messages->answer_yes = true;
        roster->mnuzenbu->trigger();
        QCOMPARE(rig->messages->shown.back().title, QStringLiteral("学習者をすべて削除"));
        QVERIFY(!exists(folder(), QStringLiteral("s3たろう.dat")));
        QVERIFY(exists(folder(), QStringLiteral("s3seiseki.dat")));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")), QByteArray(" 0 \r\n"));
        QVERIFY(roster->Option1->isChecked());
        QVERIFY(!roster->Option2->isVisible());
        QVERIFY(!roster->mnuzenbu->isEnabled());
    }

    void closing_before_deciding_forgets_the_learner()
    {
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(QStringLiteral(" 1 \r\nたろう\r\n")));
        auto* roster = open_roster();
        QCOMPARE(int(rig->state().personal_records), -1);
        roster->close();
        QCOMPARE(rig->state().learner_name, QString());
        QCOMPARE(int(rig->state().personal_records), 0);
    }

    void a_roster_that_reads_badly_is_kept_before_it_is_replaced()
    {
        const QByteArray odd = cp932(QStringLiteral(" 3 \r\nたろう\r\nはなこ\r\n"));
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), odd);
        auto* roster = open_roster();
        QCOMPARE(roster->names(), (QStringList{QStringLiteral("たろう"), QStringLiteral("はなこ")}));
        add_learner(roster, QStringLiteral("じろう"));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat.bak")), odd);
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")),
                 cp932(QStringLiteral(" 3 \r\nたろう\r\nはなこ\r\nじろう\r\n")));
    }

    void a_roster_that_cannot_be_saved_says_so()
    {
        // A folder stands where the roster file should be.
        QDir(folder()).mkdir(QStringLiteral("s3siyou.dat"));
        auto* roster = open_roster();
        add_learner(roster, QStringLiteral("はなこ"));
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QVERIFY(roster->isVisible());
        QCOMPARE(rig->state().learner_name, QString());
        QCOMPARE(roster->names(), QStringList());
    }

    void the_end_item_ends_the_program()
    {
        auto* roster = open_roster();
        roster->mnuowari->trigger();
        QCOMPARE(rig->ended, 1);
    }
};

QTEST_MAIN(TestFrmsiyousya)
#include "test_frmsiyousya.moc"
