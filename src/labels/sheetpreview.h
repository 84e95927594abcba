#pragma once

#include <QWidget>

struct LabelStock;

// The scale drawing of the current stock's sheet. The widget covers the preview area of its
// window from the line the sheet is centred on, and draws in the window's twips.
class SheetPreview : public QWidget {
    Q_OBJECT
public:
    SheetPreview(QWidget* parent, const LabelStock& stock, int areaLeft, int areaTop);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const LabelStock& stock_;
    int areaLeft_;
    int areaTop_;
};
