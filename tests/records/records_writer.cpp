// One pupil's machine, for the test of a whole class writing into one records folder: adds a learner
// of its own through the roster dialog, then saves rounds through the grade book as the score screen
// loads it, into the shared book and three learners' books in turn. It says on its output what it
// has saved, line by line, as soon as it is on the disk.
//
//   records_writer FOLDER ID ROUNDS
//   records_writer FOLDER ID --die-holding-lock   (takes the lock, begins a save, and is killed)

#include "records/frmkekka.h"
#include "records/frmsiyousya.h"
#include "records/records_lock.h"
#include "test_services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <csignal>
#include <cstdio>

namespace {

void say(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

bool no_message(const TestRig& rig)
{
    if (rig.messages->shown.empty()) {
        return true;
    }
    say(QStringLiteral("message ") + rig.messages->shown.front().prompt);
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 4) {
        return 2;
    }
    const QString folder = args[1];
    const QString id = args[2];

    if (args[3] == QStringLiteral("--die-holding-lock")) {
        const RecordsLock lock(folder);
        if (!lock.held()) {
            return 3;
        }
        QFile half(QDir(folder).filePath(QStringLiteral("s3seiseki.dat.k1ll3d")));
        half.open(QIODevice::WriteOnly);
        half.write("3\r\n\"");
        half.flush();
        std::raise(SIGKILL);
    }
    const int rounds = args[3].toInt();

    TestRig rig;
    rig.folder->set_records(folder);
    // The other writers hold the lock for real milliseconds.
    rig.clock->real_holds = true;
    AppState& state = rig.state();

    const QString own = QStringLiteral("か") + id;
    {
        auto* roster = new frmsiyousya(rig.app(), nullptr);
        roster->Option3->click();
        roster->Text1->setText(own);
        roster->decide_learner();
        delete roster;
        if (!no_message(rig) || state.learner_name != own) {
            return 4;
        }
        say(QStringLiteral("added ") + own);
    }

    const QStringList books = {QString(), QStringLiteral("みな1"), QStringLiteral("みな2"), QStringLiteral("みな3")};
    for (int round = 0; round < rounds; ++round) {
        const QString learner = books[round % books.size()];
        state.seiseki_siyou = -1;
        state.from_drill = -1;
        state.personal_records = learner.isEmpty() ? 0 : -1;
        state.learner_name = learner;
        state.unit_name = QStringLiteral("w%1r%2").arg(id).arg(round);
        state.correct_count = static_cast<std::int16_t>(round % 11);
        auto* book = new frmkekka(rig.app(), nullptr, true);
        const QString file = book->record_file();
        delete book;
        if (!no_message(rig)) {
            return 5;
        }
        say(QStringLiteral("saved %1 %2").arg(file, state.unit_name));
    }
    return 0;
}
