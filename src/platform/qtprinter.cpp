#include "platform/qtprinter.h"

#include "platform/prompter.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <optional>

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
        font_ = font;
        QFont f(font.name);
        f.setPointSizeF(font.size);
        f.setBold(font.bold);
        f.setItalic(font.italic);
        f.setUnderline(font.underline);
        painter_.setFont(f);
        // Measured once a font: a printout measures and draws thousands of texts in one font.
        metrics_.emplace(painter_.font(), &printer_);
    }
    Font font() const override { return font_; }

    double textWidth(const QString& text) const override
    {
        return metrics_->horizontalAdvance(text) / scale_;
    }
    double textHeight() const override { return metrics_->height() / scale_; }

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
        painter_.drawText(QPointF(x * scale_, y * scale_ + metrics_->ascent()), text);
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
    Font font_;
    std::optional<QFontMetricsF> metrics_;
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
