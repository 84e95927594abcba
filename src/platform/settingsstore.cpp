#include "platform/settingsstore.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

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
    return seenEquals && !name.isEmpty();
}

} // namespace

SettingsStore::SettingsStore(QString filePath) : path_(std::move(filePath))
{
    load();
}

void SettingsStore::load()
{
    values_.clear();
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString content = utf8.decode(bytes);
    if (utf8.hasError() || bytes.contains('\0'))
        return; // not a settings file of ours: read as empty
    const QStringList lines = content.split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        QString name;
        QString text;
        if (!parseLine(line, name, text))
            continue; // a damaged line is passed over; the rest still counts
        const qsizetype at = indexOf(name);
        if (at >= 0)
            values_[at].second = text;
        else
            values_.append({name, text});
    }
}

qsizetype SettingsStore::indexOf(const QString& name) const
{
    for (qsizetype i = 0; i < values_.size(); ++i) {
        if (values_[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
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

void SettingsStore::write(const QString& name, const QString& text)
{
    if (name.isEmpty())
        return;
    const qsizetype at = indexOf(name);
    if (at >= 0) {
        if (values_[at].second == text)
            return;
        values_[at].second = text;
    } else {
        values_.append({name, text});
    }
    save();
}

void SettingsStore::save() const
{
    QByteArray bytes = "# Corravin settings: Name=Text, one a line; names ignore case.\n";
    for (const auto& [name, text] : values_)
        bytes += (escape(name, true) + u'=' + escape(text, false) + u'\n').toUtf8();
    QSaveFile file(path_);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}
