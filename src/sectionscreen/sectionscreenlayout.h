#pragma once

#include <QObject>
#include <QSize>

class QWidget;

// Keeps the section screen's controls in proportion to its canvas while resizing is allowed, as
// the window layout service keeps the other windows: every control's design place is scaled by
// the canvas's size over the design size of the columns shown. Captions and buttons grow their
// font with the window; lists and text boxes more slowly, so that a bigger window shows more
// games and whole names.
class SectionScreenLayout : public QObject {
    Q_OBJECT
public:
    // `resizing` tells whether resizing is allowed now; without it the controls stay at their
    // design places.
    SectionScreenLayout(QWidget* canvas, const bool& resizing);

    // Notes the design place of every control of the canvas not noted yet (a control must still
    // stand where twips::place put it), then puts them all in proportion.
    void recordNew();
    // The design size of the canvas, in pixels: it changes with the number of columns.
    void setDesignSize(const QSize& pixels);
    // Puts every noted control in proportion to the canvas as it is.
    void apply();

    // The canvas's size over its design size, as last applied (1 without resizing).
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* canvas_;
    const bool& resizing_;
    QSize design_;
    double scaleX_ = 1;
    double scaleY_ = 1;
};
