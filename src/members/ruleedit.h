#pragma once

#include "members/keyrules.h"

#include <QLineEdit>

// A text box that checks every key against its rule. A refused key (or a paste or drop that
// holds a refused character) changes nothing and is reported through refused(), which the
// window turns into the beep and the rule's message.
class RuleEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit RuleEdit(QWidget* parent = nullptr, keyrules::Rule rule = keyrules::Rule::None);

    keyrules::Rule rule() const { return rule_; }
    void setRule(keyrules::Rule rule) { rule_ = rule; }

    // Inserts the text at the cursor as if it had been typed; false when the rule refused it.
    bool typeText(const QString& text);

Q_SIGNALS:
    void refused(keyrules::Rule rule);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void pasteChecked();

    keyrules::Rule rule_;
};
