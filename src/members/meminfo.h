#pragma once

#include "members/importplayers.h"
#include "members/memberfields.h"

#include <QWidget>
#include <memory>

class FormGeometry;
class MemberBrowser;
class MemberStore;
class QPushButton;
class RuleEdit;
class SpinButton;
struct AppContext;

// "Personal Information": browses and searches the member records and opens the add and update
// windows.
class MemInfo : public QWidget {
    Q_OBJECT
public:
    MemInfo(AppContext& ctx, QWidget* opener);
    ~MemInfo() override;

    // Null when the member table could not be opened.
    const MemberBrowser* browser() const { return browser_.get(); }
    // "Import Players..." (tournament mode): reads a roster into the register, then shows the
    // first member.
    void importPlayers();
    ImportPlayers& importer() { return importer_; }

protected:
    bool event(QEvent* event) override;

private:
    void buildControls();
    void showCurrent();
    void search();
    void stepUp();
    void stepDown();
    void addMember();
    void updateMember();
    void deleteMember();
    // Becoming active: find again what the add or update window saved.
    void takeHandover();
    void setButtonsEnabled(bool enabled);
    void tell(const QString& text);
    // Runs a database action; a failure is shown and changes nothing on screen.
    template <typename Action> void guarded(Action action);

    AppContext& ctx_;
    std::unique_ptr<MemberStore> store_;
    std::unique_ptr<MemberBrowser> browser_;
    MemberFields fields_;
    RuleEdit* searchBox_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    SpinButton* spin_ = nullptr;
    QPushButton* buttons_[4] = {};
    FormGeometry* geometry_ = nullptr;
    ImportPlayers importer_;
};
