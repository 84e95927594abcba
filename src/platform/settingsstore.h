#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The program's one settings key: named text values kept in a file of the program directory.
//
// File format: UTF-8 text, one value a line as  Name=Text . In names and texts a backslash
// escapes itself ("\\"), a line feed ("\n") and a carriage return ("\r"); in names also "=" ("\=").
// Lines starting with "#" are comments. Names compare without regard to case.
class SettingsStore {
public:
    // The file is read once here; a missing, unreadable or damaged file reads as empty.
    explicit SettingsStore(QString filePath);

    // The text stored under the name, or empty text when there is none.
    QString read(const QString& name) const;

    // Stores the text under the name, replacing any earlier value, and rewrites the file
    // atomically. A file that cannot be written is skipped silently: the value still holds for
    // this run.
    void write(const QString& name, const QString& text);

    bool contains(const QString& name) const;
    QString filePath() const { return path_; }

    // The values in the order they were first written (for tests and diagnostics).
    QList<QPair<QString, QString>> values() const { return values_; }

    static QString fileName() { return QStringLiteral("Corravin.settings"); }

private:
    void load();
    void save() const;
    qsizetype indexOf(const QString& name) const;

    QString path_;
    QList<QPair<QString, QString>> values_;
};
