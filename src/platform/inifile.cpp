/*
 * Reads and edits an INI file as a list of lines. Each public call rereads the whole file through
 * lines(), and keyLines pairs every key line with the section heading above it. Edits change that
 * list and write it all back through save. Names compare trimmed and without regard to case
 * through same(), and for read, remove and replace the first match in file order wins.
 */
#include "platform/inifile.h"

#include "platform/textfile.h"

namespace {

bool sectionHeader(const QString& line, QString* name = nullptr)
{
    const QString t = line.trimmed();
    // A header needs '[' first and a ']' somewhere; text after the first ']' is dropped, so
    // "[Stock] ; note" names "Stock".
    if (!t.startsWith(u'[') || !t.contains(u']'))
        return false;
    if (name)
        *name = t.mid(1, t.indexOf(u']') - 1).trimmed();
    return true;
}

bool keyLine(const QString& line, QString* key, QString* value = nullptr)
{
    const QString t = line.trimmed();
    // Lines beginning with ';' are comments.
    if (t.isEmpty() || t.startsWith(u';'))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    // A line with no '=' or with '=' first has no key name and is not a key line.
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    if (value) {
        QString v = t.mid(eq + 1).trimmed();
        // A single pair of matching quotes is stripped: 'abc' gives abc, while a lone quote or
        // mismatched quotes stay as written.
        if (v.size() >= 2 && ((v.startsWith(u'"') && v.endsWith(u'"')) ||
                              (v.startsWith(u'\'') && v.endsWith(u'\''))))
            v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return true;
}

bool same(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path))
{
}

QStringList IniFile::lines() const
{
    // A missing or unreadable file reads as no lines.
    return textfile::readLines(path_).value_or(QStringList());
}

bool IniFile::save(const QStringList& lines) const
{
    return textfile::writeLines(textfile::resolveCase(path_), lines);
}

namespace {

struct KeyLine {
    qsizetype line;
    QString section;
    QString key;
    QString value;
};

// Every key line of the file with the section it stands in.
QList<KeyLine> keyLines(const QStringList& lines)
{
    QList<KeyLine> found;
    QString section;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (sectionHeader(lines[i], &name)) {
            section = name;
            continue;
        }
        KeyLine k{i, section, {}, {}};
        // Key lines above the first header, or under a header with an empty name such as "[]",
        // belong to no section and are skipped.
        if (!section.isEmpty() && keyLine(lines[i], &k.key, &k.value))
            found.append(k);
    }
    return found;
}

} // namespace

QString IniFile::read(const QString& section, const QString& key, const QString& fallback) const
{
    for (const KeyLine& k : keyLines(lines())) {
        if (same(k.section, section) && same(k.key, key))
            return k.value;
    }
    return fallback;
}

bool IniFile::remove(const QString& section, const QString& key)
{
    QStringList all = lines();
    for (const KeyLine& k : keyLines(all)) {
        if (same(k.section, section) && same(k.key, key)) {
            // Only the first matching line is removed; any later duplicate stays.
            all.removeAt(k.line);
            return save(all);
        }
    }
    // A missing key leaves the file unwritten and counts as success.
    return true;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const QString& line : lines()) {
        QString name;
        if (sectionHeader(line, &name))
            names.append(name);
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    for (const KeyLine& k : keyLines(lines())) {
        if (same(k.section, section))
            names.append(k.key);
    }
    return names;
}

namespace {

// Sets one key within the lines: replaced where it stands, else appended to its section (after
// its last non-blank line), else in a new section at the end.
void setKey(QStringList& all, const QString& section, const QString& key, const QString& value)
{
    // The key is trimmed, but the value is written exactly as given, with no quoting.
    const QString entry = key.trimmed() + u'=' + value;
    for (const KeyLine& k : keyLines(all)) {
        if (same(k.section, section) && same(k.key, key)) {
            all[k.line] = entry;
            return;
        }
    }
    qsizetype insertAt = -1;
    bool inSection = false;
    // The new line goes after the section's last non-blank line, e.g. ["[A]", "x=1", "", "[B]"]
    // with key y gives insertAt 2, so the blank line stays before [B]; comment lines count as
    // non-blank, and only the section's first occurrence is used.
    for (qsizetype i = 0; i < all.size(); ++i) {
        QString name;
        if (sectionHeader(all[i], &name)) {
            if (inSection)
                break;
            inSection = same(name, section);
            if (inSection)
                insertAt = i + 1;
        } else if (inSection && !all[i].trimmed().isEmpty()) {
            insertAt = i + 1;
        }
    }
    if (insertAt < 0) {
        // The section is created under its trimmed name.
        all.append(u'[' + section.trimmed() + u']');
        all.append(entry);
    } else {
        all.insert(insertAt, entry);
    }
}

} // namespace

bool IniFile::write(const QString& section, const QList<QPair<QString, QString>>& entries)
{
    // Every name is checked before anything changes, so one bad entry refuses the whole write and
    // leaves the file untouched.
    if (section.trimmed().isEmpty())
        return false;
    for (const auto& [key, value] : entries) {
        if (key.trimmed().isEmpty())
            return false;
    }
    QStringList all = lines();
    // Entries are applied in order, so a key given twice ends with its last value, because the
    // second setKey replaces the line the first one added.
    for (const auto& [key, value] : entries)
        setKey(all, section, key, value);
    return save(all);
}

bool IniFile::write(const QString& section, const QString& key, const QString& value)
{
    return write(section, {{key, value}});
}
