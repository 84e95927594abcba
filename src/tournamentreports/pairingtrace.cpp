/*
 * Prints the trace of a Swiss pairing run in Courier: the pairing order, each score group's
 * halves, the candidates offered to each player, and every move made to complete the pairings. A
 * trace built from a PrintService opens its job only when the first line is written, so a run that
 * traces nothing starts no job. A trace built from a Printer writes to it directly. Every line
 * passes through lineAt or emptyLine, and both call room first, which starts a new page when the
 * line would not fit. finished ends the document, and the destructor ends it if finished never
 * ran.
 */
#include "tournamentreports/pairingtrace.h"

#include "platform/numbertext.h"
#include "shell/appcontext.h"
#include "tournamentreports/tournamentprint.h"

namespace {

constexpr double kBodySize = 12;
constexpr double kOfferSize = 8;

QString blanks(int count)
{
    return QString(count, u' ');
}

// Pads or cuts the text to exactly `width` characters: "Smith" at width 3 gives "Smi".
QString exactly(const QString& text, int width)
{
    return text.leftJustified(width, u' ', true);
}

// A score in the form "0.0".
QString scoreText(double score)
{
    return QString::number(score, 'f', 1);
}

// At least four digits, zero-filled, with the sign before them: 850 gives "0850" and -5 gives
// "-0005".
QString ratingText(int rating)
{
    const QString digits = QString::number(std::abs(rating)).rightJustified(4, u'0');
    return rating < 0 ? u'-' + digits : digits;
}

QString rankWithBlank(int rank)
{
    return numbertext::signedForm(rank);
}

// "7", "7 and 9", "2, 5 and 7".
QString listed(const QStringList& items)
{
    // Fewer than two items are joined as they are, so an empty list gives empty text and a single
    // item gives itself.
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           items.last();
}

// Each rank takes five characters, so a full line holds 80 characters of ranks after its label.
constexpr int kRanksPerLine = 16;

QString headingLine()
{
    return blanks(3) +
           QStringLiteral("Rank      Name         Due     School   Rank      Name         Due     "
                          "School");
}

} // namespace

PairingTrace::PairingTrace(PrintService& printing) : printing_(&printing)
{
}

PairingTrace::PairingTrace(Printer& printer) : printer_(&printer)
{
}

PairingTrace::~PairingTrace()
{
    // A pairing that stopped half-way still gets what it traced.
    if (printer_ && !ended_)
        printer_->endDoc();
}

// Returns null when the pairing-logic option is off or there is no print service.
std::unique_ptr<PairingTrace> PairingTrace::whenOn(AppContext& ctx)
{
    if (!ctx.state.printPairingLogic || !ctx.printing)
        return nullptr;
    return std::make_unique<PairingTrace>(*ctx.printing);
}

// Only a trace built from a PrintService reaches the open, because the Printer constructor already
// sets printer_. The opened job is owned by owned_ and starts at the top-left corner.
Printer& PairingTrace::printer()
{
    if (!printer_) {
        owned_ = printing_->open(QStringLiteral("Pairing Trace"));
        printer_ = owned_.get();
        printer_->moveTo(0, 0);
    }
    return *printer_;
}

// A new page when the next line would run past the bottom, as a printer does by itself.
void PairingTrace::room()
{
    Printer& p = printer();
    // textHeight is the height of the current font, so each caller sets its font before calling
    // room.
    if (p.currentY() + p.textHeight() > p.pageHeight()) {
        p.newPage();
        p.moveTo(0, 0);
    }
}

// The font is set before room so that the page check measures this size. x returns to 0, which
// pairingOrder's centred title may have moved.
void PairingTrace::lineAt(const QString& text, double size)
{
    Printer& p = printer();
    p.setFont(tournamentprint::courier(size));
    room();
    p.setCurrentX(0);
    p.printLine(text);
}

void PairingTrace::line(const QString& text)
{
    lineAt(text, kBodySize);
}

void PairingTrace::emptyLine()
{
    Printer& p = printer();
    p.setFont(tournamentprint::courier(kBodySize));
    room();
    p.moveTo(0, p.currentY() + p.textHeight());
}

// Score, rating, rank and name fill 41 characters, and the school name brings the line to 53 plus
// a blank. Each earlier opponent then takes four characters, with ranks of 0 or less printed as
// blanks: opponents 12, 0 and 7 give "  12", "    " and "   7".
QString PairingTrace::orderLine(const SwissPlayer& player)
{
    QString text =
        exactly(blanks(8) + scoreText(player.score) + blanks(2) + ratingText(player.rating) +
                    QStringLiteral("    (") + QString::number(player.rank) + u')' + player.name(),
                41);
    text = exactly(text + u' ' + player.schoolName(), 53) + u' ';
    for (const int opponent : player.earlierOpponents)
        text += opponent > 0 ? QString::number(opponent).rightJustified(4) : blanks(4);
    return text;
}

// When the left player is missing, the left cell is still 40 blanks, so the right cell stays in
// its column. Each cell pads or cuts the rank and name to 26 characters, pads or cuts that to 35,
// then adds the school code.
QString PairingTrace::columnsLine(const SwissPlayer* left, const SwissPlayer* right)
{
    const auto cell = [](const SwissPlayer& p, const QString& rank) {
        return exactly(exactly(rank + blanks(2) + p.name(), 26), 35) + p.schoolCode();
    };
    const QString l =
        left ? exactly(cell(*left, rankWithBlank(left->rank).rightJustified(6)), 40) : blanks(40);
    // The right cell is only cut, never padded: nothing follows it.
    const QString r =
        right ? cell(*right, blanks(3) + rankWithBlank(right->rank)).left(42) : QString();
    return l + r;
}

QString PairingTrace::offerText(const SwissPlayer& player, const std::vector<SwissOffer>& offers)
{
    QString text =
        QStringLiteral("   Player ") + QString::number(player.rank) + QStringLiteral(" : ");
    for (const SwissOffer& offer : offers)
        text += QString::number(offer.candidate) + reasonText(offer.reason);
    return text;
}

// Widths are measured in the printer's current font, which offers sets to the offer size
// beforehand. For "a;b;c;", where "a;b;" fits but the whole does not, the pieces are "a;b;" and
// the indent followed by "c;". The loop stops when the rest fits, has no ";", or would be cut at
// its last character; the rest is then kept whole.
QStringList PairingTrace::brokenOffer(const Printer& printer, const QString& text)
{
    QStringList pieces;
    QString rest = text;
    while (printer.textWidth(rest) > kOfferWidth) {
        // The last ";" that keeps the piece within the width; failing that, the first one, so
        // a single long offer still moves on.
        qsizetype cut = -1;
        for (qsizetype at = rest.indexOf(u';'); at >= 0; at = rest.indexOf(u';', at + 1)) {
            if (printer.textWidth(rest.first(at + 1)) > kOfferWidth)
                break;
            cut = at;
        }
        if (cut < 0)
            cut = rest.indexOf(u';');
        if (cut < 0 || cut + 1 >= rest.size())
            break;
        pieces.append(rest.first(cut + 1));
        rest = blanks(kContinuationIndent) + rest.mid(cut + 1);
    }
    pieces.append(rest);
    return pieces;
}

void PairingTrace::pairingOrder(int round, const std::vector<SwissPlayer>& players)
{
    Printer& p = printer();
    p.setFont(tournamentprint::courier(kBodySize));
    const QString title = QStringLiteral("Pairing List Round  ") + numbertext::signedForm(round);
    room();
    // Centred on kPageWidth, using the title's width in the body font.
    p.setCurrentX((kPageWidth - p.textWidth(title)) / 2);
    p.printLine(title);
    line(QStringLiteral(" Pair   Scr  Ratg     (Rank) Name              Due Pd   Previous"));
    line(QStringLiteral(" Ordr                                     Schl          Opponents"));
    emptyLine();
    bool first = true;
    double score = 0;
    for (const SwissPlayer& player : players) {
        // A blank line opens the list and marks every change of score, so each score group stands
        // apart. Scores 2.0, 2.0 and 1.5 print a blank, two players, a blank and one player.
        if (first || player.score != score)
            line(QStringLiteral(" "));
        first = false;
        score = player.score;
        line(orderLine(player));
    }
}

void PairingTrace::groupHeadings()
{
    emptyLine();
    line(headingLine());
    emptyLine();
}

void PairingTrace::columns(const Players& left, const Players& right)
{
    // The shorter half is filled out with null players, which print as blanks.
    const size_t rows = std::max(left.size(), right.size());
    for (size_t i = 0; i < rows; ++i)
        line(columnsLine(i < left.size() ? left[i] : nullptr,
                         i < right.size() ? right[i] : nullptr));
    line(QStringLiteral(" "));
}

void PairingTrace::carried(double previousScore, double groupScore, const Players& carried,
                           const Players& group)
{
    emptyLine();
    line(blanks(23) + numbertext::signedForm(double(carried.size())) +
         QStringLiteral(" UnMatched Players From Previous Score Group"));
    emptyLine();
    // The score text is padded to 24 characters so that "Bottom Half" starts in the same column as
    // in split, where 24 blanks follow "Top Half".
    line(blanks(19) + QStringLiteral("Top Half") +
         (QStringLiteral(" (") + scoreText(previousScore) + u')').leftJustified(24) +
         QStringLiteral("Bottom Half (") + scoreText(groupScore) + u')');
    groupHeadings();
    columns(carried, group);
}

void PairingTrace::split(double groupScore, const Players& top, const Players& bottom)
{
    emptyLine();
    line(blanks(23) + QStringLiteral("Score Group") + blanks(9) + scoreText(groupScore));
    emptyLine();
    line(blanks(19) + QStringLiteral("Top Half") + blanks(24) + QStringLiteral("Bottom Half"));
    groupHeadings();
    columns(top, bottom);
}

void PairingTrace::offers(const SwissPlayer& player, const std::vector<SwissOffer>& offers)
{
    Printer& p = printer();
    // brokenOffer measures in the current font, so the offer size is set before the text is split.
    // The body size is restored afterwards for the lines that follow.
    p.setFont(tournamentprint::courier(kOfferSize));
    for (const QString& piece : brokenOffer(p, offerText(player, offers)))
        lineAt(piece, kOfferSize);
    p.setFont(tournamentprint::courier(kBodySize));
}

void PairingTrace::secondPass(const Players& carried)
{
    emptyLine();
    line(blanks(23) + numbertext::signedForm(double(carried.size())) +
         QStringLiteral(" UnMatched Players After the Last Score Group"));
}

void PairingTrace::exchange(const SwissPair& undone, const SwissPlayer& first,
                            const SwissPlayer& second)
{
    emptyLine();
    line(QStringLiteral("   Board %1 Exchanged So That Players %2 and %3 Can Play")
             .arg(undone.board)
             .arg(first.rank)
             .arg(second.rank));
}

// Boards 3 and 5 undone for players 2 and 7 give "   Boards 3 and 5 Re-Paired So That Players 2
// and 7 Can Play". With no boards undone, the text speaks of left-over players instead.
QString PairingTrace::repairedText(const std::vector<SwissPair>& undone, const Players& seated)
{
    QStringList boards;
    for (const SwissPair& pair : undone)
        boards << QString::number(pair.board);
    QStringList players;
    for (const SwissPlayer* player : seated)
        players << QString::number(player->rank);
    const QString who = QStringLiteral("So That Players %1 Can Play").arg(listed(players));
    if (boards.isEmpty())
        return QStringLiteral("   Players Left Over Paired Again ") + who;
    return QStringLiteral("   %1 %2 Re-Paired ")
               .arg(boards.size() == 1 ? QStringLiteral("Board") : QStringLiteral("Boards"),
                    listed(boards)) +
           who;
}

void PairingTrace::repaired(const std::vector<SwissPair>& undone, const Players& seated)
{
    emptyLine();
    line(repairedText(undone, seated));
}

void PairingTrace::byeMoved(const SwissPlayer& from, const SwissPlayer& to)
{
    emptyLine();
    line(QStringLiteral("   Bye Moved From Player %1 To Player %2 So That Everyone Else Can Play")
             .arg(from.rank)
             .arg(to.rank));
}

// A line holds at most kRanksPerLine ranks, and each later line starts with the continuation
// indent. Twenty players give the title line with sixteen ranks and a second line with four; an
// empty group gives the title line alone.
QStringList PairingTrace::groupLines(double score, const Players& group)
{
    QStringList lines;
    QString text = QStringLiteral("   Score Group ") + scoreText(score) + QStringLiteral(" :");
    int onLine = 0;
    for (const SwissPlayer* player : group) {
        if (onLine == kRanksPerLine) {
            lines << text;
            text = blanks(kContinuationIndent);
            onLine = 0;
        }
        text += QString::number(player->rank).rightJustified(5);
        ++onLine;
    }
    lines << text;
    return lines;
}

void PairingTrace::scoreGroup(double score, const Players& group)
{
    emptyLine();
    for (const QString& text : groupLines(score, group))
        line(text);
}

void PairingTrace::floated(const SwissPlayer& player, const SwissPlayer& opponent,
                           const QString& why)
{
    emptyLine();
    // The last arg call fills %4 and %5 in one pass, so a % sequence inside `why` is not taken as
    // a placeholder.
    line(QStringLiteral("   Player %1 (%2) Floated To Player %3 (%4) : %5")
             .arg(player.rank)
             .arg(scoreText(player.score))
             .arg(opponent.rank)
             .arg(scoreText(opponent.score), why));
}

void PairingTrace::pairWritten(const SwissPair& pair, const SwissPlayer& white,
                               const SwissPlayer& black)
{
    emptyLine();
    line(tournamentprint::gameLine(pair.board, white.name(), white.rank, black.name(), black.rank));
}

void PairingTrace::withoutGame(const Players& players)
{
    emptyLine();
    for (const SwissPlayer* player : players)
        line(QStringLiteral("   Player ") + QString::number(player->rank) +
             QStringLiteral(" : No Game This Round"));
}

void PairingTrace::finished(const SwissResult&)
{
    // There is nothing to end when no printer was ever opened. ended_ is set before endDoc, so a
    // second call and the destructor do not end the document again.
    if (!printer_ || ended_)
        return;
    ended_ = true;
    printer_->endDoc();
}
