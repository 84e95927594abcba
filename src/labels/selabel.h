#pragma once

#include "labels/labelstore.h"
#include "platform/printer.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>

class Layout;
class QAction;
class QLabel;
class QListWidget;
class SheetPreview;
struct AppContext;

// "Select Mailing Labels": the stocks of LABELS.INI, the details and drawing of the one chosen,
// the current stock, its customisation and the printing of the mailing labels.
class SeLabel : public QMainWindow {
    Q_OBJECT
public:
    SeLabel(AppContext& ctx, QWidget* opener);

    // Opens the window for its opener; it deletes itself when closed.
    static SeLabel* open(AppContext& ctx, QWidget* opener);

    // The font dialog of "Change Font"; a test puts its own answer here. Nothing means Cancel.
    std::function<std::optional<Printer::Font>(const Printer::Font&)> chooseFont;
    const Printer::Font& labelFont() const { return labelFont_; }
    // Who gets a label, in which order, and the lead page, as the Options menu sets them.
    const LabelChoices& choices() const { return choices_; }
    // The customisation window while it is open.
    Layout* layoutWindow() const;

    void create();        // PB_4
    void remove();        // PB_5
    void edit();          // PB_1
    void select();        // PB_6
    void print();         // File, "Print"
    void printTestPage(); // File, "Print Test Page": the outlines of the current stock
    void printSetup();    // File, "Print Setup"
    void changeFont();    // File, "Change Font"

    // What becoming active does: the list rebuilt, the current stock marked, the details filled.
    void activate();

protected:
    bool event(QEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void buildOptionsMenu();
    // Marks the choices and names the current tournament in the tournament items.
    void showChoices();
    void choose(const LabelChoices& choices);
    void ensureStockFile();
    // Marks the current stock's entries; the last one marked counts as clicked unless the
    // customisation window has just left its values in memory.
    void markCurrent(bool click);
    void entryClicked(int row);
    void showDetails();
    QString selectedStock() const;
    void tell(const QString& text, int icon);

    AppContext& ctx_;
    QList<labelstore::ListEntry> entries_;
    QString openingName_;
    Printer::Font labelFont_;
    LabelChoices choices_;
    QAction* everyMember_ = nullptr;
    QAction* registered_ = nullptr;
    QAction* checkedIn_ = nullptr;
    QAction* zipCodeOrder_ = nullptr;
    QAction* nameOrder_ = nullptr;
    QAction* leadPage_ = nullptr;
    bool layoutJustClosed_ = false;
    QPointer<Layout> layout_;

    QListWidget* list_ = nullptr;
    QLabel* current_ = nullptr;
    QLabel* details_[4] = {};
    SheetPreview* preview_ = nullptr;
};
