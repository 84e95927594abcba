#include "labels/labelstore.h"

#include "platform/inifile.h"
#include "platform/numbertext.h"
#include "platform/settingsstore.h"
#include "platform/textfile.h"

#include <QFile>
#include <QSaveFile>

namespace labelstore {
namespace {

// The fourteen numeric keys in the order a stock is written.
struct NumberKey {
    const char* key;
    float LabelStock::*length;
    int LabelStock::*count;
};

constexpr NumberKey kNumberKeys[] = {
    {"Columns", nullptr, &LabelStock::columns},
    {"Rows", nullptr, &LabelStock::rows},
    {"LabelHeight", &LabelStock::labelHeight, nullptr},
    {"LabelWidth", &LabelStock::labelWidth, nullptr},
    {"PageHeight", &LabelStock::pageHeight, nullptr},
    {"PageWidth", &LabelStock::pageWidth, nullptr},
    {"ColumnSpacing", &LabelStock::columnSpacing, nullptr},
    {"RowSpacing", &LabelStock::rowSpacing, nullptr},
    {"MarginL", &LabelStock::marginL, nullptr},
    {"MarginT", &LabelStock::marginT, nullptr},
    {"OffSetL", &LabelStock::offSetL, nullptr},
    {"OffSetR", &LabelStock::offSetR, nullptr},
    {"OffSetT", &LabelStock::offSetT, nullptr},
    {"OffSetB", &LabelStock::offSetB, nullptr},
};

const QString kFeedTypeKey = QStringLiteral("FeedType");

QString trimmedRight(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// A stock value is read as the longest leading number of at most 127 characters.
double valueOf(const QString& text)
{
    return numbertext::decimalValue(text.left(127));
}

int countOf(double value)
{
    // Counts were kept in single precision; anything beyond an int is no real sheet.
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483647.0)
        return -2147483647;
    return static_cast<int>(value);
}

} // namespace

QString ListEntry::stockName() const
{
    const qsizetype eq = line.indexOf(u'=');
    return trimmedRight(eq < 0 ? line : line.left(eq));
}

QString ListEntry::description() const
{
    const qsizetype eq = line.indexOf(u'=');
    return (eq < 0 ? QString() : line.mid(eq + 1)).trimmed();
}

namespace {

// Where the list stands in the lines: its heading (or the line count when it has none) and the
// line after its last entry.
struct ListPlace {
    qsizetype heading;
    qsizetype end;
};

ListPlace listPlace(const QStringList& lines)
{
    qsizetype i = 0;
    while (i < lines.size() && !lines[i].startsWith(QLatin1String("[Labels]")))
        ++i;
    ListPlace place{i, i + 1};
    for (++i; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(u'[') || line.startsWith(u' '))
            break;
        if (!line.isEmpty())
            place.end = i + 1;
    }
    return place;
}

QList<ListEntry> entriesOf(const QStringList& lines)
{
    QList<ListEntry> entries;
    const ListPlace place = listPlace(lines);
    for (qsizetype i = place.heading + 1; i < place.end && i < lines.size(); ++i) {
        if (!lines[i].isEmpty()) // a blank line between the list and the next section is no stock
            entries.append({lines[i]});
    }
    return entries;
}

} // namespace

QList<ListEntry> readList(const QString& iniPath)
{
    return entriesOf(textfile::readLines(textfile::resolveCase(iniPath)).value_or(QStringList()));
}

bool addToList(const QString& iniPath, const QString& stockName)
{
    const QString path = textfile::resolveCase(iniPath);
    QStringList lines = textfile::readLines(path).value_or(QStringList());
    const QString name = trimmedRight(stockName);
    for (const ListEntry& entry : entriesOf(lines)) {
        // Stock sections are found without regard to case, so the list matches them alike.
        if (entry.stockName().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    // The description is what the selection window shows and finds the current stock by.
    const QString line = name + u'=' + shownName(name);
    const ListPlace place = listPlace(lines);
    if (place.heading >= lines.size())
        lines << QStringLiteral("[Labels]") << line;
    else
        lines.insert(place.end, line);
    return textfile::writeLines(path, lines);
}

void readStock(const QString& iniPath, LabelStock& stock)
{
    const IniFile ini(textfile::resolveCase(iniPath));
    for (const NumberKey& k : kNumberKeys) {
        const double value = valueOf(ini.read(stock.name, QLatin1String(k.key)));
        if (k.length)
            stock.*k.length = static_cast<float>(value);
        else
            stock.*k.count = countOf(value);
    }
    stock.feedType = ini.read(stock.name, kFeedTypeKey).left(127);
}

bool writeStock(const QString& iniPath, SettingsStore& settings, const LabelStock& stock)
{
    settings.write(QStringLiteral("Label Description"), stock.name);
    QList<QPair<QString, QString>> entries;
    for (const NumberKey& k : kNumberKeys) {
        const double value = k.length ? double(stock.*k.length) : double(stock.*k.count);
        entries.append({QLatin1String(k.key), numbertext::signedForm(value)});
    }
    entries.append({kFeedTypeKey, stock.feedType});
    IniFile ini(textfile::resolveCase(iniPath));
    return ini.write(stock.name, entries);
}

QString nameProblem(const QString& name)
{
    const QString t = name.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Please enter a Label Description.");
    if (t.compare(QLatin1String("Labels"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("\"Labels\" is the list of label stocks and cannot name a stock.");
    for (const QChar c : t) {
        if (c == u'[' || c == u']' || c.category() == QChar::Other_Control)
            return QStringLiteral("A Label Description cannot contain [ or ].");
    }
    // The list of stocks names a stock by the text before its first "=".
    if (t.contains(u'='))
        return QStringLiteral("A Label Description cannot contain =.");
    return {};
}

QString shownName(const QString& name)
{
    QString shown = name;
    const qsizetype dash = shown.indexOf(u'-');
    if (dash >= 0)
        shown[dash] = u' ';
    return shown;
}

QByteArray shippedFile()
{
    QFile file(QStringLiteral(":/corravin/LABELS.INI"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Ensure ensureFile(const QString& programDirectory)
{
    if (textfile::exists(programDirectory + fileName()))
        return Ensure::Present;
    const QByteArray shipped = shippedFile();
    QSaveFile file(programDirectory + fileName());
    if (shipped.isEmpty() || !file.open(QIODevice::WriteOnly) ||
        file.write(shipped) != shipped.size() || !file.commit())
        return Ensure::Failed;
    return Ensure::Recreated;
}

} // namespace labelstore
