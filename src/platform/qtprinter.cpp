#include "platform/qtprinter.h"

#include "platform/prompter.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <memory>
#include <vector>

namespace {

bool hasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

class QtPrinter : public Printer {
public:
    QtPrinter(QPrinter& printer, QString pdfFile, Prompter& prompter)
        : printer_(printer), pdfFile_(std::move(pdfFile)), prompter_(prompter)
    {
        painter_.begin(&printer_);
        scale_ = printer_.resolution() / 1440.0;
        setFont(Font());
    }
    ~QtPrinter() override
    {
        if (painter_.isActive())
            painter_.end();
    }

    double pageWidth() const override
    {
        return printer_.pageRect(QPrinter::DevicePixel).width() / scale_;
    }
    double pageHeight() const override
    {
        return printer_.pageRect(QPrinter::DevicePixel).height() / scale_;
    }

    void setFont(const Font& font) override
    {
        if (measured_ && font == font_)
            return;
        font_ = font;
        QFont f(font.name);
        f.setPointSizeF(font.size);
        f.setBold(font.bold);
        f.setItalic(font.italic);
        f.setUnderline(font.underline);
        painter_.setFont(f);
        // Measures are kept per font: a printout measures thousands of texts in a few fonts,
        // going back and forth between them from page to page.
        measured_ = nullptr;
        for (const auto& m : measures_) {
            if (m->font == font)
                measured_ = m.get();
        }
        if (!measured_) {
            measures_.push_back(std::make_unique<Measured>(font, painter_.font(), &printer_));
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
        painter_.setPen(pen(style));
        painter_.drawLine(QPointF(x1, y1) * scale_, QPointF(x2, y2) * scale_);
    }
    void box(double x1, double y1, double x2, double y2, LineStyle style) override
    {
        painter_.setPen(pen(style));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(QRectF(QPointF(x1, y1) * scale_, QPointF(x2, y2) * scale_));
    }
    void newPage() override
    {
        printer_.newPage();
        moveTo(0, 0);
    }
    void endDoc() override
    {
        if (!painter_.isActive())
            return;
        painter_.end();
        if (!pdfFile_.isEmpty())
            prompter_.tell(QStringLiteral("No printer is installed. The printout was saved as\n%1")
                               .arg(pdfFile_),
                           QStringLiteral("Print"), Prompter::Icon::Information);
    }

protected:
    void drawText(double x, double y, const QString& text) override
    {
        // The position is the top left of the text, as the layouts give it.
        painter_.drawText(QPointF(x * scale_, y * scale_ + measured_->metrics.ascent()), text);
    }

private:
    QPen pen(LineStyle style) const
    {
        QPen p(Qt::black);
        p.setWidthF(std::max(1.0, scale_ * 15));
        p.setStyle(style == LineStyle::Dash
                       ? Qt::DashLine
                       : (style == LineStyle::Dot ? Qt::DotLine : Qt::SolidLine));
        return p;
    }

    QPrinter& printer_;
    QString pdfFile_;
    Prompter& prompter_;
    QPainter painter_;
    struct Measured {
        Measured(Font f, const QFont& qfont, QPaintDevice* device)
            : font(std::move(f)), metrics(qfont, device)
        {
        }
        Font font;
        QFontMetricsF metrics;
        QHash<QString, double> widths;
    };

    Font font_;
    std::vector<std::unique_ptr<Measured>> measures_;
    Measured* measured_ = nullptr;
    double scale_ = 1.0;
};

} // namespace

QtPrintService::QtPrintService(QString programDirectory, Prompter& prompter)
    : programDirectory_(std::move(programDirectory)), prompter_(prompter),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    printer_->setPageSize(QPageSize(QPageSize::Letter));
}

QtPrintService::~QtPrintService() = default;

QString QtPrintService::pdfFileName(const QString& title, const QDateTime& at)
{
    QString safe = title;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _-]")), QStringLiteral("_"));
    safe = safe.simplified();
    if (safe.isEmpty())
        safe = QStringLiteral("Printout");
    return safe + at.toString(QStringLiteral(" yyyy-MM-dd HH.mm.ss")) + QStringLiteral(".pdf");
}

std::unique_ptr<Printer> QtPrintService::open(const QString& title)
{
    QString pdf;
    printer_->setDocName(title);
    if (hasPrinter()) {
        printer_->setOutputFormat(QPrinter::NativeFormat);
        printer_->setOutputFileName(QString());
    } else {
        pdf = programDirectory_ + pdfFileName(title, QDateTime::currentDateTime());
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(pdf);
    }
    return std::make_unique<QtPrinter>(*printer_, pdf, prompter_);
}

void QtPrintService::setup()
{
    QPageSetupDialog dialog(printer_.get());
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
