/*
 * Turns a jackpot definition, held as typed text, into whole-cent payouts, reads and writes it as
 * a semicolon-separated text file, and shares those payouts among ranked result rows, with tied
 * rows splitting the places they cover. Money is kept as qint64 cents; money::toCents is the one
 * way in from doubles and money::format the way back to dollar text. The preset splits and the
 * jackpot screen's layout and key rules are plain functions, so the dialog only feeds them its
 * widget state.
 */
#include "results/jackpot.h"

#include "platform/numbertext.h"
#include "platform/textfile.h"

#include <QStringList>
#include <cmath>

qint64 JackpotDefinition::payoutCents(int index) const
{
    // Any index outside the amounts list pays 0, so totalPayoutCents stays defined even when
    // amounts is shorter than places.
    if (index < 0 || index >= amounts.size())
        return 0;
    const double amount = numbertext::decimalValue(amounts[index].amount);
    if (!amounts[index].percent)
        return money::toCents(amount);
    // A percentage is taken of the purse as typed: "40" of a purse of "5000" gives 40 / 100 * 5000
    // = 2000 dollars, 200000 cents.
    return money::toCents(amount / 100.0 * numbertext::decimalValue(totalJackpot));
}

qint64 JackpotDefinition::totalPayoutCents() const
{
    qint64 sum = 0;
    // Only the first places entries count; amounts kept for hidden places beyond them are left
    // out.
    for (int i = 0; i < places; ++i)
        sum += payoutCents(i);
    return sum;
}

namespace money {

bool fits(double dollars)
{
    // NaN and infinities fail as well as anything past kMaxCents either way, so no such value
    // reaches llround.
    return std::isfinite(dollars) && std::abs(dollars * 100.0) <= double(kMaxCents);
}

qint64 toCents(double dollars)
{
    // llround rounds to the nearest cent: 19.99 dollars gives 1999.
    return fits(dollars) ? std::llround(dollars * 100.0) : 0;
}

QString format(qint64 cents)
{
    const bool negative = cents < 0;
    // Negating cents + 1 and adding 1 back gives a magnitude even for the most negative qint64
    // without overflow; -300 gives 300.
    const quint64 magnitude = negative ? quint64(-(cents + 1)) + 1 : quint64(cents);
    QString whole = QString::number(magnitude / 100);
    // Commas go in from the right every three digits: "1234567" gets one at 4, then one at 1,
    // giving "1,234,567".
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, u',');
    const QString text =
        QStringLiteral("$%1.%2").arg(whole).arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return negative ? u'-' + text : text;
}

} // namespace money

namespace jackpotfile {

std::optional<JackpotDefinition> read(const QString& path)
{
    const auto lines = textfile::readLines(textfile::resolveCase(path));
    if (!lines)
        return std::nullopt;
    JackpotDefinition def;
    // The first character of the line, the ';' that write puts there, is dropped before splitting;
    // a missing line reads as empty.
    const QStringList head = lines->value(0).mid(1).split(u';');
    // A count below 1 becomes 1 and one above kMaxPlaces becomes kMaxPlaces, so the loop below
    // runs 1 to 30 times.
    def.places = std::clamp(numbertext::wholeValue(head.value(0).trimmed()), 1,
                            JackpotDefinition::kMaxPlaces);
    def.totalJackpot = head.value(1).trimmed();
    for (int i = 0; i < def.places; ++i) {
        const QStringList parts = lines->value(1 + i).mid(1).split(u';');
        JackpotPlace place;
        place.amount = parts.value(0).trimmed();
        // Anything but "$" is a percentage, as the kind was always read.
        place.percent = lines->size() > 1 + i && parts.value(1).trimmed() != QLatin1String("$");
        def.amounts.append(place);
    }
    return def;
}

bool write(const QString& path, const JackpotDefinition& def, QString* error)
{
    const QString sep = QStringLiteral(" ; ");
    QStringList lines;
    // The head line also carries the total payout in dollars, worked out from the amounts; read
    // takes only the first two fields.
    lines.append(u';' + QString::number(def.places) + sep + def.totalJackpot + sep +
                 numbertext::signedForm(double(def.totalPayoutCents()) / 100.0));
    for (int i = 0; i < def.places; ++i) {
        // value(i) yields an empty dollar place when amounts is short, so every place still gets a
        // line.
        const JackpotPlace place = def.amounts.value(i);
        lines.append(u';' + place.amount + sep +
                     (place.percent ? QStringLiteral("%") : QStringLiteral("$")));
    }
    return textfile::writeLines(textfile::resolveCase(path), lines, error);
}

} // namespace jackpotfile

namespace jackpot {

QList<qint64> loadPayouts(const QString& path)
{
    QList<qint64> payouts;
    const auto def = jackpotfile::read(path);
    if (!def)
        return payouts;
    for (int i = 0; i < def->places; ++i)
        payouts.append(def->payoutCents(i));
    return payouts;
}

void awardPrizes(ResultRows& ranked, const QList<qint64>& payouts)
{
    for (ResultRow& row : ranked)
        row.prize.clear();
    const int places = int(payouts.size());
    int cutoff = std::min(int(ranked.size()), places); // rows 0 .. cutoff-1 are paid
    if (cutoff == 0)
        return;
    // The row just past the cut-off is paid too when its total matches the last paid row's: with 3
    // places and rows 3 and 4 tied, cutoff becomes 4.
    while (cutoff < ranked.size() &&
           ranked[cutoff].total.trimmed() == ranked[cutoff - 1].total.trimmed())
        ++cutoff;

    // Works upward from the bottom paid row, taking each run of equal cumulative values as one
    // group.
    int last = cutoff - 1;
    while (last >= 0) {
        int first = last;
        while (first > 0 &&
               ranked[first - 1].cumulative.trimmed() == ranked[last].cumulative.trimmed())
            --first;
        qint64 shared = 0;
        // Only places that exist in payouts are summed, so rows 3 and 4 tied under 3 places share
        // payouts[2] alone.
        for (int place = first; place <= last && place < places; ++place)
            shared += payouts[place];
        const qint64 count = last - first + 1;
        // Floor division, so the odd cents are always a non-negative remainder.
        qint64 each = shared / count;
        // 100001 cents over 3 rows gives each 33333 and odd 2; -5 over 2 gives odd -1, corrected
        // to odd 1 and each -3.
        qint64 odd = shared % count;
        if (odd < 0) {
            odd += count;
            --each;
        }
        for (int r = first; r <= last; ++r)
            ranked[r].prize = money::format(each + (r - first < odd ? 1 : 0));
        last = first - 1;
    }
}

} // namespace jackpot

namespace payoutpresets {

static Preset make(const QList<int>& percents)
{
    QStringList parts;
    for (int percent : percents)
        parts.append(QString::number(percent));
    return {QString::number(percents.size()) + QStringLiteral(" Places: ") + parts.join(u'/'),
            percents};
}

const QList<Preset>& all()
{
    // Built once, on the first call, and shared by every later caller.
    static const QList<Preset> presets = {
        make({40, 30, 20, 10}),
        make({29, 24, 19, 14, 9, 5}),
        make({23, 20, 17, 14, 11, 8, 5, 2}),
    };
    return presets;
}

void apply(JackpotDefinition& definition, const Preset& preset)
{
    definition.places = int(preset.percents.size());
    // Grows amounts so it holds at least places entries, as JackpotDefinition requires.
    while (definition.amounts.size() < definition.places)
        definition.amounts.append(JackpotPlace{});
    for (int i = 0; i < definition.places; ++i)
        definition.amounts[i] = {QString::number(preset.percents[i]), true};
}

} // namespace payoutpresets

namespace jackpotscreen {

QString placeCaption(int place)
{
    const int lastTwo = place % 100;
    const char* suffix = "th";
    // 11, 12 and 13, and likewise 111 to 113, keep "th"; 21 gets "st" and 22 "nd".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (place % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return QString::number(place) + QLatin1String(suffix) + QStringLiteral(" Place");
}

int blockLeft(int place)
{
    // Ten blocks to a row, 960 twips apart from 240: place 12 starts at 1200, in the second row.
    return 240 + 960 * ((place - 1) % 10);
}

static int rowOffset(int place)
{
    // Each further row of ten sits 1200 twips lower, so place 12 has its label at 960 + 1200 =
    // 2160.
    return 1200 * ((place - 1) / 10);
}

int labelTop(int place)
{
    return 960 + rowOffset(place);
}

int amountTop(int place)
{
    return 1200 + rowOffset(place);
}

int frameTop(int place)
{
    return 1560 + rowOffset(place);
}

int windowWidth(int places)
{
    // Up to six places the width is fixed; from seven it reaches past the last block of the first
    // row: 7 places give 6000 + 1215 = 7215, ten or more give 10095.
    if (places <= 6)
        return 6255;
    return blockLeft(std::min(places, 10)) + 1215;
}

int windowHeight(int places)
{
    // Three places give 1560 + 1965 + 480 = 4005 twips.
    return frameTop(places) + 1965 + 480;
}

int buttonTop(int places)
{
    // Three places put Save and Cancel at 2280 and the purse buttons at 2760.
    return frameTop(places) + 720;
}

int purseButtonTop(int places)
{
    return buttonTop(places) + 480;
}

bool acceptAmount(const QString& text, Prompter& prompter)
{
    if (money::fits(numbertext::decimalValue(text)))
        return true;
    prompter.beep();
    prompter.tell(QStringLiteral("Amount Must Not Be Over ") + money::format(money::kMaxCents),
                  QStringLiteral("Define Jackpot"), Prompter::Icon::Warning);
    return false;
}

bool acceptKey(QChar key, bool totalJackpot, Prompter& prompter)
{
    if (key == u'\b' || key == u'.' || (key >= u'0' && key <= u'9'))
        return true;
    prompter.beep();
    prompter.tell(totalJackpot ? QStringLiteral("Jackpot Amount Must Be Numeric")
                               : QStringLiteral("Amount Must Be Numeric"),
                  QStringLiteral("Define Jackpot"), Prompter::Icon::Warning);
    return false;
}

qint64 recompute(const JackpotDefinition& definition, Prompter& prompter)
{
    // Only a warning: the total payout is returned whether or not the purse is set.
    if (numbertext::decimalValue(definition.totalJackpot) <= 0)
        prompter.tell(QStringLiteral("Please Enter Total Jackpot Amount"),
                      QStringLiteral("Define Jackpot"), Prompter::Icon::Warning);
    return definition.totalPayoutCents();
}

} // namespace jackpotscreen
