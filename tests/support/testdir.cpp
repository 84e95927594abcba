/*
 * Builds TestProgram: a temporary program directory, and an AppContext whose prompter, help
 * viewer, printing, clock, random source and settings are test versions. Also holds the helpers
 * for copying source-tree files in and for comparing output with golden files.
 */
#include "support/testdir.h"

#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QTest>

TestProgram::TestProgram()
{
    ctx.state.programDirectory = startup::programDirectory(temp_.path());
    auto prompter = std::make_unique<ScriptedPrompter>();
    // Each raw pointer is taken before ownership moves into ctx, so the accessors reach the object
    // ctx owns for as long as the TestProgram lives.
    prompter_ = prompter.get();
    ctx.prompter = std::move(prompter);
    auto help = std::make_unique<RecordingHelpViewer>();
    help_ = help.get();
    ctx.help = std::move(help);
    auto printing = std::make_unique<RecordingPrintService>();
    printing_ = printing.get();
    ctx.printing = std::move(printing);
    // A fixed time and a fixed seed give the same dates and draws on every run.
    auto clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 5, 26), QTime(9, 30)));
    clock_ = clock.get();
    ctx.clock = std::move(clock);
    ctx.random = std::make_unique<SeededRandom>(20260526);
    ctx.settings = std::make_unique<SettingsStore>(dir() + SettingsStore::fileName());
    ctx.state.helpFile = dir() + startup::helpFileName();
    ctx.state.mainDatabasePath = dir() + QStringLiteral("Rodeo.MDB");
}

QString TestProgram::startUp()
{
    return startup::run(ctx, dir());
}

void TestProgram::copyFrom(const QString& sourceFolder)
{
    const QDir from(sourcePath(sourceFolder));
    const QStringList names = from.entryList(QDir::Files);
    for (const QString& name : names) {
        // The old file goes first because QFile::copy does not overwrite. Owner read and write are
        // then set, so the test can change and delete copies of read-only sources.
        QFile::remove(path(name));
        QFile::copy(from.filePath(name), path(name));
        QFile(path(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

QString TestProgram::sourcePath(const QString& relative)
{
    return QStringLiteral(CORRAVIN_SOURCE_DIR "/") + relative;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void compareWithGolden(const QString& text, const QString& goldenFile)
{
    const QString path = TestProgram::sourcePath(goldenFile);
    QFile f(path);
    // With the variable set, the golden file is rewritten and nothing is compared.
    if (qEnvironmentVariableIsSet("CORRAVIN_WRITE_GOLDEN")) {
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return;
    }
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
    const QStringList expected = QString::fromUtf8(f.readAll()).split(u'\n');
    const QStringList actual = text.split(u'\n');
    // Lines are compared one by one so that a failure names the first line that differs; the count
    // check afterwards still catches a missing or extra tail.
    for (int i = 0; i < std::min(expected.size(), actual.size()); ++i)
        QCOMPARE(actual[i], expected[i]);
    QCOMPARE(actual.size(), expected.size());
}
