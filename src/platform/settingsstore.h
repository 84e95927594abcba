#pragma once

#include <QHash>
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
    using Values = QList<QPair<QString, QString>>;

    // The file is read once here, line by line; a line that is not UTF-8 is read as
    // Windows-1252 and a damaged line is passed over. A missing file reads as empty; so does one
    // that exists but cannot be read, which is then kept (see unreadable()).
    explicit SettingsStore(QString filePath);

    // The text stored under the name, or empty text when there is none.
    QString read(const QString& name) const;

    // Stores the text under the name, replacing any earlier value, and rewrites the file
    // atomically. False when the file could not be written: the old file stays as it was and
    // the value still holds for this run.
    bool write(const QString& name, const QString& text);
    // Stores several values with one rewrite of the file.
    bool write(const Values& values);

    bool contains(const QString& name) const;
    QString filePath() const { return path_; }

    // The file exists but could not be read (no rights, a read error, not text). Before the
    // first write replaces it, it is kept under keptCopyPath(); when no copy can be made the
    // file is not replaced at all.
    bool unreadable() const { return unreadable_; }
    QString keptCopyPath() const { return keptCopy_; }

    // The values in the order they were first written (for tests and diagnostics).
    QList<QPair<QString, QString>> values() const { return values_; }

    static QString fileName() { return QStringLiteral("Corravin.settings"); }

private:
    void load();
    bool save();
    bool keepUnreadableFile();
    bool store(const QString& name, const QString& text);
    qsizetype indexOf(const QString& name) const;

    QString path_;
    Values values_;
    QHash<QString, qsizetype> index_; // case-folded name -> position in values_
    bool unreadable_ = false;
    QString keptCopy_;
};
