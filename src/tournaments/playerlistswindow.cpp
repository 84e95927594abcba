/*
 * Supplies the shared machinery of the player-list windows. It places design-sized labels, list
 * views and buttons on a canvas, and shows each list through a model that holds the entries' QList
 * whole rather than an item per line. showAndFill opens a window in the busy state, lets the
 * subclass fill it before it is painted, and closes it when filling fails. setBusy disables every
 * button made through button and holds a wait cursor. tryChange turns a DatabaseError into a stop
 * message, so a failed change leaves the window open. picture caches style icons as images for the
 * run.
 */
#include "tournaments/playerlistswindow.h"

#include "shell/appcontext.h"
#include "shell/designsize.h"
#include "shell/formgeometry.h"
#include "shell/hideparent.h"
#include "shell/twips.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

constexpr int kDesignWidth = 7320;
constexpr int kDesignHeight = 6165;

void placeAt(QWidget* widget, const QRect& design)
{
    twips::place(widget, design.x(), design.y(), design.width(), design.height());
}

// A list box's lines: the entries of a list, shared with it rather than copied into items, so a
// list of thousands shows at once.
class EntryModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // The reset makes attached views drop their old rows and selection before reading the new
    // count. QList is implicitly shared, so the assignment does not copy the entries.
    void show(const QList<PreRegEntry>& entries)
    {
        beginResetModel();
        entries_ = entries;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override
    {
        // A flat list: a valid parent has no children.
        return parent.isValid() ? 0 : int(entries_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only display and edit roles answer. Font and colour fall back to the view, so the text
        // colour comes from the palette set by paintText.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return entries_[index.row()].text;
    }

private:
    QList<PreRegEntry> entries_;
};

// Draws a line as one run of plain text: the style's own item drawing lays out and elides each
// line as a paragraph, most of the cost of painting a new window.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        // The text is taken out before drawControl, so the style draws only the panel, the
        // selection and the focus and skips its costly text layout.
        const QString text = std::exchange(item.text, QString());
        const QWidget* list = item.widget;
        QStyle* style = list ? list->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, list); // panel and focus
        // One pixel beyond the focus frame margin on each side.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const QRect room = item.rect.adjusted(margin, 0, -margin, 0);
        const QFontMetrics& metrics = item.fontMetrics;
        // Eliding is only worked out for a line too wide for the room.
        const QString shown = metrics.horizontalAdvance(text) <= room.width()
                                  ? text
                                  : metrics.elidedText(text, item.textElideMode, room.width());
        // Saved and restored so the font and pen set here do not carry over to the next item.
        painter->save();
        painter->setFont(item.font);
        painter->setPen(item.palette.color(
            colourGroup(item.state),
            item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // Centres the font height in the row and drops to the baseline. For a 20-pixel row, a font
        // 14 high with ascent 11 draws at top + 3 + 11.
        painter->drawText(QPoint(room.left(), room.top() + (room.height() - metrics.height()) / 2 +
                                                  metrics.ascent()),
                          shown);
        painter->restore();
    }

private:
    static QPalette::ColorGroup colourGroup(QStyle::State state)
    {
        if (!(state & QStyle::State_Enabled))
            return QPalette::Disabled;
        return state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
    }
};

} // namespace

PlayerListsWindow::PlayerListsWindow(AppContext& ctx, const QString& name, const QString& title)
    : ctx_(ctx)
{
    setObjectName(name);
    setWindowTitle(title);
    setFont(twips::designFont(8.25));
    canvas_ = new QWidget(this);
    canvas_->setObjectName(QStringLiteral("Canvas"));
    setCentralWidget(canvas_);
}

void PlayerListsWindow::showAndFill(PlayerListsWindow* window)
{
    // The close below therefore also deletes a window whose fill failed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setBusy(true);
    window->show();
    window->raise();
    window->activateWindow();
    // Filled before it is first painted: the lists fill in moments even for a large club, and the
    // operator never sees them empty.
    const bool filled = window->fill();
    // Cleared before closing, so the override cursor pushed by setBusy(true) is popped on both
    // paths. Qt stacks override cursors, so the calls must pair.
    window->setBusy(false);
    if (!filled)
        window->close();
}

void PlayerListsWindow::place(QWidget* opener)
{
    // Height comes before width here.
    designsize::apply(this, kDesignHeight, kDesignWidth, designsize::MenuBar::Ignored);
    auto* geometry = new FormGeometry(this, canvas_, ctx_, objectName());
    // Loaded after the design size, so a saved geometry takes precedence over it.
    geometry->load();
    HideParent::attach(this, opener, ctx_.state);
}

QListView* PlayerListsWindow::addList(int number, const char* caption, const QColor& colour,
                                      const QRect& label, const QRect& list)
{
    auto* text = new QLabel(QLatin1String(caption), canvas_);
    text->setObjectName(QStringLiteral("Label%1").arg(number));
    placeAt(text, label);
    auto* widget = new QListView(canvas_);
    widget->setObjectName(QStringLiteral("List%1").arg(number));
    // The model and delegate are children of the list, so Qt deletes them with it.
    widget->setModel(new EntryModel(widget));
    widget->setItemDelegate(new EntryDelegate(widget));
    widget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Every row is the same height, so the view can size them from one row instead of measuring
    // each.
    widget->setUniformItemSizes(true);
    paintText(widget, colour);
    placeAt(widget, list);
    return widget;
}

QPushButton* PlayerListsWindow::button(int number, const QRect& design)
{
    auto* b = new QPushButton(canvas_);
    b->setObjectName(QStringLiteral("Command3D%1").arg(number));
    placeAt(b, design);
    buttons_.append(b);
    return b;
}

void PlayerListsWindow::setBusy(bool busy)
{
    // Only buttons made through button() are covered.
    for (QPushButton* b : buttons_)
        b->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void PlayerListsWindow::tellFailure(const DatabaseError& error)
{
    ctx_.prompter->tell(error.message(), windowTitle(), Prompter::Icon::Stop);
}

bool PlayerListsWindow::tryChange(const std::function<void()>& change)
{
    try {
        change();
        return true;
    } catch (const DatabaseError& e) {
        tellFailure(e);
        return false;
    }
}

void PlayerListsWindow::showEntries(QListView* list, const QList<PreRegEntry>& entries)
{
    // Assumes the list was made by addList, whose model is an EntryModel.
    static_cast<EntryModel*>(list->model())->show(entries);
}

QList<int> PlayerListsWindow::selectedRows(const QListView* list)
{
    QList<int> rows;
    // Rows come in the selection model's order and are not sorted here.
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
        rows.append(index.row());
    return rows;
}

QIcon PlayerListsWindow::picture(QStyle::StandardPixmap which)
{
    // Kept as images, which need no display and so may outlive the application.
    static QHash<int, QList<QImage>> images;
    auto found = images.find(which);
    if (found == images.end()) {
        const QIcon read = QApplication::style()->standardIcon(which);
        QList<QImage> sizes;
        for (const QSize& size : read.availableSizes())
            sizes.append(read.pixmap(size).toImage());
        found = images.insert(which, sizes);
    }
    QIcon icon;
    // Each call builds a fresh QIcon, converting back to pixmaps, which need the running
    // application.
    for (const QImage& image : *found)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

void PlayerListsWindow::paintText(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    // All three roles are set, so a list, a button or a label made through this takes the colour.
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}
