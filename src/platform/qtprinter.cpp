#include "platform/qtprinter.h"

#include "platform/prompter.h"
#include "platform/qtfont.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>
#include <optional>
#include <vector>

namespace {

bool hasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// A sheet no printer takes (a damaged label stock) goes out on letter paper.
QPageSize pageSize(const Paper& paper)
{
    constexpr double kSmallest = 0.5;
    constexpr double kLargest = 100;
    const bool usable = paper.width >= kSmallest && paper.width <= kLargest &&
                        paper.height >= kSmallest && paper.height <= kLargest;
    return usable ? QPageSize(QSizeF(paper.width, paper.height), QPageSize::Inch)
                  : QPageSize(QPageSize::Letter);
}

// Every job sets its own paper, so neither the setup dialog nor an earlier job decides it.
void usePaper(QPrinter& printer, const Paper& paper)
{
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(pageSize(paper));
    // From the edge, positions are the paper's own; a printer that cannot print so near the
    // edge clips there rather than shifting the whole sheet.
    printer.setFullPage(paper.origin == Paper::Origin::PaperEdge);
}

// Printing from the preview asks for the printer first, and choosing a printer there gives the
// job that printer's own paper. The job goes out on the paper it was laid out for: a label sheet
// always, any other printout unless the operator picked another paper for it.
void printKeepingThePaper(QPrintPreviewDialog& dialog, QPrinter& printer, const Paper& paper)
{
    const QString caption = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    QAction* print = nullptr;
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->text() == caption)
            print = action;
    }
    auto* pages = dialog.findChild<QPrintPreviewWidget*>();
    if (!print || !pages)
        return;
    QObject::disconnect(print, nullptr, &dialog, nullptr);
    QObject::connect(print, &QAction::triggered, &dialog, [&dialog, &printer, paper, pages] {
        const QPageLayout laidOut = printer.pageLayout();
        QPrintDialog chooser(&printer, &dialog);
        if (chooser.exec() != QDialog::Accepted)
            return;
        const QPageSize chosen = printer.pageLayout().pageSize();
        const bool printersOwn = chosen.isEquivalentTo(QPrinterInfo(printer).defaultPageSize()) &&
                                 !chosen.isEquivalentTo(laidOut.pageSize());
        if (paper.origin == Paper::Origin::PaperEdge)
            usePaper(printer, paper);
        else if (printersOwn)
            printer.setPageLayout(laidOut);
        pages->print();
        dialog.accept();
    });
}

} // namespace

// Everything a document draws, in twips, in order.
class QtPrintService::Drawing {
public:
    enum class Kind { Text, Line, Box, NewPage };
    struct Step {
        Kind kind;
        int font; // index into fonts_, for text
        Printer::LineStyle style;
        double x1, y1, x2, y2;
        QString text;
    };

    // What the document was opened with, set again when it is painted, as another document may
    // have been opened since: its title, its paper, and without a printer the time its PDF file
    // is named after.
    QString title;
    Paper paper;
    std::optional<QDateTime> pdfTime;

    int addFont(const QFont& font)
    {
        fonts_.append(font);
        return int(fonts_.size() - 1);
    }
    void add(Step step) { steps_.append(std::move(step)); }

    void paint(QPrinter* target) const
    {
        QPainter painter(target);
        if (!painter.isActive())
            return;
        const double scale = target->resolution() / 1440.0;
        QPen pen(Qt::black);
        pen.setWidthF(std::max(1.0, scale * 15));
        int font = -1;
        double ascent = 0;
        for (const Step& step : steps_) {
            switch (step.kind) {
            case Kind::Text:
                if (step.font != font) {
                    font = step.font;
                    painter.setFont(fonts_[font]);
                    ascent = QFontMetricsF(painter.font(), target).ascent();
                }
                // The position is the top left of the text, as the layouts give it.
                painter.drawText(QPointF(step.x1 * scale, step.y1 * scale + ascent), step.text);
                break;
            case Kind::Line:
            case Kind::Box:
                pen.setStyle(
                    step.style == Printer::LineStyle::Dash
                        ? Qt::DashLine
                        : (step.style == Printer::LineStyle::Dot ? Qt::DotLine : Qt::SolidLine));
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                if (step.kind == Kind::Line)
                    painter.drawLine(QPointF(step.x1, step.y1) * scale,
                                     QPointF(step.x2, step.y2) * scale);
                else
                    painter.drawRect(QRectF(QPointF(step.x1, step.y1) * scale,
                                            QPointF(step.x2, step.y2) * scale));
                break;
            case Kind::NewPage:
                target->newPage();
                break;
            }
        }
    }

private:
    QList<QFont> fonts_;
    QList<Step> steps_;
};

// Lays a document out with the printer's own font measures and hands the drawing to the
// service when it ends.
class QtPrinter : public Printer {
public:
    QtPrinter(QtPrintService& service, QPrinter& printer, bool preview, const Paper& paper,
              std::optional<QDateTime> pdfTime)
        : service_(service), printer_(printer), preview_(preview),
          pageWidth_(printer.pageRect(QPrinter::DevicePixel).width() * 1440.0 /
                     printer.resolution()),
          pageHeight_(printer.pageRect(QPrinter::DevicePixel).height() * 1440.0 /
                      printer.resolution()),
          scale_(printer.resolution() / 1440.0)
    {
        drawing_.title = printer.docName();
        drawing_.paper = paper;
        drawing_.pdfTime = std::move(pdfTime);
        setFont(Font());
    }
    ~QtPrinter() override
    {
        // A layout that stopped without ending still prints what it drew, as paper would.
        if (!ended_)
            service_.deliver(drawing_, false);
    }

    double pageWidth() const override { return pageWidth_; }
    double pageHeight() const override { return pageHeight_; }

    void setFont(const Font& font) override
    {
        if (measured_ && font == font_)
            return;
        font_ = font;
        // Measures are kept per font: a printout measures thousands of texts in a few fonts,
        // going back and forth between them from page to page.
        measured_ = nullptr;
        for (const auto& m : measures_) {
            if (m->font == font)
                measured_ = m.get();
        }
        if (!measured_) {
            const QFont qfont = qtFont(font);
            measures_.push_back(
                std::make_unique<Measured>(font, qfont, &printer_, drawing_.addFont(qfont)));
            measured_ = measures_.back().get();
        }
    }
    Font font() const override { return font_; }

    double textWidth(const QString& text) const override
    {
        // Short texts (times, totals, prizes) come again and again down a list.
        constexpr qsizetype kRemembered = 12;
        if (text.size() > kRemembered)
            return measured_->metrics.horizontalAdvance(text) / scale_;
        auto& widths = measured_->widths;
        auto known = widths.constFind(text);
        if (known == widths.cend())
            known = widths.insert(text, measured_->metrics.horizontalAdvance(text) / scale_);
        return known.value();
    }
    double textHeight() const override { return measured_->metrics.height() / scale_; }

    void line(double x1, double y1, double x2, double y2, LineStyle style) override
    {
        drawing_.add({Drawing::Kind::Line, -1, style, x1, y1, x2, y2, {}});
    }
    void box(double x1, double y1, double x2, double y2, LineStyle style) override
    {
        drawing_.add({Drawing::Kind::Box, -1, style, x1, y1, x2, y2, {}});
    }
    void newPage() override
    {
        drawing_.add({Drawing::Kind::NewPage, -1, LineStyle::Solid, 0, 0, 0, 0, {}});
        moveTo(0, 0);
    }
    void endDoc() override
    {
        if (ended_)
            return;
        ended_ = true;
        service_.deliver(drawing_, preview_);
    }

protected:
    void drawText(double x, double y, const QString& text) override
    {
        drawing_.add(
            {Drawing::Kind::Text, measured_->fontIndex, LineStyle::Solid, x, y, 0, 0, text});
    }

private:
    using Drawing = QtPrintService::Drawing;
    struct Measured {
        Measured(Font f, const QFont& qfont, QPaintDevice* device, int index)
            : font(std::move(f)), metrics(qfont, device), fontIndex(index)
        {
        }
        Font font;
        QFontMetricsF metrics;
        int fontIndex;
        QHash<QString, double> widths;
    };

    QtPrintService& service_;
    QPrinter& printer_;
    bool preview_;
    double pageWidth_;
    double pageHeight_;
    double scale_;
    Drawing drawing_;
    bool ended_ = false;
    Font font_;
    std::vector<std::unique_ptr<Measured>> measures_;
    Measured* measured_ = nullptr;
};

QtPrintService::QtPrintService(QString programDirectory, Prompter& prompter, Preview preview)
    : runPreview([](QPrintPreviewDialog& dialog) { return dialog.exec() == QDialog::Accepted; }),
      now([] { return QDateTime::currentDateTime(); }),
      programDirectory_(std::move(programDirectory)), prompter_(prompter), preview_(preview)
{
}

QtPrintService::~QtPrintService() = default;

// Made at the first printout or Print Setup: a printer loads the print system's plugin and asks
// the print server, which a start need not wait for.
QPrinter& QtPrintService::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageSize(QPageSize(QPageSize::Letter));
    }
    return *printer_;
}

QString QtPrintService::pdfFileName(const QString& title, const QDateTime& at)
{
    QString safe = title;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _-]")), QStringLiteral("_"));
    safe = safe.simplified();
    if (safe.isEmpty())
        safe = QStringLiteral("Printout");
    return safe + at.toString(QStringLiteral(" yyyy-MM-dd HH.mm.ss")) + QStringLiteral(".pdf");
}

QString QtPrintService::unusedPdfFile(const QString& directory, const QString& title,
                                      const QDateTime& at, bool create)
{
    const QString name = pdfFileName(title, at);
    const QString stem = name.chopped(4); // ".pdf"
    // Two printouts of a kind within a second share a name; the later one is numbered.
    constexpr int kMostNumbers = 9999;
    for (int number = 1; number <= kMostNumbers; ++number) {
        const QString path =
            directory + (number == 1 ? name : QStringLiteral("%1 (%2).pdf").arg(stem).arg(number));
        if (!create) {
            if (!QFileInfo::exists(path))
                return path;
            continue;
        }
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!QFileInfo::exists(path))
            return {}; // not taken, yet it cannot be made: the folder takes no file
    }
    return {};
}

std::unique_ptr<Printer> QtPrintService::open(const QString& title, const Paper& paper)
{
    printer().setDocName(title);
    std::optional<QDateTime> pdfTime;
    if (hasPrinter()) {
        printer_->setOutputFormat(QPrinter::NativeFormat);
        printer_->setOutputFileName(QString());
    } else {
        // The file is named when the document is painted, so that no other printout has it.
        pdfTime = now();
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(programDirectory_ + pdfFileName(title, *pdfTime));
    }
    usePaper(*printer_, paper);
    return std::make_unique<QtPrinter>(*this, *printer_, preview_ == Preview::Shown, paper,
                                       pdfTime);
}

void QtPrintService::tellNotSaved(const QString& file)
{
    prompter_.tell(
        QStringLiteral("No printer is installed, and the printout could not be saved as\n%1")
            .arg(file),
        QStringLiteral("Print"), Prompter::Icon::Stop);
}

void QtPrintService::deliver(const Drawing& drawing, bool preview)
{
    QString pdf;
    if (drawing.pdfTime) {
        // Printed straight away, the file is made at once under a name nothing else has; the
        // preview offers a name nothing has, and the operator may choose another.
        pdf = unusedPdfFile(programDirectory_, drawing.title, *drawing.pdfTime, !preview);
        if (pdf.isEmpty()) {
            tellNotSaved(programDirectory_ + pdfFileName(drawing.title, *drawing.pdfTime));
            return;
        }
        printer_->setOutputFileName(pdf);
    }
    printer_->setDocName(drawing.title);
    usePaper(*printer_, drawing.paper);
    bool printed = true;
    if (preview) {
        QPrintPreviewDialog dialog(printer_.get(), QApplication::activeWindow());
        dialog.setWindowTitle(QStringLiteral("Print Preview - ") + printer_->docName());
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&drawing](QPrinter* target) { drawing.paint(target); });
        printKeepingThePaper(dialog, *printer_, drawing.paper);
        printed = runPreview(dialog);
    } else {
        drawing.paint(printer_.get());
    }
    if (pdf.isEmpty())
        return;
    const QString file = printer_->outputFileName();
    if (QFileInfo::exists(pdf) && QFileInfo(pdf).size() == 0) // nothing written: the name goes back
        QFile::remove(pdf);
    if (!printed)
        return;
    if (QFileInfo(file).size() > 0)
        prompter_.tell(
            QStringLiteral("No printer is installed. The printout was saved as\n%1").arg(file),
            QStringLiteral("Print"), Prompter::Icon::Information);
    else
        tellNotSaved(file);
}

void QtPrintService::setup()
{
    QPrintDialog dialog(&printer(), QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The dialog only chooses here; the printing comes later.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QPrintDialog::tr("&Print"))
            button->setText(QStringLiteral("OK"));
    }
    dialog.exec();
}

void installFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Small Fonts"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
}
