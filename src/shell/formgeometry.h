#pragma once

#include "shell/layoutratios.h"
#include "shell/windowsizes.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;
struct AppContext;

// Keeps a window's size between runs and its controls in proportion when it is resized.
// Attach one to every resizable window after its controls stand at their design places and the
// window has its design size; then call load().
class FormGeometry : public QObject {
    Q_OBJECT
public:
    // canvas: the widget whose inner area holds the controls (the window, or its central widget).
    FormGeometry(QWidget* window, QWidget* canvas, AppContext& ctx, const QString& form);

    // The load convention: record and restore when resizing is on, otherwise centre.
    void load();
    void record();
    void apply();
    void restore();
    void save();

    const WindowSizeRule& rule() const { return rule_; }
    bool hasRatios(const QWidget* control) const;
    ControlRatios ratiosOf(const QWidget* control) const;

Q_SIGNALS:
    // After the controls were rescaled; grids re-set their column widths here.
    void rescaled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onWindowResized();
    QList<QWidget*> controls() const;
    double innerHeightTwips() const;

    QWidget* window_;
    QWidget* canvas_;
    AppContext& ctx_;
    WindowSizeRule rule_;
    QHash<const QWidget*, ControlRatios> ratios_;
    bool adjusting_ = false;
};
