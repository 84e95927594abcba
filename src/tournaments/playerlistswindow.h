#pragma once

#include "tournaments/preregistration.h"

#include <QIcon>
#include <QMainWindow>
#include <QStyle>
#include <functional>
#include <memory>

class QListView;
class QPushButton;
struct AppContext;

// The look and opening shared by the windows that move a tournament's players between lists
// (pre-registration and check-in): a design-sized canvas of captioned lists and numbered buttons.
class PlayerListsWindow : public QMainWindow {
    Q_OBJECT
public:
    // Reads both databases into the lists; false (after telling the operator) when it cannot.
    virtual bool fill() = 0;

protected:
    PlayerListsWindow(AppContext& ctx, const QString& name, const QString& title);

    // Shows the window over its opener and fills the lists; it deletes itself when closed.
    static void showAndFill(PlayerListsWindow* window);

    // Sizes the window to its design, restores where the operator left it, and hides the opener.
    void place(QWidget* opener);
    QListView* addList(int number, const char* caption, const QColor& colour, const QRect& label,
                       const QRect& list);
    QPushButton* button(int number, const QRect& design);
    void setBusy(bool busy);
    void tellFailure(const DatabaseError& error);

    // Makes and loads fresh lists and shows them; on a database failure tells the operator and
    // keeps the lists it had.
    template <class Lists, class Make> bool loadLists(std::unique_ptr<Lists>& lists, Make make)
    {
        try {
            std::unique_ptr<Lists> fresh = make();
            fresh->load();
            lists = std::move(fresh);
        } catch (const DatabaseError& e) {
            tellFailure(e);
            return false;
        }
        showLists();
        return true;
    }
    // Runs a change of the lists; false (after telling the operator) when the database failed.
    bool tryChange(const std::function<void()>& change);
    virtual void showLists() = 0;

    // Shows the entries as they are held, without copying them item by item.
    static void showEntries(QListView* list, const QList<PreRegEntry>& entries);
    static QList<int> selectedRows(const QListView* list);
    static void paintText(QWidget* widget, const QColor& colour);
    // A picture of the style for a button, read from its image files once a run.
    static QIcon picture(QStyle::StandardPixmap which);

    AppContext& ctx_;
    QWidget* canvas_ = nullptr;

private:
    QList<QPushButton*> buttons_;
};
