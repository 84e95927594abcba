/*
 * Drives the label selection window (SeLabel) and its customisation window (Layout) through their
 * widgets, the way an operator would: list clicks, arrow keys, buttons, typed fields, spin arrows,
 * OK, Cancel, the close box, the font dialog and the print actions. The Selection fixture starts a
 * TestProgram, places LABELS.INI in its directory and opens SeLabel over a shown opener. Helpers
 * find each widget by object name. Each test then checks the live stock in program state against
 * the file as read by fromFile. It also checks the "Label Description" setting, the prompter's
 * messages and what the recording printer received.
 */
#include "labels/labelprint.h"
#include "labels/labelstore.h"
#include "labels/layout.h"
#include "labels/selabel.h"
#include "platform/database.h"
#include "platform/helpcontexts.h"
#include "platform/qtprinter.h"
#include "shell/maindatabase.h"
#include "support/labelfixture.h"
#include "support/testdir.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>

using layoutrules::Field;

namespace {

// A started program with the shipped LABELS.INI and a selection window opened over an opener.
struct Selection {
    // Members are destroyed in reverse order, so the window goes first, then the opener, then the
    // program.
    TestProgram program;
    QWidget opener;
    std::unique_ptr<SeLabel> window;

    // Passing false leaves the directory without LABELS.INI, so the window's own recovery of the
    // file is what gets tested.
    explicit Selection(bool shipFile = true)
    {
        // The program is started and the file placed before the window opens, and the opener is
        // shown so that Hide Parent has a visible window to hide.
        program.startUp();
        if (shipFile)
            labelstore::ensureFile(program.dir());
        opener.show();
        open();
    }
    // A Layout still open draws the stock of this program: it must go before the program does.
    ~Selection()
    {
        // The Layout is reached only through the selection window, so it has to be deleted here,
        // before the window member itself goes.
        if (window)
            delete window->layoutWindow();
    }
    // Also called again after window.reset() to stand for the next run of the program.
    void open()
    {
        window = std::make_unique<SeLabel>(program.ctx, &opener);
        window->show();
    }
    QString ini() const { return program.path(labelstore::fileName()); }
    QListWidget* list() const { return window->findChild<QListWidget*>(QStringLiteral("LB_1")); }
    QString text(const char* name) const
    {
        return window->findChild<QLabel*>(QLatin1String(name))->text();
    }
    void click(const char* name) const
    {
        window->findChild<QPushButton*>(QLatin1String(name))->click();
    }
    // setCurrentRow alone emits no itemClicked, so the signal is emitted by hand to reach the
    // window's click handling as a mouse click would.
    void clickRow(int row) const
    {
        list()->setCurrentRow(row);
        Q_EMIT list()->itemClicked(list()->item(row));
    }
    // Rows are looked up in the file's [Labels] list, on the premise that the list widget shows
    // the entries in file order; gives -1 when no entry matches.
    int rowOf(const QString& stock) const
    {
        const QList<labelstore::ListEntry> entries = labelstore::readList(ini());
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i].stockName() == stock)
                return i;
        }
        return -1;
    }
    // Opens the customisation window for the stock.
    Layout* edit(const QString& stock) const
    {
        // PB_1 is the EDIT button; the Layout it opens is returned, or null if none opened.
        clickRow(rowOf(stock));
        click("PB_1");
        return window->layoutWindow();
    }
    // A reference into program state, so every comparison sees the windows' changes at once.
    LabelStock& stock() { return program.state().labelStock; }
};

QLineEdit* edit(Layout* layout, const char* name)
{
    return layout->findChild<QLineEdit*>(QLatin1String(name));
}

// Types into a field as an operator does: everything selected, then the keys.
void type(Layout* layout, const char* name, const QString& keys)
{
    // Selecting everything first makes the keys replace the old text instead of adding to it.
    QLineEdit* e = edit(layout, name);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, keys);
}

void spin(Layout* layout, const QString& name)
{
    layout->findChild<QToolButton*>(name)->click();
}

// Starts from stockNamed(name) and fills it from that section of the file; comparing it with the
// state stock shows the window read the same section.
LabelStock fromFile(const QString& ini, const QString& name)
{
    LabelStock stock = stockNamed(name);
    labelstore::readStock(ini, stock);
    return stock;
}

} // namespace

class TestLabelWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensWithTheCurrentStockMarked();
    void missingStockFileIsRecreatedWithAMessage();
    void nameWithoutDashIsMatchedUnchanged();
    void clickReadsTheStock();
    void arrowKeysAreFollowed();
    void selectIsRememberedAcrossRuns();
    void buttonsWithoutSelectionOrAction();
    void everyShippedStockOpensInLayoutUnchanged_data();
    void everyShippedStockOpensInLayoutUnchanged();
    void fieldRulesAsTyped();
    void spinArrowsStopAtTheirLimits();
    void cancelRestoresStockAndFile();
    void okWritesUnderANewName();
    void okRefusesANameThatCannotBeASection();
    void closeBoxKeepsTheEditedValuesInMemory();
    void changeFontAndPrint();
    void fontDialogOpensOnTheFontInUse();
    void printFromAPositionAndTheTestPage();
};

void TestLabelWindows::opensWithTheCurrentStockMarked()
{
    Selection s;
    // Eight stocks are shipped; first-run defaults mark Avery 5161, shown with its dash turned
    // into spaces in Label3, and DT_5 to DT_8 give sheet size, label size, columns X rows and
    // feed.
    QCOMPARE(s.list()->count(), 8);
    QCOMPARE(s.list()->currentItem()->text(),
             QStringLiteral("Avery   5161 Address Labels, 4\" x 1\", 20 per sheet"));
    QCOMPARE(s.text("Label3"), QStringLiteral("Avery   5161"));
    QCOMPARE(s.text("DT_5"), QStringLiteral(" 8.5\" X  11\""));
    QCOMPARE(s.text("DT_6"), QStringLiteral(" 4\" X  1\""));
    QCOMPARE(s.text("DT_7"), QStringLiteral(" 2 X  10"));
    QCOMPARE(s.text("DT_8"), QStringLiteral("Laser Fed"));
    QCOMPARE(s.stock(), fromFile(s.ini(), QStringLiteral("Avery - 5161")));
    QVERIFY(s.opener.isHidden()); // Hide Parent is on after the first-run defaults
    s.window->close();
    QVERIFY(!s.opener.isHidden());
    QVERIFY(s.program.prompter().messages().isEmpty());
}

void TestLabelWindows::missingStockFileIsRecreatedWithAMessage()
{
    Selection s(false);
    // Exactly one message, naming the file, and the file is rewritten byte for byte as shipped.
    QCOMPARE(s.program.prompter().messages().size(), 1);
    QVERIFY(s.program.prompter().lastMessage().text.contains(QLatin1String("LABELS.INI")));
    QCOMPARE(bytesOf(s.ini()), labelstore::shippedFile());
    QCOMPARE(s.list()->count(), 8);
}

void TestLabelWindows::nameWithoutDashIsMatchedUnchanged()
{
    TestProgram program;
    program.startUp();
    QFile file(program.path(labelstore::fileName()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A hand-written file whose stock name has no dash, so Label3 must show the name as it stands,
    // and " 4" in the section must still read as 4 columns.
    file.write("[Labels]\r\nPlain=Plain stock\r\nOther=Other\r\n[Plain]\r\nColumns= 4\r\n");
    file.close();
    program.state().labelStock.name = QStringLiteral("Plain");
    QWidget opener;
    SeLabel window(program.ctx, &opener);
    QCOMPARE(window.findChild<QListWidget*>(QStringLiteral("LB_1"))->currentRow(), 0);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("Plain"));
    QCOMPARE(program.state().labelStock.columns, 4);
}

void TestLabelWindows::clickReadsTheStock()
{
    Selection s;
    // A click reads the stock into state but leaves Label3 and the setting on the current stock
    // until SELECT.
    s.clickRow(s.rowOf(QStringLiteral("Avery - 5160")));
    QCOMPARE(s.stock(), fromFile(s.ini(), QStringLiteral("Avery - 5160")));
    QCOMPARE(s.text("DT_7"), QStringLiteral(" 3 X  10"));
    QCOMPARE(s.text("Label3"), QStringLiteral("Avery   5161")); // still the current one
    QCOMPARE(s.program.ctx.settings->read(QStringLiteral("Label Description")),
             QStringLiteral("Avery - 5161"));
    // Coming back to the window (after a message, the font dialog, a preview) keeps the clicked
    // stock in the details and the current one named.
    QEvent activation(QEvent::WindowActivate);
    // WindowActivate is sent directly, which is what the window gets when focus returns to it from
    // a dialog or preview.
    QApplication::sendEvent(s.window.get(), &activation);
    QCOMPARE(s.text("DT_7"), QStringLiteral(" 3 X  10"));
    QCOMPARE(s.text("Label3"), QStringLiteral("Avery   5161"));
}

// Moving the highlight with the keyboard is choosing the stock, as a click is: the details, the
// drawing, EDIT, SELECT and the printouts all take the highlighted one.
void TestLabelWindows::arrowKeysAreFollowed()
{
    Selection s;
    // In shipped order 5160 sits just above 5161, so one Up arrow lands on it.
    const int row5161 = s.rowOf(QStringLiteral("Avery - 5161"));
    s.list()->setFocus();
    QTest::keyClick(s.list(), Qt::Key_Up);
    QCOMPARE(s.list()->currentRow(), row5161 - 1);
    QCOMPARE(s.stock(), fromFile(s.ini(), QStringLiteral("Avery - 5160")));
    QCOMPARE(s.text("DT_7"), QStringLiteral(" 3 X  10"));

    // The test page title follows the highlighted stock, not the current one.
    s.window->findChild<QAction*>(QStringLiteral("mnuPrintTestPage"))->trigger();
    QCOMPARE(s.program.printing().titles.last(), QStringLiteral("Label Test Page - Avery - 5160"));

    // Two Down arrows from 5160 pass 5161 and stop on 5162.
    QTest::keyClick(s.list(), Qt::Key_Down);
    QTest::keyClick(s.list(), Qt::Key_Down);
    QCOMPARE(s.stock(), fromFile(s.ini(), QStringLiteral("Avery - 5162")));
    // PB_6 is SELECT; it makes the highlighted stock the current one and stores it in the setting.
    s.click("PB_6");
    QCOMPARE(s.program.ctx.settings->read(QStringLiteral("Label Description")),
             QStringLiteral("Avery - 5162"));
    s.click("PB_1");
    QCOMPARE(edit(s.window->layoutWindow(), "EF_1")->text(), QStringLiteral("Avery - 5162"));
    s.window->layoutWindow()->close();
}

void TestLabelWindows::selectIsRememberedAcrossRuns()
{
    Selection s;
    s.clickRow(s.rowOf(QStringLiteral("Avery - 5163")));
    s.click("PB_6");
    QCOMPARE(s.text("Label3"), QStringLiteral("Avery   5163"));
    QCOMPARE(s.program.ctx.settings->read(QStringLiteral("Label Description")),
             QStringLiteral("Avery - 5163"));

    // The next run: the settings loaded at start-up mark the stock.
    s.window.reset();
    // The stock in state is cleared, so only the settings reloaded by startUp can mark 5163 again;
    // rows 5 shows its section was read once more.
    s.program.state().labelStock = LabelStock();
    s.program.startUp();
    s.open();
    QCOMPARE(s.list()->currentRow(), s.rowOf(QStringLiteral("Avery - 5163")));
    QCOMPARE(s.stock().rows, 5);
}

void TestLabelWindows::buttonsWithoutSelectionOrAction()
{
    Selection s;
    // PB_4 and PB_5 only answer with a message; with the selection cleared, PB_1 and PB_6 refuse,
    // and PB_3 asks for help, giving four messages in this order and one help request.
    s.click("PB_4");
    s.click("PB_5");
    s.list()->setCurrentRow(-1);
    s.click("PB_1");
    s.click("PB_6");
    s.click("PB_3");
    QCOMPARE(
        s.program.prompter().texts(),
        (QStringList{"Unable to Create Labels Definitions", "Unable to Delete Label Definitions",
                     "You must Select a Label Before Attempting to Edit",
                     "You must Select a Label Before Attempting to Select"}));
    QVERIFY(!s.window->layoutWindow());
    QCOMPARE(s.program.help().requests, QList<int>{helpcontext::kMailingLabels});
    QCOMPARE(s.program.ctx.settings->read(QStringLiteral("Label Description")),
             QStringLiteral("Avery - 5161"));

    // With Hide Parent off the selection window stays in reach; "EDIT " again opens no second
    // customisation of the same stock.
    s.program.state().hideParent = false;
    Layout* layout = s.edit(QStringLiteral("Avery - 5160"));
    QVERIFY(layout);
    QVERIFY(!s.window->isHidden());
    // A second EDIT while the Layout is open returns the same window instead of opening another.
    s.click("PB_1");
    QCOMPARE(s.window->layoutWindow(), layout);
    layout->close();
}

void TestLabelWindows::everyShippedStockOpensInLayoutUnchanged_data()
{
    QTest::addColumn<QString>("name");
    // One data row per stock in the source tree's LABELS.INI, tagged with the stock name.
    for (const auto& e : labelstore::readList(TestProgram::sourcePath("data/LABELS.INI")))
        QTest::newRow(qPrintable(e.stockName())) << e.stockName();
}

void TestLabelWindows::everyShippedStockOpensInLayoutUnchanged()
{
    QFETCH(QString, name);
    Selection s;
    Layout* layout = s.edit(name);
    QVERIFY(layout);
    QCOMPARE(s.stock(), fromFile(s.ini(), name));
    QCOMPARE(layout->keptStock(), s.stock());
    QCOMPARE(edit(layout, "EF_1")->text(), name);
    QVERIFY(layout->findChild<QRadioButton*>(QStringLiteral("RB_1"))->isChecked());
    QCOMPARE(edit(layout, "EF_2")->text(), QStringLiteral("8.5\""));
    QCOMPARE(edit(layout, "EF_3")->text(), QStringLiteral("11.0\""));
    // "OK" without a change writes the stock exactly as it came.
    const QByteArray before = bytesOf(s.ini());
    layout->findChild<QPushButton*>(QStringLiteral("PB_1"))->click();
    QCOMPARE(bytesOf(s.ini()), before);
    // OK closes the Layout, so the selection window no longer holds one.
    QVERIFY(!s.window->layoutWindow());
}

void TestLabelWindows::fieldRulesAsTyped()
{
    Selection s;
    Layout* layout = s.edit(QStringLiteral("Avery - 5161"));
    // Three columns on 5161: (8.5 - (2 x 0.1875 + 2 x 0.15625)) / 3 = 7.8125 / 3 = 2.6041...,
    // shown as 2.604".
    type(layout, "EF_6", QStringLiteral("3"));
    QCOMPARE(s.stock().columns, 3);
    QCOMPARE(edit(layout, "EF_4")->text(), QStringLiteral("2.604\""));
    QVERIFY(std::abs(layoutrules::acrossSum(s.stock()) - 8.5) <= layoutrules::kTolerance);

    // Typing a decimal number key by key into a formatted field.
    type(layout, "EF_8", QStringLiteral("0.25"));
    QCOMPARE(edit(layout, "EF_8")->text(), QStringLiteral("0.250\""));
    QCOMPARE(s.stock().offSetL, 0.25f);
    type(layout, "EF_8", QStringLiteral("9"));
    QCOMPARE(edit(layout, "EF_8")->text(), QStringLiteral("2.504\"")); // width 2.604 less 0.1

    // The sheet width cannot go past 12, so typing 15 leaves 12.0".
    type(layout, "EF_2", QStringLiteral("15"));
    QCOMPARE(edit(layout, "EF_2")->text(), QStringLiteral("12.0\""));
}

void TestLabelWindows::spinArrowsStopAtTheirLimits()
{
    Selection s;
    Layout* layout = s.edit(QStringLiteral("Avery - 5161"));
    // Columns stop at 9 on Up, rows at 1 on Down, then step to 2; spin names don't follow the
    // field numbers, as Spin13 moves EF_2 down a tenth, 8.5 to 8.4.
    type(layout, "EF_6", QStringLiteral("9"));
    spin(layout, QStringLiteral("Spin3Up"));
    QCOMPARE(edit(layout, "EF_6")->text(), QStringLiteral("9"));
    type(layout, "EF_7", QStringLiteral("1"));
    spin(layout, QStringLiteral("Spin4Down"));
    QCOMPARE(edit(layout, "EF_7")->text(), QStringLiteral("1"));
    spin(layout, QStringLiteral("Spin4Up"));
    QCOMPARE(s.stock().rows, 2);
    type(layout, "EF_12", QStringLiteral("0"));
    spin(layout, QStringLiteral("Spin11Down"));
    QCOMPARE(edit(layout, "EF_12")->text(), QStringLiteral("0.000\""));
    spin(layout, QStringLiteral("Spin13Down"));
    QCOMPARE(edit(layout, "EF_2")->text(), QStringLiteral("8.4\""));
}

void TestLabelWindows::cancelRestoresStockAndFile()
{
    Selection s;
    const QByteArray before = bytesOf(s.ini());
    Layout* layout = s.edit(QStringLiteral("Avery - 5160"));
    const LabelStock opened = s.stock();
    // Hide Parent is on after the first-run defaults, so the selection window hides while the
    // Layout is open.
    QVERIFY(s.window->isHidden());
    type(layout, "EF_1", QStringLiteral("Changed"));
    type(layout, "EF_6", QStringLiteral("5"));
    type(layout, "EF_3", QStringLiteral("9"));
    spin(layout, QStringLiteral("Spin5Up"));
    layout->findChild<QRadioButton*>(QStringLiteral("RB_2"))->setChecked(true);
    QVERIFY(!(s.stock() == opened));
    // PB_2 is Cancel: every field and the radio choice go back to the stock as opened, the file is
    // untouched, and the selection window is shown again.
    layout->findChild<QPushButton*>(QStringLiteral("PB_2"))->click();
    QCOMPARE(s.stock(), opened);
    QCOMPARE(bytesOf(s.ini()), before);
    QVERIFY(!s.window->isHidden());
    QCOMPARE(s.program.ctx.settings->read(QStringLiteral("Label Description")),
             QStringLiteral("Avery - 5161"));
}

void TestLabelWindows::okWritesUnderANewName()
{
    Selection s;
    Layout* layout = s.edit(QStringLiteral("Avery - 5160"));
    // The trailing space is trimmed from the saved name; RB_3 gives the feed type "BF".
    type(layout, "EF_1", QStringLiteral("Office Labels "));
    type(layout, "EF_7", QStringLiteral("8"));
    layout->findChild<QRadioButton*>(QStringLiteral("RB_3"))->setChecked(true);
    layout->findChild<QPushButton*>(QStringLiteral("PB_1"))->click();

    QCOMPARE(s.program.ctx.settings->read(QStringLiteral("Label Description")),
             QStringLiteral("Office Labels"));
    LabelStock expected = fromFile(s.ini(), QStringLiteral("Avery - 5160"));
    expected.name = QStringLiteral("Office Labels");
    expected.rows = 8;
    expected.feedType = QStringLiteral("BF");
    QCOMPARE(fromFile(s.ini(), QStringLiteral("Office Labels")), expected);
    QCOMPARE(s.stock(), expected);
    // The new stock joins the list below the shipped ones, which stay as they were.
    const QList<labelstore::ListEntry> listed = labelstore::readList(s.ini());
    QCOMPARE(listed.size(), 9);
    // The new stock is appended as the ninth list line, named the same on both sides of the "=",
    // and the first eight match the shipped file.
    QCOMPARE(listed.last().line, QStringLiteral("Office Labels=Office Labels"));
    QCOMPARE(labelstore::readList(TestProgram::sourcePath(QStringLiteral("data/LABELS.INI"))),
             listed.mid(0, 8));
    QCOMPARE(s.list()->count(), 9);
    QCOMPARE(s.list()->currentRow(), 8);
    QCOMPARE(s.text("Label3"), QStringLiteral("Office Labels"));

    // After a restart it is listed, marked as the current stock, and can be chosen again.
    s.window.reset();
    s.program.state().labelStock = LabelStock();
    s.program.startUp();
    s.open();
    QCOMPARE(s.list()->currentRow(), 8);
    // Columns 3 from 5160 and the 8 rows typed.
    QCOMPARE(s.text("DT_7"), QStringLiteral(" 3 X  8"));
    // Clicking away and back reads the stock from the file again, proving it was saved, not only
    // held in memory.
    s.clickRow(0);
    s.clickRow(8);
    QCOMPARE(s.stock(), expected);
}

void TestLabelWindows::okRefusesANameThatCannotBeASection()
{
    Selection s;
    const QByteArray before = bytesOf(s.ini());
    Layout* layout = s.edit(QStringLiteral("Avery - 5160"));
    // "Labels" is the name of the list section itself, so it is refused with one message, the
    // Layout stays open and the file is not written.
    type(layout, "EF_1", QStringLiteral("Labels"));
    layout->findChild<QPushButton*>(QStringLiteral("PB_1"))->click();
    QCOMPARE(s.program.prompter().messages().size(), 1);
    QCOMPARE(s.window->layoutWindow(), layout); // still open
    QCOMPARE(bytesOf(s.ini()), before);
    layout->close();
}

void TestLabelWindows::closeBoxKeepsTheEditedValuesInMemory()
{
    Selection s;
    const QByteArray before = bytesOf(s.ini());
    Layout* layout = s.edit(QStringLiteral("Avery - 5163"));
    type(layout, "EF_7", QStringLiteral("4"));
    // The close box keeps the typed rows in state but writes nothing to the file.
    layout->close();
    QCOMPARE(s.stock().rows, 4);
    QCOMPARE(s.stock().name, QStringLiteral("Avery - 5163"));
    QCOMPARE(bytesOf(s.ini()), before);

    // An empty name left by the window gives way to the one the selection window opened with.
    layout = s.edit(QStringLiteral("Avery - 5163"));
    // keyClicks with an empty string types nothing, so the selected text stays; the Backspace then
    // deletes it.
    type(layout, "EF_1", QString());
    QTest::keyClick(edit(layout, "EF_1"), Qt::Key_Backspace);
    QVERIFY(s.stock().name.isEmpty());
    layout->close();
    QCOMPARE(s.stock().name, QStringLiteral("Avery - 5161"));
}

// The real font dialog: it opens on the face the labels print in (Arial stands in here for
// another face), and OK without a change keeps the font as it was.
void TestLabelWindows::fontDialogOpensOnTheFontInUse()
{
    installFontSubstitutes();
    Selection s;
    const Printer::Font opening = s.window->labelFont();
    QString shownFamily;
    double shownSize = 0;
    // The zero-delay timer is queued before the action opens the modal dialog, whose own event
    // loop then runs it: it records the font shown, optionally changes the family and accepts.
    auto answer = [&](const QString& pick) {
        QTimer::singleShot(0, [&shownFamily, &shownSize, pick] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            shownFamily = dialog->currentFont().family();
            shownSize = dialog->currentFont().pointSizeF();
            if (!pick.isEmpty()) {
                QFont font = dialog->currentFont();
                font.setFamily(pick);
                dialog->setCurrentFont(font);
            }
            dialog->accept();
        });
        s.window->findChild<QAction*>(QStringLiteral("mnuChangeFont"))->trigger();
    };
    answer(QString());
    // Compared with QFontInfo's family because the face actually resolved can differ from the name
    // asked for.
    QCOMPARE(shownFamily, QFontInfo(QFont(opening.name)).family());
    QCOMPARE(shownSize, opening.size);
    QCOMPARE(s.window->labelFont(), opening);

    // Choosing a family changes only the name; the next dialog opens on it and the size stays.
    answer(QStringLiteral("Liberation Mono"));
    QCOMPARE(s.window->labelFont().name, QStringLiteral("Liberation Mono"));
    answer(QString());
    QCOMPARE(shownFamily, QStringLiteral("Liberation Mono"));
    QCOMPARE(s.window->labelFont().name, QStringLiteral("Liberation Mono"));
    QCOMPARE(s.window->labelFont().size, opening.size);
}

void TestLabelWindows::changeFontAndPrint()
{
    Selection s;
    const Printer::Font opening = s.window->labelFont();
    // The chooseFont hook stands in for the dialog; an empty optional is a cancelled choice, and
    // the font stays.
    s.window->chooseFont = [](const Printer::Font&) { return std::optional<Printer::Font>(); };
    s.window->changeFont();
    QCOMPARE(s.window->labelFont(), opening); // cancelled
    const Printer::Font chosen{QStringLiteral("Courier New"), 9, true, false, false};
    s.window->chooseFont = [&](const Printer::Font&) { return std::optional(chosen); };
    s.window->findChild<QAction*>(QStringLiteral("mnuChangeFont"))->trigger();
    QCOMPARE(s.window->labelFont(), chosen);

    // Printing uses the chosen font for the label text, and the document is ended.
    s.window->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();
    QCOMPARE(s.program.printing().documents.size(), 1);
    const RecordingPrinter* printed = s.program.printing().documents.first();
    QVERIFY(printed->ended());
    QCOMPARE(printed->texts().first().font, chosen);

    s.window->findChild<QAction*>(QStringLiteral("mnuPrintSetup"))->trigger();
    QCOMPARE(s.program.printing().setups, 1);
}

// Avery 5161 (2 x 10, Players empty but for two members): the run starts at the asked position,
// and the test page outlines the current stock.
void TestLabelWindows::printFromAPositionAndTheTestPage()
{
    Selection s;
    {
        // The block closes the Database handle before the print reads the Players table.
        Database db = maindatabase::open(s.program.state().mainDatabasePath);
        for (const char* last : {"Ames", "Bell"})
            db.exec(QStringLiteral("INSERT INTO Players (\"First Name\", \"Last Name\", "
                                   "\"Address 1\", \"Zip Code\") VALUES ('Jo', ?1, '1 Elm St', "
                                   "'89501')"),
                    {QString::fromLatin1(last)});
    }
    // The queued text answers the start-position prompt.
    s.program.prompter().queueText(QStringLiteral("11"));
    s.window->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();
    QCOMPARE(s.program.prompter().messages().last().text,
             QStringLiteral(
                 "Start on which label of the first sheet?  (1 to 20, counted down the columns)"));
    QCOMPARE(s.program.printing().documents.size(), 1);
    // Each "Jo " line's offset from the page origin, divided by the column or row step and
    // floored, gives its column and row index.
    const labelprint::PageConstants k = labelprint::pageConstants(s.stock());
    QList<double> lefts;
    QList<double> tops;
    for (const auto& t : s.program.printing().documents.first()->texts()) {
        if (t.text.startsWith(QLatin1String("Jo "))) {
            lefts.append(std::floor((t.x1 - k.x0) / k.columnStep));
            tops.append(std::floor((t.y1 - k.y0) / k.rowStep));
        }
    }
    QCOMPARE(lefts, (QList<double>{1, 1})); // position 11: top of the second column
    QCOMPARE(tops, (QList<double>{0, 1}));

    // Cancelled, nothing prints.
    s.program.prompter().queueText(std::nullopt);
    s.window->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();
    QCOMPARE(s.program.printing().documents.size(), 1);

    s.window->findChild<QAction*>(QStringLiteral("mnuPrintTestPage"))->trigger();
    QCOMPARE(s.program.printing().documents.size(), 2);
    QCOMPARE(s.program.printing().titles.last(), QStringLiteral("Label Test Page - Avery - 5161"));
    const RecordingPrinter* page = s.program.printing().documents.last();
    QVERIFY(page->ended());
    QCOMPARE(page->pageCount(), 1);
    int boxes = 0;
    double right = 0;
    // Counts the outlines and keeps the largest right edge among them.
    for (const auto& item : page->items()) {
        if (item.kind == RecordingPrinter::Item::Kind::Box) {
            ++boxes;
            right = std::max(right, item.x2);
        }
    }
    // One outline and one text per label: 2 columns x 10 rows = 20.
    QCOMPARE(boxes, 20);
    QCOMPARE(page->texts().size(), 20);

    // Both go out on the stock's sheet, laid out from its edge: the right-hand outlines end
    // 0.15625" inside the 8.5" sheet, where the die-cuts are.
    const Paper sheet{8.5, 11, Paper::Origin::PaperEdge};
    QCOMPARE(s.program.printing().documents.first()->paper(), sheet);
    QCOMPARE(page->paper(), sheet);
    // Printer units are 1440 per inch: the sheet is 8.5 x 1440 = 12240 wide, and the right edge
    // (8.5 - 0.15625) x 1440 = 12015.
    QCOMPARE(page->pageWidth(), 8.5 * 1440);
    QCOMPARE(right, (8.5 - 0.15625) * 1440);
}

QTEST_MAIN(TestLabelWindows)
#include "test_labelwindows.moc"
