#pragma once

#include "pairingengine/swisspairing.h"
#include "platform/printer.h"

#include <QString>
#include <QStringList>
#include <memory>

// The printed trace of a Swiss pairing, written as the pairing reports its decisions: the
// section in pairing order, each group's halves, every offer with its outcome and every pair.
// Plain Courier New text; the document pages itself and ends when the pairing is finished.
class PairingTrace : public SwissObserver {
public:
    static constexpr double kPageWidth = 12240;
    // The widest an offer line may print (8 point) before it is broken after a ";".
    static constexpr double kOfferWidth = 11160;
    static constexpr int kContinuationIndent = 15;

    // Prints on a document opened from the service at the first decision.
    explicit PairingTrace(PrintService& printing);
    // Prints on the given printer (tests).
    explicit PairingTrace(Printer& printer);
    ~PairingTrace() override;
    PairingTrace(const PairingTrace&) = delete;
    PairingTrace& operator=(const PairingTrace&) = delete;

    // The trace for a pairing when "Trace Pairing" is on and there is a printer to print it on,
    // else nothing.
    static std::unique_ptr<PairingTrace> whenOn(bool printPairingLogic, PrintService* printing);

    void pairingOrder(int round, const std::vector<SwissPlayer>& players) override;
    void carried(double previousScore, double groupScore, const Players& carried,
                 const Players& group) override;
    void split(double groupScore, const Players& top, const Players& bottom) override;
    void offers(const SwissPlayer& player, const std::vector<SwissOffer>& offers) override;
    void secondPass(const Players& carried) override;
    void exchange(const SwissPair& undone, const SwissPlayer& first,
                  const SwissPlayer& second) override;
    void repaired(const std::vector<SwissPair>& undone, const Players& seated) override;
    void byeMoved(const SwissPlayer& from, const SwissPlayer& to) override;
    void scoreGroup(double score, const Players& group) override;
    void floated(const SwissPlayer& player, const SwissPlayer& opponent,
                 const QString& why) override;
    void pairWritten(const SwissPair& pair, const SwissPlayer& white,
                     const SwissPlayer& black) override;
    void withoutGame(const Players& players) override;
    void finished(const SwissResult& result) override;

    // The texts of the layout, for tests.
    static QString orderLine(const SwissPlayer& player);
    static QString columnsLine(const SwissPlayer* left, const SwissPlayer* right);
    static QString offerText(const SwissPlayer& player, const std::vector<SwissOffer>& offers);
    static QString repairedText(const std::vector<SwissPair>& undone, const Players& seated);
    // A score group's line, its ranks carried on over further lines when there are many.
    static QStringList groupLines(double score, const Players& group);
    // The offer text broken after a ";" into pieces no wider than the limit.
    static QStringList brokenOffer(const Printer& printer, const QString& text);

private:
    Printer& printer();
    void line(const QString& text);
    void emptyLine();
    void lineAt(const QString& text, double size);
    void room();
    void columns(const Players& left, const Players& right);
    void groupHeadings();

    PrintService* printing_ = nullptr;
    std::unique_ptr<Printer> owned_;
    Printer* printer_ = nullptr;
    bool ended_ = false;
};
