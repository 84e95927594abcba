#pragma once

#include <QList>
#include <QString>
#include <memory>

// The paper a document is laid out for, and where its positions are measured from.
struct Paper {
    enum class Origin {
        PrintableArea, // the way every list and flyer is specified
        PaperEdge,     // label sheets: their die-cuts are measured from the sheet's edge
    };
    double width = 8.5; // inches
    double height = 11;
    Origin origin = Origin::PrintableArea;

    static Paper letter() { return {}; }
    bool operator==(const Paper&) const = default;
};

// A printed document laid out in twips (1440 to the inch), origin at the top left of the
// printable area (or of the paper, for a document laid out from the paper's edge).
class Printer {
public:
    enum class LineStyle { Solid, Dash, Dot };

    struct Font {
        QString name = QStringLiteral("Arial");
        double size = 10.0; // points
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool operator==(const Font&) const = default;
    };

    virtual ~Printer() = default;

    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;

    virtual void setFont(const Font& font) = 0;
    virtual Font font() const = 0;

    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }
    void moveTo(double x, double y)
    {
        x_ = x;
        y_ = y;
    }

    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight() const = 0;

    // Prints the text at the current position, then moves to the start of the next line
    // (current x back to 0, current y down by the text height).
    void printLine(const QString& text)
    {
        drawText(x_, y_, text);
        x_ = 0;
        y_ += textHeight();
    }
    // Prints the text at the current position and leaves the position after it on the same line.
    void printInline(const QString& text)
    {
        drawText(x_, y_, text);
        x_ += textWidth(text);
    }
    // Prints the text with its top left at (x, y) and leaves the current position alone, so the
    // text is not measured: a long list prints thousands of them.
    void printAt(double x, double y, const QString& text) { drawText(x, y, text); }

    virtual void line(double x1, double y1, double x2, double y2,
                      LineStyle style = LineStyle::Solid) = 0;
    virtual void box(double x1, double y1, double x2, double y2,
                     LineStyle style = LineStyle::Solid) = 0;
    virtual void newPage() = 0;
    // Ends the document and sends it to the printer (or its file).
    virtual void endDoc() = 0;

protected:
    virtual void drawText(double x, double y, const QString& text) = 0;

private:
    double x_ = 0;
    double y_ = 0;
};

// Opens printed documents and offers the print setup; one per program.
class PrintService {
public:
    virtual ~PrintService() = default;
    // A new document on the given paper, whatever paper an earlier job or the setup dialog left
    // in the printer; the title names the job (and the PDF file when there is no printer).
    virtual std::unique_ptr<Printer> open(const QString& title,
                                          const Paper& paper = Paper::letter()) = 0;
    // The print setup dialog of a printing window.
    virtual void setup() = 0;
};

// Keeps every drawing operation for tests to read back. Text is measured with a fixed model:
// each character half the font size wide, a line 1.2 times the font size high.
class RecordingPrinter : public Printer {
public:
    struct Item {
        enum class Kind { Text, Line, Box, NewPage, EndDoc };
        Kind kind;
        int page;
        double x1, y1, x2, y2;
        QString text;
        Font font;
        LineStyle style;
    };

    explicit RecordingPrinter(const Paper& paper = Paper::letter()) : paper_(paper) {}

    // The paper less 1/4" margins, or the whole paper from its edge.
    double pageWidth() const override { return paper_.width * 1440 - margin(); }
    double pageHeight() const override { return paper_.height * 1440 - margin(); }
    const Paper& paper() const { return paper_; }
    void setFont(const Font& font) override { font_ = font; }
    Font font() const override { return font_; }
    double textWidth(const QString& text) const override;
    double textHeight() const override;
    void line(double x1, double y1, double x2, double y2, LineStyle style) override;
    void box(double x1, double y1, double x2, double y2, LineStyle style) override;
    void newPage() override;
    void endDoc() override;

    const QList<Item>& items() const { return items_; }
    QList<Item> texts() const;
    int pageCount() const { return page_; }
    bool ended() const { return ended_; }

protected:
    void drawText(double x, double y, const QString& text) override;

private:
    double margin() const { return paper_.origin == Paper::Origin::PaperEdge ? 0 : 2 * 360; }

    Paper paper_;
    QList<Item> items_;
    Font font_;
    int page_ = 1;
    bool ended_ = false;
};

// Hands out recording printers and keeps them for the test to inspect.
class RecordingPrintService : public PrintService {
public:
    std::unique_ptr<Printer> open(const QString& title,
                                  const Paper& paper = Paper::letter()) override;
    void setup() override { ++setups; }

    // The documents opened so far, in order, with their titles (the printers stay alive here).
    QList<QString> titles;
    QList<RecordingPrinter*> documents;
    int setups = 0;

private:
    class Forwarding;
    std::vector<std::unique_ptr<RecordingPrinter>> owned_;
};
