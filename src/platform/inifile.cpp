#include "platform/inifile.h"

#include "platform/textfile.h"

namespace {

bool sectionHeader(const QString& line, QString* name = nullptr)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'[') || !t.contains(u']'))
        return false;
    if (name)
        *name = t.mid(1, t.indexOf(u']') - 1).trimmed();
    return true;
}

bool keyLine(const QString& line, QString* key, QString* value = nullptr)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    if (value) {
        QString v = t.mid(eq + 1).trimmed();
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

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QStringList IniFile::lines() const
{
    return textfile::readLines(path_).value_or(QStringList());
}

bool IniFile::save(const QStringList& lines) const
{
    return textfile::writeLines(textfile::resolveCase(path_), lines);
}

QString IniFile::read(const QString& section, const QString& key, const QString& fallback) const
{
    bool inSection = false;
    for (const QString& line : lines()) {
        QString name;
        if (sectionHeader(line, &name)) {
            inSection = same(name, section);
            continue;
        }
        QString k;
        QString v;
        if (inSection && keyLine(line, &k, &v) && same(k, key))
            return v;
    }
    return fallback;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value)
{
    if (key.trimmed().isEmpty() || section.trimmed().isEmpty())
        return false;
    QStringList all = lines();
    const QString entry = key.trimmed() + u'=' + value;
    qsizetype sectionAt = -1;
    qsizetype lastInSection = -1;
    for (qsizetype i = 0; i < all.size(); ++i) {
        QString name;
        if (sectionHeader(all[i], &name)) {
            if (sectionAt >= 0)
                break;
            if (same(name, section)) {
                sectionAt = i;
                lastInSection = i;
            }
            continue;
        }
        if (sectionAt < 0)
            continue;
        QString k;
        if (keyLine(all[i], &k) && same(k, key)) {
            all[i] = entry;
            return save(all);
        }
        if (!all[i].trimmed().isEmpty())
            lastInSection = i;
    }
    if (sectionAt < 0) {
        all.append(u'[' + section.trimmed() + u']');
        all.append(entry);
    } else {
        all.insert(lastInSection + 1, entry);
    }
    return save(all);
}

bool IniFile::remove(const QString& section, const QString& key)
{
    QStringList all = lines();
    bool inSection = false;
    for (qsizetype i = 0; i < all.size(); ++i) {
        QString name;
        if (sectionHeader(all[i], &name)) {
            inSection = same(name, section);
            continue;
        }
        QString k;
        if (inSection && keyLine(all[i], &k) && same(k, key)) {
            all.removeAt(i);
            return save(all);
        }
    }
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
    bool inSection = false;
    for (const QString& line : lines()) {
        QString name;
        if (sectionHeader(line, &name)) {
            inSection = same(name, section);
            continue;
        }
        QString k;
        if (inSection && keyLine(line, &k))
            names.append(k);
    }
    return names;
}
