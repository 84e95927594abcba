/*
 * Keeps named text settings in memory and in a file with one value per line. load reads the file
 * once at construction, skipping comments and any line parseLine refuses. store keeps values_ in
 * first-written order, and index_ maps each case-folded name to its position there. Each change
 * rewrites the whole file through textfile::writeBytes, escaping names and texts so that no value
 * spans lines; a file that could not be read is first kept under a free name.
 */
#include "platform/settingsstore.h"

#include "platform/durablefile.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A name "x=y" is written as "x\=y", while a text keeps its "=" bare, since parseLine splits only
// at the first unescaped one.
QString escape(const QString& text, bool isName)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (isName && c == u'=')
            out += QStringLiteral("\\=");
        else
            out += c;
    }
    return out;
}

// Splits "Name=Text" at the first unescaped "=" and unescapes both sides. False when the line
// has no such "=" or a stray escape.
bool parseLine(const QString& line, QString& name, QString& text)
{
    QString* target = &name;
    name.clear();
    text.clear();
    bool seenEquals = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'\\') {
            // A backslash at the end of the line has nothing to escape, so the whole line is
            // refused.
            if (++i >= line.size())
                return false;
            const QChar e = line[i];
            if (e == u'n')
                target->append(u'\n');
            else if (e == u'r')
                target->append(u'\r');
            else if (e == u'\\' || e == u'=')
                target->append(e);
            else
                return false;
        } else if (c == u'=' && !seenEquals) {
            seenEquals = true;
            target = &text;
        } else {
            target->append(c);
        }
    }
    // A line such as "=5" has no name and is refused.
    return seenEquals && !name.isEmpty();
}

QString freeCopyName(const QString& path)
{
    QString copy = path + QStringLiteral(".unreadable");
    // Counts up from 2 until no file has the name: path.unreadable, then path.unreadable-2, -3 and
    // so on.
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = path + QStringLiteral(".unreadable-%1").arg(n);
    return copy;
}

} // namespace

SettingsStore::SettingsStore(QString filePath) : path_(std::move(filePath))
{
    load();
}

void SettingsStore::load()
{
    values_.clear();
    index_.clear();
    if (!QFileInfo::exists(path_))
        return;
    const std::optional<QByteArray> bytes = textfile::readBytes(path_);
    // A NUL byte marks the file as not text; the values stay empty.
    if (!bytes || bytes->contains('\0')) {
        unreadable_ = true;
        keptCopy_ = freeCopyName(path_);
        return;
    }
    for (const QString& line : textfile::splitLines(*bytes)) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        QString name;
        QString text;
        if (parseLine(line, name, text))
            store(name, text); // a damaged line is passed over; the rest still counts
    }
}

// Sets the value in memory; false when it already held that text.
bool SettingsStore::store(const QString& name, const QString& text)
{
    // "Color" and "COLOR" share one entry, and the name keeps the spelling it was first stored
    // with.
    const QString key = name.toCaseFolded();
    const auto at = index_.constFind(key);
    if (at == index_.cend()) {
        index_.insert(key, values_.size());
        values_.append({name, text});
        return true;
    }
    QString& stored = values_[*at].second;
    if (stored == text)
        return false;
    stored = text;
    return true;
}

qsizetype SettingsStore::indexOf(const QString& name) const
{
    return index_.value(name.toCaseFolded(), -1);
}

QString SettingsStore::read(const QString& name) const
{
    const qsizetype at = indexOf(name);
    return at >= 0 ? values_[at].second : QString();
}

bool SettingsStore::contains(const QString& name) const
{
    return indexOf(name) >= 0;
}

bool SettingsStore::write(const QString& name, const QString& text)
{
    if (name.isEmpty())
        return false;
    // An unchanged value skips the rewrite and counts as success.
    return !store(name, text) || save();
}

bool SettingsStore::write(const Values& values)
{
    bool changed = false;
    for (const auto& [name, text] : values) {
        // Empty names are skipped rather than failing the whole batch.
        if (!name.isEmpty() && store(name, text))
            changed = true;
    }
    return !changed || save();
}

// A file that could not be read may still hold what the operator needs: it is linked (or, where
// that fails, copied) to a free name before the first save replaces it.
bool SettingsStore::keepUnreadableFile()
{
    if (!unreadable_)
        return true;
    // If the file is gone since load, there is nothing to keep and the flag still clears.
    if (QFileInfo::exists(path_) && !durablefile::link(path_, keptCopy_) &&
        !QFile::copy(path_, keptCopy_))
        return false;
    unreadable_ = false;
    return true;
}

bool SettingsStore::save()
{
    // When the unreadable file can be neither linked nor copied, save refuses, so that file is not
    // overwritten.
    if (!keepUnreadableFile())
        return false;
    QByteArray bytes = "# Corravin settings: Name=Text, one a line; names ignore case.\n";
    for (const auto& [name, text] : values_)
        bytes += (escape(name, true) + u'=' + escape(text, false) + u'\n').toUtf8();
    return textfile::writeBytes(path_, bytes);
}
