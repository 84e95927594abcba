/*
 * RecordingPrinter stores every drawing call as an Item tagged with the current page, and it
 * measures text with a fixed model. RecordingPrintService gives callers a Forwarding printer that
 * passes each call on to a RecordingPrinter held in owned_, so the recording outlives the caller's
 * document.
 */
#include "platform/printer.h"

double RecordingPrinter::textWidth(const QString& text) const
{
    // Twips: half the size in points per character at 20 twips a point, so 10 pt gives 100 twips
    // each and "abc" is 300.
    return text.size() * font_.size * 10.0;
}

double RecordingPrinter::textHeight() const
{
    // 10 pt gives 240 twips, which is 12 points, or 1.2 times the size.
    return font_.size * 24.0;
}

void RecordingPrinter::drawText(double x, double y, const QString& text)
{
    items_.append({Item::Kind::Text, page_, x, y, x + textWidth(text), y + textHeight(), text,
                   font_, LineStyle::Solid});
}

void RecordingPrinter::line(double x1, double y1, double x2, double y2, LineStyle style)
{
    items_.append({Item::Kind::Line, page_, x1, y1, x2, y2, QString(), font_, style});
}

void RecordingPrinter::box(double x1, double y1, double x2, double y2, LineStyle style)
{
    items_.append({Item::Kind::Box, page_, x1, y1, x2, y2, QString(), font_, style});
}

void RecordingPrinter::newPage()
{
    // The NewPage item carries the page it ends; pages count from 1, so pageCount is the number of
    // pages started.
    items_.append({Item::Kind::NewPage, page_, 0, 0, 0, 0, QString(), font_, LineStyle::Solid});
    ++page_;
    moveTo(0, 0);
}

void RecordingPrinter::endDoc()
{
    items_.append({Item::Kind::EndDoc, page_, 0, 0, 0, 0, QString(), font_, LineStyle::Solid});
    // Nothing here stops later calls from being recorded after the end.
    ended_ = true;
}

QList<RecordingPrinter::Item> RecordingPrinter::texts() const
{
    QList<Item> out;
    for (const Item& item : items_) {
        if (item.kind == Item::Kind::Text)
            out.append(item);
    }
    return out;
}

// The caller owns what open() returns; the service keeps the real recorder so a test can read
// it after the caller has finished with the document.
class RecordingPrintService::Forwarding : public Printer {
public:
    explicit Forwarding(RecordingPrinter* target) : t_(target) {}
    double pageWidth() const override { return t_->pageWidth(); }
    double pageHeight() const override { return t_->pageHeight(); }
    void setFont(const Font& font) override { t_->setFont(font); }
    Font font() const override { return t_->font(); }
    double textWidth(const QString& text) const override { return t_->textWidth(text); }
    double textHeight() const override { return t_->textHeight(); }
    void line(double x1, double y1, double x2, double y2, LineStyle s) override
    {
        t_->line(x1, y1, x2, y2, s);
    }
    void box(double x1, double y1, double x2, double y2, LineStyle s) override
    {
        t_->box(x1, y1, x2, y2, s);
    }
    void newPage() override
    {
        // Forwarding keeps its own current position, separate from the target's, so both are reset
        // here.
        t_->newPage();
        moveTo(0, 0);
    }
    void endDoc() override { t_->endDoc(); }

protected:
    void drawText(double x, double y, const QString& text) override
    {
        // The target is moved to the position the caller asked for, so text lands there whatever
        // position the target held.
        t_->moveTo(x, y);
        t_->printInline(text);
    }

private:
    RecordingPrinter* t_;
};

std::unique_ptr<Printer> RecordingPrintService::open(const QString& title, const Paper& paper)
{
    // owned_ keeps each printer alive, and documents holds pointers to the same objects; these
    // stay valid as the vector grows because the unique_ptr targets do not move.
    owned_.push_back(std::make_unique<RecordingPrinter>(paper));
    titles.append(title);
    documents.append(owned_.back().get());
    return std::make_unique<Forwarding>(owned_.back().get());
}
