/*
 * Decides how each window reacts when it is resized. ruleFor finds a form's WindowSizeRule in a
 * fixed table, or makes a free one, and onResize turns a rule and the new size into a
 * ResizeOutcome that says whether to resize, rescale and save. entryText and parseEntry write and
 * read the saved size as height, then width. The functions keep no state, and all sizes are in
 * twips.
 */
#include "shell/windowsizes.h"

#include "platform/numbertext.h"

#include <QList>
#include <algorithm>
#include <cmath>

namespace windowsizes {
namespace {

using Kind = WindowSizeRule::Kind;

const QList<WindowSizeRule>& rules()
{
    // Each row fills the rule's fields in declaration order: form, entry, kind, fixed height and
    // width, minimum width and height, then minWidthBelow, restoresAtLoad and alwaysRecords where
    // they are given.
    static const QList<WindowSizeRule> all = {
        {"Rodeo", "Rodeo", Kind::Convention, 6570, 7470, 7470, 6570},
        {"TeamRopingReg", "TeamRopingReg", Kind::Convention, 6630, 7515, 7515, 6630},
        {"TeamRopingPair", "TeamRopingPair", Kind::Convention, 6630, 7515, 7515, 6630},
        {"TRResult", "TRResult", Kind::Convention, 3615, 8940, 8940, 3615},
        {"MemInfo", "MemInfo", Kind::Convention, 7065, 7470, 8730, 7065},
        {"Add", "Add", Kind::Convention, 6930, 7470, 8730, 6885},
        {"CHANGE", "Change", Kind::Convention, 6930, 7470, 8730, 6885},
        {"DfltOpts", "DfltOpts", Kind::Convention, 6525, 5535, 7575, 6630},
        {"Schedule", "Schedule", Kind::Convention, 6660, 7470, 9090, 7035},
        {"SchedDtl", "SchedDtl", Kind::Convention, 6735, 7680, 9225, 6735},
        {"Advanced", "Advanced", Kind::Convention, 4635, 4935, 5835, 5610},
        {"PreReg", "PreReg", Kind::Convention, 6855, 7435, 7435, 6855},
        {"CheckIn", "CheckIn", Kind::Convention, 6855, 7440, 7440, 6855, 7435},
        {"MailForm", "MailForm", Kind::Convention, 6615, 5190, 4650, 6405},
        {"Pair", "Pair", Kind::Convention, 5730, 8535, 8535, 5730},
        {"TREvnt", "TREvnt", Kind::AlwaysFixed, 3930, 7575, 0, 0},
        {"GETNUM", "GETNUM", Kind::AlwaysFixed, 2085, 3570, 0, 0},
        {"Progresn", "Progresn", Kind::AlwaysFixed, 2085, 3570, 0, 0},
        {"TRClean", "TRClean", Kind::Untouched, 0, 0, 0, 0},
        {"Handicap", "Handicap", Kind::Untouched, 0, 0, 0, 0, 0, false},
        {"Copies", "Copies", Kind::Free, 0, 0, 0, 0, 0, true, true},
        {"Post", "Post", Kind::Untouched, 0, 0, 0, 0},
    };
    return all;
}

} // namespace

WindowSizeRule ruleFor(const QString& form)
{
    for (const WindowSizeRule& rule : rules()) {
        // Forms match without regard to case, so "Change" finds the row whose form is "CHANGE";
        // the first matching row wins.
        if (rule.form.compare(form, Qt::CaseInsensitive) == 0)
            return rule;
    }
    WindowSizeRule own;
    own.form = form;
    own.entry = form;
    own.kind = Kind::Free;
    own.restoresAtLoad = false;
    return own;
}

ResizeOutcome onResize(const WindowSizeRule& rule, bool allowResize, bool minimized, int heightTw,
                       int widthTw)
{
    ResizeOutcome out;
    out.heightTw = heightTw;
    out.widthTw = widthTw;
    // A minimised window keeps its size and gets no flags, whatever its rule.
    if (minimized)
        return out;
    switch (rule.kind) {
    case Kind::Untouched:
        return out;
    case Kind::AlwaysFixed:
        // The reported size is the fixed one even when setSize is false, because it then equals
        // the current size.
        out.setSize = heightTw != rule.fixedHeight || widthTw != rule.fixedWidth;
        out.heightTw = rule.fixedHeight;
        out.widthTw = rule.fixedWidth;
        return out;
    case Kind::Free:
        out.applyProportions = true;
        out.saveSize = true;
        return out;
    case Kind::Convention:
        break;
    }
    if (!allowResize) {
        out.setSize = heightTw != rule.fixedHeight || widthTw != rule.fixedWidth;
        out.heightTw = rule.fixedHeight;
        out.widthTw = rule.fixedWidth;
        return out;
    }
    // With the CheckIn row (minimum width 7440, threshold 7435), a width of 7436 is kept and a
    // width of 7400 becomes 7440. The height is raised to at least 6855.
    const int widthLimit = rule.minWidthBelow > 0 ? rule.minWidthBelow : rule.minWidth;
    if (widthTw < widthLimit)
        out.widthTw = rule.minWidth;
    out.heightTw = std::max(heightTw, rule.minHeight);
    out.setSize = out.heightTw != heightTw || out.widthTw != widthTw;
    out.applyProportions = true;
    out.saveSize = true;
    return out;
}

QString entryText(int heightTw, int widthTw)
{
    return numbertext::signedForm(heightTw) + u',' + numbertext::signedForm(widthTw);
}

bool parseEntry(const QString& text, int& heightTw, int& widthTw)
{
    // On empty or blank text both outputs are left as they were.
    if (text.trimmed().isEmpty())
        return false;
    const qsizetype comma = text.indexOf(u',');
    // With no comma, left(-1) returns the whole text, so all of it becomes the height and the
    // width is 0.
    heightTw = static_cast<int>(std::lround(numbertext::decimalValue(text.left(comma))));
    widthTw = comma < 0 ? 0
                        : static_cast<int>(
                              std::lround(numbertext::decimalValue(text.mid(comma + 1).trimmed())));
    return true;
}

} // namespace windowsizes
