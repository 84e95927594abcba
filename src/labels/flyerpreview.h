#pragma once

#include <QWidget>

struct ProgramState;

// The reduced flyer of the selected tournament: a white page of letter proportions, 3.5 inches
// high at the window's design height and growing with it, centred in the widget.
class FlyerPreview : public QWidget {
    Q_OBJECT
public:
    // designHeight: the height in twips of the space the preview has at the window's design size.
    FlyerPreview(QWidget* parent, const ProgramState& state, int designHeight);

    // Where the page stands in the widget, in pixels.
    QRectF pageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ProgramState& state_;
    int designHeight_;
};
