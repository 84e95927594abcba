#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Section/key access to an INI file the way the label stocks were always kept: section and key
// names compare without regard to case, blanks around names and values are dropped, a missing
// file reads as empty, and a write creates the file, the section or the key as needed while
// keeping every other line (comments included) as it was.
class IniFile {
public:
    explicit IniFile(QString path);

    QString read(const QString& section, const QString& key,
                 const QString& fallback = QString()) const;
    // Writes one key; an empty key name is refused. Returns false when the file cannot be written.
    bool write(const QString& section, const QString& key, const QString& value);
    // Writes several keys of one section in the given order with a single rewrite of the file, so
    // that a failed write leaves none of them changed. Returns false as write() does.
    bool write(const QString& section, const QList<QPair<QString, QString>>& entries);
    // Removes a key (nothing happens when it is missing).
    bool remove(const QString& section, const QString& key);

    QStringList sections() const;
    QStringList keys(const QString& section) const;
    QString path() const { return path_; }

private:
    QStringList lines() const;
    bool save(const QStringList& lines) const;

    QString path_;
};
