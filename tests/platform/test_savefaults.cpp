// Every save of the file layer, run with its system calls failing or cut short one at a time.
// The calls are swapped through the layer's own seam, so the real save path is what fails; the
// databases' own calls go through the tests' SQLite file layer that wraps the real one.
#include "databasework.h"
#include "platform/database.h"
#include "platform/inifile.h"
#include "platform/savecalls.h"
#include "platform/settingsstore.h"
#include "platform/textfile.h"
#include "support/faultvfs.h"
#include "support/registerfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the swapped calls do: fail the n-th call of one kind with an error, hand the data over
// in chunks so that a large file takes several writes, or end the process at a step.
struct Plan {
    QByteArray call;
    int error = 0;
    int failAt = 1;
    int calls = 0;
    std::int64_t chunk = 64 * 1024;
    int killAt = 0; // steps are "before" and "after" each call, counted from 1
    int steps = 0;
};
Plan plan;

bool failsNow(const char* call)
{
    if (plan.killAt > 0 && ++plan.steps == plan.killAt)
        _exit(0);
    return plan.call == call && ++plan.calls == plan.failAt;
}

void afterCall()
{
    if (plan.killAt > 0 && ++plan.steps == plan.killAt)
        _exit(0);
}

using textfile::FileHandle;
const textfile::SaveCalls real = textfile::realSaveCalls();

int openCall(const QString& path, const QString& replacing, FileHandle* file)
{
    if (failsNow("open"))
        return plan.error;
    const int r = real.open(path, replacing, file);
    afterCall();
    return r;
}
int writeCall(FileHandle file, const char* data, std::int64_t size, std::int64_t* written)
{
    if (failsNow("write"))
        return plan.error;
    const int r = real.write(file, data, std::min(size, plan.chunk), written);
    afterCall();
    return r;
}
int syncCall(FileHandle)
{
    if (failsNow("sync"))
        return plan.error;
    afterCall(); // the test's files need not reach the disk: a kill is not a power cut
    return 0;
}
int closeCall(FileHandle file)
{
    if (failsNow("close")) {
        real.close(file); // a failed close still releases the file
        return plan.error;
    }
    const int r = real.close(file);
    afterCall();
    return r;
}
int renameCall(const QString& from, const QString& to)
{
    if (failsNow("rename"))
        return plan.error;
    const int r = real.rename(from, to);
    afterCall();
    return r;
}

struct Injected {
    explicit Injected(Plan p)
    {
        plan = std::move(p);
        textfile::saveCalls() = {&openCall, &writeCall, &syncCall, &closeCall, &renameCall};
    }
    ~Injected()
    {
        textfile::saveCalls() = real;
        plan = {}; // the databases' layer stays in place and must fail nothing more
    }
    Injected(const Injected&) = delete;
    Injected& operator=(const Injected&) = delete;
};

enum class Saver { TextFile, Settings, Ini };

// One save of the given kind that changes the file; the content grows to about `size` bytes.
bool save(Saver saver, const QString& path, const QString& content, QString* error)
{
    switch (saver) {
    case Saver::TextFile:
        return textfile::writeLines(path, content.split(u'\n'), error);
    case Saver::Settings:
        return SettingsStore(path).write(QStringLiteral("Club Comments"), content);
    case Saver::Ini:
        return IniFile(path).write(QStringLiteral("Avery - 5161"), QStringLiteral("Comment"),
                                   content);
    }
    return false;
}

QString contentOf(const char* tag, qsizetype size)
{
    QString text = QStringLiteral("%1 ").arg(QLatin1String(tag));
    while (text.size() < size)
        text += QStringLiteral("Header Heeler 04.5 ");
    return text;
}

QStringList namesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

const char* fileNameOf(Saver saver)
{
    switch (saver) {
    case Saver::TextFile:
        return "R$TR001.DAT";
    case Saver::Settings:
        return "Corravin.settings";
    case Saver::Ini:
        return "LABELS.INI";
    }
    return "";
}

// ---- The databases' calls ------------------------------------------------------------------

// SQLite's file layer with each write-class call (open, write, sync, truncate, delete, close)
// failing or ending the process by the same plan.
const char* nameOf(faultvfs::Call call)
{
    using faultvfs::Call;
    switch (call) {
    case Call::Open:
        return "open";
    case Call::Write:
        return "write";
    case Call::Truncate:
        return "truncate";
    case Call::Sync:
        return "sync";
    case Call::Delete:
        return "delete";
    case Call::Close:
        return "close";
    }
    return "";
}

int databaseFailure(faultvfs::Call call)
{
    using faultvfs::Call;
    switch (call) {
    case Call::Open:
        return SQLITE_CANTOPEN;
    case Call::Write:
        return plan.error == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    case Call::Truncate:
        return SQLITE_IOERR_TRUNCATE;
    case Call::Sync:
        return SQLITE_IOERR_FSYNC;
    case Call::Delete:
        return SQLITE_IOERR_DELETE;
    case Call::Close:
        return SQLITE_IOERR_CLOSE;
    }
    return SQLITE_IOERR;
}

// The code a failing call returns: SQLITE_OK when the call goes through.
int databaseCall(faultvfs::Call call, bool)
{
    return failsNow(nameOf(call)) ? databaseFailure(call) : SQLITE_OK;
}

// Registered once, as the default, before the first database is opened.
void installFaultVfs()
{
    faultvfs::install({.failure = &databaseCall, .after = [](faultvfs::Call) { afterCall(); }});
}

QStringList leftoversIn(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral("*~saving*")}, QDir::Files | QDir::Hidden);
}

} // namespace

Q_DECLARE_METATYPE(Work)

Q_DECLARE_METATYPE(Saver)

class TestSaveFaults : public QObject {
    Q_OBJECT
private:
    static void addSavers()
    {
        QTest::addColumn<Saver>("saver");
        QTest::addColumn<int>("size");
    }
    static QList<std::pair<const char*, Saver>> savers()
    {
        return {{"text file", Saver::TextFile}, {"settings", Saver::Settings}, {"ini", Saver::Ini}};
    }
    static QList<std::pair<const char*, int>> sizes()
    {
        return {{"small", 200}, {"large", 256 * 1024}};
    }

private Q_SLOTS:
    void failedCallKeepsOldFileAndReports_data()
    {
        addSavers();
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("failAt");
        const QList<QByteArray> calls = {"open", "write", "sync", "close", "rename"};
        const QList<std::pair<const char*, int>> errors = {{"ENOSPC", ENOSPC}, {"EIO", EIO}};
        for (const auto& [saverName, saver] : savers()) {
            for (const QByteArray& call : calls) {
                for (const auto& [errorName, error] : errors) {
                    for (const auto& [sizeName, size] : sizes()) {
                        // A large file fails on its second write, after a part went out.
                        const int failAt = call == "write" && size > 200 ? 2 : 1;
                        QTest::addRow("%s %s %s %s", saverName, call.constData(), errorName,
                                      sizeName)
                            << saver << size << call << error << failAt;
                    }
                }
            }
        }
    }
    void failedCallKeepsOldFileAndReports()
    {
        QFETCH(Saver, saver);
        QFETCH(int, size);
        QFETCH(QByteArray, call);
        QFETCH(int, error);
        QFETCH(int, failAt);
        QTemporaryDir dir;
        const QString path = dir.filePath(QLatin1String(fileNameOf(saver)));
        QVERIFY(save(saver, path, contentOf("old", size), nullptr));
        const QByteArray old = bytesOf(path);
        const QStringList namesBefore = namesIn(dir);

        QString message;
        bool saved = false;
        {
            Injected faults({call, error, failAt});
            saved = save(saver, path, contentOf("new", size), &message);
            QCOMPARE(plan.calls, failAt); // the fault was really reached
        }
        QVERIFY2(!saved, "a failed save was reported as saved");
        if (saver == Saver::TextFile)
            QVERIFY(message.contains(QString::fromLocal8Bit(std::strerror(error))));
        QVERIFY2(bytesOf(path) == old, "the old file was not kept byte for byte");
        QCOMPARE(namesIn(dir), namesBefore); // no temporary file left behind
    }

    void killedSaveLeavesOldOrNewFile_data()
    {
        addSavers();
        for (const auto& [saverName, saver] : savers()) {
            for (const auto& [sizeName, size] : sizes())
                QTest::addRow("%s %s", saverName, sizeName) << saver << size;
        }
    }
    void killedSaveLeavesOldOrNewFile()
    {
        QFETCH(Saver, saver);
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(QLatin1String(fileNameOf(saver)));
        QVERIFY(save(saver, path, contentOf("new", size), nullptr));
        const QByteArray fresh = bytesOf(path);
        const QStringList names = namesIn(dir);

        bool finished = false;
        int sawOld = 0;
        int sawNew = 0;
        for (int killAt = 1; !finished && killAt < 200; ++killAt) {
            QFile::remove(path);
            QVERIFY(save(saver, path, contentOf("old", size), nullptr));
            const QByteArray old = bytesOf(path);
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                Plan p;
                p.killAt = killAt;
                Injected steps(p);
                save(saver, path, contentOf("new", size), nullptr);
                _exit(3); // the save ran to its end before the step came
            }
            int status = 0;
            QCOMPARE(waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            finished = WEXITSTATUS(status) == 3;
            const QByteArray now = bytesOf(path);
            QVERIFY2(now == old || now == fresh,
                     qPrintable(QStringLiteral("killed at step %1: a part file").arg(killAt)));
            (now == old ? sawOld : sawNew) += 1;
            textfile::removeLeftovers(dir.path());
            QCOMPARE(namesIn(dir), names);
        }
        QVERIFY(finished);
        QVERIFY(sawOld > 0 && sawNew > 0);
    }

    void initTestCase() { installFaultVfs(); }

    // Every write-class call of the work fails in turn, with a full disk and with a disk error:
    // the work is done whole or not at all, leaves no temporary file, and works once more after.
    void failedDatabaseCallLeavesWorkingFiles_data()
    {
        QTest::addColumn<Work>("work");
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<int>("error");
        const QList<std::pair<const char*, Work>> works = {
            {"tournament database", Work::TournamentDatabase},
            {"lost tournament database", Work::LostTournamentDatabase},
            {"first start", Work::FirstStart},
            {"on-account check-in", Work::OnAccountCheckIn}};
        const QList<QByteArray> calls = {"open",   "write", "sync",  "truncate",
                                         "delete", "close", "rename"};
        for (const auto& [workName, work] : works) {
            for (const QByteArray& call : calls) {
                QTest::addRow("%s %s ENOSPC", workName, call.constData()) << work << call << ENOSPC;
                QTest::addRow("%s %s EIO", workName, call.constData()) << work << call << EIO;
            }
        }
    }
    void failedDatabaseCallLeavesWorkingFiles()
    {
        QFETCH(Work, work);
        QFETCH(QByteArray, call);
        QFETCH(int, error);
        const DatabaseWork w = databaseWork(work);
        for (int failAt = 1;; ++failAt) {
            TestProgram p;
            w.setUp(p);
            bool reached = false;
            {
                Injected faults({call, error, failAt});
                try {
                    w.run(p);
                } catch (const DatabaseError&) {
                    // the windows tell the operator; what counts here is what is on disk
                }
                reached = plan.calls >= failAt;
            }
            const QString at = QStringLiteral(" (call %1)").arg(failAt);
            QVERIFY2(leftoversIn(p.dir()).isEmpty(),
                     qPrintable(leftoversIn(p.dir()).join(u' ') + at));
            const QString consistent = w.consistent(p);
            QVERIFY2(consistent.isEmpty(), qPrintable(consistent + at));
            const QString works = w.worksAfter(p);
            QVERIFY2(works.isEmpty(), qPrintable(works + at));
            if (!reached)
                break;
        }
    }

    // The work killed at every step: what is on disk is consistent, and after a restart the
    // work can be done.
    void killedDatabaseWorkLeavesWorkingFiles_data()
    {
        QTest::addColumn<Work>("work");
        QTest::newRow("tournament database") << Work::TournamentDatabase;
        QTest::newRow("lost tournament database") << Work::LostTournamentDatabase;
        QTest::newRow("first start") << Work::FirstStart;
        QTest::newRow("on-account check-in") << Work::OnAccountCheckIn;
    }
    void killedDatabaseWorkLeavesWorkingFiles()
    {
        QFETCH(Work, work);
        const DatabaseWork w = databaseWork(work);
        bool finished = false;
        for (int killAt = 1; !finished && killAt < 1000; ++killAt) {
            TestProgram p;
            w.setUp(p);
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                Plan steps;
                steps.killAt = killAt;
                Injected faults(steps);
                try {
                    w.run(p);
                } catch (const DatabaseError&) {
                }
                _exit(3);
            }
            int status = 0;
            QCOMPARE(waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            finished = WEXITSTATUS(status) == 3;
            const QString at = QStringLiteral(" (killed at step %1)").arg(killAt);
            const QString consistent = w.consistent(p);
            QVERIFY2(consistent.isEmpty(), qPrintable(consistent + at));
            const QString works = w.worksAfter(p);
            QVERIFY2(works.isEmpty(), qPrintable(works + at));
        }
        QVERIFY(finished);
    }
};

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "test_savefaults.moc"
