#pragma once

#include <QWidget>

class FormGeometry;
class QPlainTextEdit;
class RuleEdit;
struct AppContext;

// "Define System Defaults": the club's standing information, kept in the program state and the
// settings store.
class DfltOpts : public QWidget {
    Q_OBJECT
public:
    DfltOpts(AppContext& ctx, QWidget* opener);

    // "Save Defaults": stores every field, then asks whether to close.
    void saveDefaults();

private:
    void buildControls();
    void fill();
    RuleEdit* line(const char* name, int maxLength, int left, int top, int width);
    QPlainTextEdit* lines(const char* name, int maxLength, int left, int top, int width,
                          int height);

    AppContext& ctx_;
    RuleEdit* name_ = nullptr;
    RuleEdit* location_ = nullptr;
    RuleEdit* address1_ = nullptr;
    RuleEdit* address2_ = nullptr;
    RuleEdit* city_ = nullptr;
    RuleEdit* state_ = nullptr;
    RuleEdit* zipCode_ = nullptr;
    RuleEdit* areaCode_ = nullptr;
    RuleEdit* phone_ = nullptr;
    RuleEdit* extension_ = nullptr;
    RuleEdit* director_ = nullptr;
    RuleEdit* official1_ = nullptr;
    RuleEdit* official2_ = nullptr;
    QPlainTextEdit* directions_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
    FormGeometry* geometry_ = nullptr;
};
