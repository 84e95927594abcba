// Every save of the file layer, run with its system calls failing or cut short one at a time.
// The calls are swapped through the layer's own seam, so the real save path is what fails.
#include "platform/inifile.h"
#include "platform/savecalls.h"
#include "platform/settingsstore.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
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
    size_t chunk = 64 * 1024;
    int killAt = 0; // steps are "before" and "after" each call, counted from 1
    int steps = 0;
};
Plan plan;

bool failsNow(const char* call)
{
    if (plan.killAt > 0 && ++plan.steps == plan.killAt)
        _exit(0);
    if (plan.call != call || ++plan.calls != plan.failAt)
        return false;
    errno = plan.error;
    return true;
}

void afterCall()
{
    if (plan.killAt > 0 && ++plan.steps == plan.killAt)
        _exit(0);
}

const textfile::SaveCalls real = textfile::realSaveCalls();

int openCall(const char* path, int flags, mode_t mode)
{
    if (failsNow("open"))
        return -1;
    const int fd = real.open(path, flags, mode);
    afterCall();
    return fd;
}
ssize_t writeCall(int fd, const void* data, size_t size)
{
    if (failsNow("write"))
        return -1;
    const ssize_t n = real.write(fd, data, std::min(size, plan.chunk));
    afterCall();
    return n;
}
int syncCall(int)
{
    if (failsNow("sync"))
        return -1;
    afterCall(); // the test's files need not reach the disk: a kill is not a power cut
    return 0;
}
int closeCall(int fd)
{
    if (failsNow("close")) {
        real.close(fd); // a failed close still releases the descriptor
        return -1;
    }
    const int r = real.close(fd);
    afterCall();
    return r;
}
int renameCall(const char* from, const char* to)
{
    if (failsNow("rename"))
        return -1;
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
    ~Injected() { textfile::saveCalls() = real; }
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

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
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

} // namespace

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
};

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "test_savefaults.moc"
