/*
 * Paints the flyer preview. paintEvent places a page of letter proportions in the widget, fills it
 * white and scales the painter so that one unit is one page twip. It then hands a PagePainter to
 * flyer::drawPage with the preview style. PagePainter implements Printer over that painter, so the
 * layout code that prints the flyer also measures and draws here. Its newPage and endDoc do
 * nothing because the preview is a single page.
 */
#include "labels/flyerpreview.h"

#include "labels/flyer.h"
#include "shell/programstate.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <optional>

namespace {

// The page's height in inches when the widget is at its design height; pageRect grows it in
// proportion to the widget's height.
constexpr double kPageInches = 3.5;

// Draws the flyer's layout, in page twips, onto a painter already scaled to the page.
class PagePainter : public Printer {
public:
    explicit PagePainter(QPainter& painter) : painter_(painter) { setFont(Font()); }

    double pageWidth() const override { return flyer::kPageWidth; }
    double pageHeight() const override { return flyer::kPageHeight; }

    void setFont(const Font& font) override
    {
        font_ = font;
        QFont f(font.name);
        // A point is 20 twips; sizes in twips keep the measures free of the screen's DPI.
        f.setPixelSize(std::max(1, int(std::lround(font.size * 20))));
        f.setBold(font.bold);
        f.setItalic(font.italic);
        f.setUnderline(font.underline);
        painter_.setFont(f);
        // The metrics are rebuilt with each font, so textWidth and textHeight always measure in
        // the font that was just set.
        metrics_.emplace(f);
    }
    Font font() const override { return font_; }
    double textWidth(const QString& text) const override
    {
        return metrics_->horizontalAdvance(text);
    }
    double textHeight() const override { return metrics_->height(); }

    void line(double x1, double y1, double x2, double y2, LineStyle style) override
    {
        painter_.setPen(pen(style));
        painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    void box(double x1, double y1, double x2, double y2, LineStyle style) override
    {
        painter_.setPen(pen(style));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    }
    void newPage() override {}
    void endDoc() override {}

protected:
    void drawText(double x, double y, const QString& text) override
    {
        painter_.setPen(Qt::black);
        // Printer positions give the top of a line of text, but QPainter draws from the baseline,
        // so the ascent is added.
        painter_.drawText(QPointF(x, y + metrics_->ascent()), text);
    }

private:
    static QPen pen(LineStyle style)
    {
        QPen p(Qt::black, 0); // one pixel at any scale
        p.setStyle(style == LineStyle::Dot ? Qt::DotLine : Qt::SolidLine);
        return p;
    }

    QPainter& painter_;
    Font font_;
    std::optional<QFontMetricsF> metrics_;
};

} // namespace

FlyerPreview::FlyerPreview(QWidget* parent, const ProgramState& state, int designHeight)
    : QWidget(parent), state_(state), designHeight_(designHeight)
{
    setObjectName(QStringLiteral("FlyerPreview"));
}

QRectF FlyerPreview::pageRect() const
{
    // 3.5 × 1440 = 5040 twips. For example, with designHeight_ 6000 and a widget 300 pixels high,
    // the page is 300 × 5040 / 6000 = 252 pixels high and 252 × 12240 / 15840 ≈ 194.7 pixels wide.
    const double pageHeight = height() * kPageInches * 1440 / designHeight_;
    const double pageWidth = pageHeight * flyer::kPageWidth / flyer::kPageHeight;
    return {(width() - pageWidth) / 2, (height() - pageHeight) / 2, pageWidth, pageHeight};
}

void FlyerPreview::paintEvent(QPaintEvent*)
{
    const QRectF page = pageRect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(page, Qt::white);
    painter.translate(page.topLeft());
    // After this scaling, a point drawn at (12240, 15840) lands on the page's bottom-right corner.
    painter.scale(page.width() / flyer::kPageWidth, page.height() / flyer::kPageHeight);
    PagePainter printer(painter);
    flyer::drawPage(printer, {state_.tournament.record, state_.club}, flyer::preview());
}
