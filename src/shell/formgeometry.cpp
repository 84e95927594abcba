/*
 * Keeps a window's controls in proportion to its inner area and remembers the window's size in the
 * settings. The constructor watches the window and, when it is a different widget, a separate
 * canvas. load records each control's geometry and font as ratios of the canvas, then either
 * restores the stored size or centres the window. Later resizes come through eventFilter: a window
 * resize asks windowsizes::onResize whether to set the size, rescale or save, and a canvas resize
 * reapplies the ratios directly. Controls are rescaled only after record has filled ratios_.
 */
#include "shell/formgeometry.h"

#include "shell/appcontext.h"
#include "shell/twips.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

FormGeometry::FormGeometry(QWidget* window, QWidget* canvas, AppContext& ctx, const QString& form)
    : QObject(window), window_(window), canvas_(canvas), ctx_(ctx),
      rule_(windowsizes::ruleFor(form))
{
    // One object filters both widgets' resize events; the check keeps the filter from being
    // installed twice on the same widget.
    window_->installEventFilter(this);
    if (canvas_ != window_)
        canvas_->installEventFilter(this);
}

void FormGeometry::load()
{
    // Ratios are recorded only when resizing is allowed or the rule always records; without them,
    // later resizes never rescale any control.
    if (ctx_.state.allowResize || rule_.alwaysRecords) {
        record();
        // A rule that restores at load skips the centring below, because restore centres the
        // window itself.
        if (rule_.restoresAtLoad) {
            restore();
            return;
        }
    }
    twips::centreOnScreen(window_);
}

namespace {

// Panels and frames hold controls of the window; any other control keeps its insides to itself.
bool isContainer(const QWidget* w)
{
    // Class names are compared exactly, so a subclass of QFrame or QGroupBox is not searched for
    // controls.
    const char* cls = w->metaObject()->className();
    return qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QFrame") == 0 ||
           qstrcmp(cls, "QGroupBox") == 0;
}

bool isControl(const QWidget* w)
{
    const QString name = w->objectName();
    // Only named widgets count, leaving out Qt's internal "qt_" children, separate windows, menus
    // and menu bars.
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && !w->isWindow() &&
           !qobject_cast<const QMenu*>(w) && !qobject_cast<const QMenuBar*>(w);
}

void collectControls(QWidget* container, QList<QWidget*>& found)
{
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        // A control that is also a container is recorded and then searched; a non-container's
        // children are never visited.
        if (isControl(w))
            found.append(w);
        if (isContainer(w))
            collectControls(w, found);
    }
}

} // namespace

QList<QWidget*> FormGeometry::controls() const
{
    QList<QWidget*> found;
    collectControls(canvas_, found);
    return found;
}

double FormGeometry::innerHeightTwips() const
{
    return twips::fromPixels(canvas_->height());
}

void FormGeometry::record()
{
    const QSizeF inner = canvas_->size();
    const double heightTw = innerHeightTwips();
    for (QWidget* control : controls()) {
        const QFont font = control->font();
        // Ratios are keyed by widget, so recording again replaces a control's earlier entry.
        ratios_[control] =
            ControlRatios::record(control->geometry(), font.pointSizeF(), inner, heightTw);
    }
}

void FormGeometry::apply()
{
    const QSizeF inner = canvas_->size();
    const double heightTw = innerHeightTwips();
    for (auto it = ratios_.cbegin(); it != ratios_.cend(); ++it) {
        auto* control = const_cast<QWidget*>(it.key());
        control->setGeometry(it.value().geometryIn(inner).toRect());
        const double points = it.value().fontPointsFor(heightTw);
        // A computed font size below one point leaves the control's font unchanged.
        if (points >= 1.0) {
            QFont font = control->font();
            font.setPointSizeF(points);
            control->setFont(font);
        }
    }
    Q_EMIT rescaled();
}

void FormGeometry::restore()
{
    int heightTw = 0;
    int widthTw = 0;
    // A stored entry that fails to parse, or has a zero or negative side, is replaced by the
    // window's current size.
    if (windowsizes::parseEntry(ctx_.settings->read(rule_.entry), heightTw, widthTw) &&
        heightTw > 0 && widthTw > 0) {
        twips::resizeWindow(window_, heightTw, widthTw);
    } else {
        save();
    }
    twips::centreOnScreen(window_);
}

void FormGeometry::save()
{
    ctx_.settings->write(rule_.entry, windowsizes::entryText(twips::fromPixels(window_->height()),
                                                             twips::fromPixels(window_->width())));
}

bool FormGeometry::hasRatios(const QWidget* control) const
{
    return ratios_.contains(control);
}

ControlRatios FormGeometry::ratiosOf(const QWidget* control) const
{
    return ratios_.value(control);
}

void FormGeometry::onWindowResized()
{
    const ResizeOutcome out = windowsizes::onResize(
        rule_, ctx_.state.allowResize, window_->isMinimized(), twips::fromPixels(window_->height()),
        twips::fromPixels(window_->width()));
    if (out.setSize) {
        // adjusting_ makes eventFilter ignore the resize events this call causes, so
        // onWindowResized is not re-entered.
        adjusting_ = true;
        twips::resizeWindow(window_, out.heightTw, out.widthTw);
        adjusting_ = false;
    }
    // With a separate canvas the controls follow the canvas's own resize, once it has its size.
    if (out.applyProportions && canvas_ == window_ && !ratios_.isEmpty())
        apply();
    if (out.saveSize)
        save();
}

bool FormGeometry::eventFilter(QObject* watched, QEvent* event)
{
    // Resizes set off by FormGeometry itself are skipped, and a canvas resize rescales only when
    // resizing is allowed or the rule is Free.
    if (event->type() == QEvent::Resize && !adjusting_) {
        if (watched == window_)
            onWindowResized();
        else if (watched == canvas_ && !ratios_.isEmpty() && !window_->isMinimized() &&
                 (ctx_.state.allowResize || rule_.kind == WindowSizeRule::Kind::Free))
            apply();
    }
    // The event is always passed on and never consumed here.
    return QObject::eventFilter(watched, event);
}
