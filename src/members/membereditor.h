#pragma once

#include "members/memberfields.h"
#include "shell/modewindow.h"

#include <QColor>
#include <QMainWindow>
#include <memory>

class FormGeometry;
class MemberStore;
class QPushButton;
struct AppContext;

// The add and update windows: the same fields, key rules and contact-method check; they differ
// in the record they edit, their buttons and menus, what a save leads to and their colour.
class MemberEditor : public QMainWindow {
    Q_OBJECT
public:
    enum class Kind { Add, Change };

    using ColourPicker = modewindow::ColourPicker;

    Kind kind() const { return kind_; }
    QColor backColour() const { return colour_; }
    void setColourPicker(ColourPicker picker) { picker_ = std::move(picker); }

    // The save button: checks, stores, then goes on as the window's kind says. False when the
    // save was refused; the record then stays open for editing.
    bool save();

protected:
    MemberEditor(Kind kind, AppContext& ctx, QWidget* opener);
    ~MemberEditor() override;

private:
    void buildControls();
    void buildMenus();
    bool loadRecord();
    void afterAdd(const MemberRecord& saved);
    void paint(const QColor& colour);
    void chooseColour();
    modecolour::Mode colourMode() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Kind kind_;
    AppContext& ctx_;
    std::unique_ptr<MemberStore> store_;
    MemberRecord record_;
    MemberFields fields_;
    QPushButton* saveButton_ = nullptr;
    QPushButton* leaveButton_ = nullptr;
    FormGeometry* geometry_ = nullptr;
    QColor colour_;
    ColourPicker picker_;
};

// "Add Personal Information": adds members one after the other.
class Add : public MemberEditor {
    Q_OBJECT
public:
    Add(AppContext& ctx, QWidget* opener) : MemberEditor(Kind::Add, ctx, opener) {}
};

// "Update Personal Information": changes the member handed over by the opener.
class CHANGE : public MemberEditor {
    Q_OBJECT
public:
    CHANGE(AppContext& ctx, QWidget* opener) : MemberEditor(Kind::Change, ctx, opener) {}
};
