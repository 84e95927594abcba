/*
 * Builds the system defaults form from labelled single-line and multi-line fields at twip
 * positions and fills them from the club defaults in the program state. On save, it copies every
 * field back to the state and writes the set to the settings store. The window loads its saved
 * geometry and attaches the hide-parent behaviour for its opener. Each field's length limit, and
 * its digit or phone rule where it has one, is set where the field is built.
 */
#include "app/defaultsettings.h"

#include "members/memberfields.h"
#include "members/ruleedit.h"
#include "shell/appcontext.h"
#include "shell/formgeometry.h"
#include "shell/hideparent.h"
#include "shell/settings.h"
#include "shell/textlimit.h"
#include "shell/twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using fieldform::row;
using keyrules::Rule;

// Design size in twips; labels and fields share the two columns set by the constants below.
constexpr int kDesignWidth = 5535;
constexpr int kDesignHeight = 6525;
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 1560;
constexpr int kFieldLeft = 1740;
constexpr int kFieldWidth = 3660;

} // namespace

DfltOpts::DfltOpts(AppContext& ctx, QWidget* opener) : ctx_(ctx)
{
    setObjectName(QStringLiteral("DfltOpts"));
    setWindowTitle(QStringLiteral("Define System Defaults"));
    setFont(twips::designFont(8.25));
    buildControls();
    fill();
    twips::resizeWindow(this, kDesignHeight, kDesignWidth);
    geometry_ = new FormGeometry(this, this, ctx_, objectName());
    geometry_->load();
    HideParent::attach(this, opener, ctx_.state);
}

// Builds a single-line field through fieldform with no character rule; zip code, area code, phone
// and extension get theirs after creation.
RuleEdit* DfltOpts::line(const char* name, int maxLength, int left, int top, int width)
{
    return fieldform::edit(this, ctx_, name, maxLength, Rule::None, true, left, top, width);
}

// Multi-line fields let Tab move focus instead of inserting a tab, and limitTextLength enforces
// the maximum, using the prompter.
QPlainTextEdit* DfltOpts::lines(const char* name, int maxLength, int left, int top, int width,
                                int height)
{
    auto* e = new QPlainTextEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setTabChangesFocus(true);
    twips::place(e, left, top, width, height);
    limitTextLength(e, maxLength, *ctx_.prompter);
    return e;
}

void DfltOpts::buildControls()
{
    // Labels default to the row height less 30 twips; the Comments label passes 480 for its two
    // lines.
    const auto label = [this](const char* name, const QString& text, int left, int top, int width,
                              int height = fieldform::kRowHeight - 30) {
        return fieldform::label(this, name, text, left, top, width, height);
    };
    label("lblClubName", QStringLiteral("Club Name"), kLabelLeft, row(0), kLabelWidth);
    name_ = line("EF_ClubName", 25, kFieldLeft, row(0), kFieldWidth);
    label("lblLocation", QStringLiteral("Location"), kLabelLeft, row(1), kLabelWidth);
    location_ = line("EF_Location", 25, kFieldLeft, row(1), kFieldWidth);
    label("lblAddress", QStringLiteral("Address"), kLabelLeft, row(2), kLabelWidth);
    address1_ = line("EF_Address1", 30, kFieldLeft, row(2), kFieldWidth);
    // The second address line has no label of its own and sits in the next row.
    address2_ = line("EF_Address2", 30, kFieldLeft, row(3), kFieldWidth);
    label("lblCity", QStringLiteral("City"), kLabelLeft, row(4), kLabelWidth);
    city_ = line("EF_City", 30, kFieldLeft, row(4), kFieldWidth);
    label("lblState", QStringLiteral("State"), kLabelLeft, row(5), kLabelWidth);
    // State, zip code, area code, phone and extension share rows at narrower widths; state allows
    // 2 characters and zip code 5 digits.
    state_ = line("EF_State", 2, kFieldLeft, row(5), 450);
    label("lblZipCode", QStringLiteral("Zip Code"), 2400, row(5), 900);
    zipCode_ = line("EF_ZipCode", 5, 3360, row(5), 900);
    zipCode_->setRule(Rule::Digits);
    label("lblPhone", QStringLiteral("Contact Phone #"), kLabelLeft, row(6), kLabelWidth);
    areaCode_ = line("EF_AreaCode", 3, kFieldLeft, row(6), 480);
    areaCode_->setRule(Rule::Digits);
    // Phone sits 540 twips right of the area code field, which is 480 wide, leaving a 60-twip gap.
    phone_ = line("EF_Phone", 8, kFieldLeft + 540, row(6), 1080);
    phone_->setRule(Rule::Phone);
    label("lblExtension", QStringLiteral("Extension"), 3420, row(6), 900);
    extension_ = line("EF_Extension", 5, 4380, row(6), 780);
    extension_->setRule(Rule::Digits);
    label("lblDirector", QStringLiteral("Main Rodeo Contact"), kLabelLeft, row(7), kLabelWidth);
    director_ = line("EF_Director", 30, kFieldLeft, row(7), kFieldWidth);
    label("lblStaff", QStringLiteral("Additional Staff"), kLabelLeft, row(8), kLabelWidth);
    official1_ = line("EF_Official1", 30, kFieldLeft, row(8), kFieldWidth);
    official2_ = line("EF_Official2", 30, kFieldLeft, row(9), kFieldWidth);
    label("lblDirections", QStringLiteral("Directions"), kLabelLeft, row(10), kLabelWidth);
    directions_ = lines("EF_Directions", 100, kFieldLeft, row(10), kFieldWidth, 780);
    // Comments is placed at a fixed 4290 rather than a row, below the 780-tall directions box that
    // starts at row 10.
    label("lblComments", QStringLiteral("Additional\nComments"), kLabelLeft, 4290, kLabelWidth,
          480);
    comments_ = lines("EF_Comments", 200, kFieldLeft, 4290, kFieldWidth, 1020);

    auto* save = new QPushButton(QStringLiteral("Save Defaults"), this);
    save->setObjectName(QStringLiteral("Command3D1"));
    twips::place(save, 720, 5520, 1800, 450);
    connect(save, &QPushButton::clicked, this, &DfltOpts::saveDefaults);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("Command3D2"));
    twips::place(exit, 3000, 5520, 1800, 450);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

// Copies each club default into its field; the values are read from the state as it stands, not
// from the settings file.
void DfltOpts::fill()
{
    const ClubDefaults& c = ctx_.state.club;
    name_->setText(c.name);
    location_->setText(c.location);
    address1_->setText(c.address1);
    address2_->setText(c.address2);
    city_->setText(c.city);
    state_->setText(c.state);
    zipCode_->setText(c.zipCode);
    areaCode_->setText(c.areaCode);
    phone_->setText(c.phoneNumber);
    extension_->setText(c.extension);
    director_->setText(c.director);
    official1_->setText(c.staff1);
    official2_->setText(c.staff2);
    directions_->setPlainText(c.directions);
    comments_->setPlainText(c.comments);
}

void DfltOpts::saveDefaults()
{
    // Every field is copied back, empty ones included, before saveClubDefaults writes the whole
    // set.
    ClubDefaults& c = ctx_.state.club;
    c.name = name_->text();
    c.location = location_->text();
    c.address1 = address1_->text();
    c.address2 = address2_->text();
    c.city = city_->text();
    c.state = state_->text();
    c.zipCode = zipCode_->text();
    c.areaCode = areaCode_->text();
    c.phoneNumber = phone_->text();
    c.extension = extension_->text();
    c.director = director_->text();
    c.staff1 = official1_->text();
    c.staff2 = official2_->text();
    c.directions = directions_->toPlainText();
    c.comments = comments_->toPlainText();
    settings::saveClubDefaults(*ctx_.settings, ctx_.state);
    // The window stays open unless the operator answers yes; the defaults are saved either way.
    if (ctx_.prompter->confirmYes(QStringLiteral("Defaults Saved. Exit Now?"),
                                  QStringLiteral("Confirm Exit")))
        close();
}
