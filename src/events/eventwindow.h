#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableWidget;
struct AppContext;

// What the two event windows share: the "Click Desired Event" label over the event grid, the
// framed name box, the saved geometry, and the current event stored in the settings on closing.
class EventWindow : public QDialog {
    Q_OBJECT
public:
    void done(int result) override;

protected:
    // Builds the label, the grid (gridHeight twips high) and the framed name box; the object name
    // also keys the saved geometry.
    EventWindow(AppContext& ctx, const QString& objectName, const QString& frameTitle,
                int gridHeight, QWidget* parent);

    // Restores the saved geometry, keeping the grid's columns in proportion.
    void loadGeometry();
    // Fills the grid from the event directory.
    void showDirectory(const QStringList& directory);

    AppContext& ctx_;
    QLabel* label_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QWidget* frame_ = nullptr;
    QLineEdit* name_ = nullptr;
};
