#pragma once

#include <QMainWindow>
#include <QPointer>

class Copies;
class FlyerPreview;
class FormGeometry;
struct AppContext;

// "Rodeo Announcement": the preview of the selected tournament's flyer, its printing and the
// number of copies.
class MailForm : public QMainWindow {
    Q_OBJECT
public:
    MailForm(AppContext& ctx, QWidget* opener);
    ~MailForm() override;

    // Opens the window for its opener; it deletes itself when closed.
    static MailForm* open(AppContext& ctx, QWidget* opener);

    void print();      // Command1
    void printSetup(); // File, "Print Setup"
    void setCopies();  // File, "Set Copies"

    // The copies window while it is open.
    Copies* copiesWindow() const;
    FlyerPreview* preview() const { return preview_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void placePreview();
    void buildMenu();

    AppContext& ctx_;
    FormGeometry* geometry_ = nullptr;
    FlyerPreview* preview_ = nullptr;
    QPointer<Copies> copies_;
};
